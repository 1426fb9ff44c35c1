/*
 * Derives an armour piece's defence, durability, repair item and registry position from its slot,
 * material and render index. The constructor fixes the numbers, and the repair methods look up
 * kRepairItems by render index. getArmorForSlot uses a different numbering, equipment tiers, and
 * translates it through kRenderIndexOfTier first.
 */
#include "world/item/ArmorItem.h"

namespace {

// The repair item of each render index: leather, iron ingot (chain and
// iron), diamond, gold ingot.
constexpr std::array<int, 5> kRepairItems = {334, 265, 265, 264, 266};
// The render index of each equipment tier.
constexpr std::array<int, 5> kRenderIndexOfTier = {0, 4, 1, 2, 3};
constexpr int kFirstArmorId = 298;

} // namespace

const ArmorItem::ArmorMaterial ArmorItem::cloth = {5, {1, 3, 2, 1}, 15};
const ArmorItem::ArmorMaterial ArmorItem::chain = {15, {2, 5, 4, 1}, 12};
const ArmorItem::ArmorMaterial ArmorItem::iron = {15, {2, 6, 5, 2}, 9};
const ArmorItem::ArmorMaterial ArmorItem::diamond = {33, {3, 8, 6, 3}, 10};
const ArmorItem::ArmorMaterial ArmorItem::gold = {7, {2, 5, 3, 1}, 25};

// Keeps a pointer to the material, which must outlive the item, as the static ones above do. The
// mask keeps the table index within 0 to 3, while the slot field stores the value as given.
ArmorItem::ArmorItem(int n, const ArmorMaterial& material, int renderIndex, int slot)
    : Item(n), slot(slot), defense(material.defense[static_cast<size_t>(slot & 3)]), renderIndex(renderIndex),
      material(&material) {
    maxStackSize = 1;
    // A diamond chest piece gets 16 * 33 = 528.
    setMaxDamage(kHealthPerSlot[static_cast<size_t>(slot & 3)] * material.durabilityMultiplier);
}

bool ArmorItem::isArmor() const {
    return true;
}

bool ArmorItem::isValidRepairItem(const ItemInstance&, const ItemInstance& repairItem) const {
    // The null check comes first because an empty stack would otherwise match if the table entry
    // in Item::items were null.
    if (repairItem.item == nullptr || renderIndex < 0 ||
        renderIndex >= static_cast<int>(kRepairItems.size())) {
        return false;
    }
    return repairItem.item ==
           Item::items[static_cast<size_t>(kRepairItems[static_cast<size_t>(renderIndex)])];
}

int ArmorItem::getEnchantSlot() const {
    switch (slot) {
    case kHead: return 1;
    case kChest: return 2;
    case kLegs: return 8;
    case kFeet: return 4;
    default: return 0;
    }
}

int ArmorItem::getEnchantValue() const {
    return material->enchantability;
}

ItemInstance ArmorItem::getRepairItem() const {
    if (renderIndex < 0 || renderIndex >= static_cast<int>(kRepairItems.size())) {
        return ItemInstance();
    }
    return ItemInstance(kRepairItems[static_cast<size_t>(renderIndex)], 1, 0);
}

Item* ArmorItem::getArmorForSlot(int slot, int tier) {
    if (slot < 0 || slot > 3 || tier < 0 || tier >= static_cast<int>(kRenderIndexOfTier.size())) {
        return nullptr;
    }
    // Ids run in groups of four, one group per render index. Tier 4 (diamond) has render index 3,
    // so its chest piece is 298 + 12 + 1 = 311.
    return Item::items[static_cast<size_t>(kFirstArmorId + 4 * kRenderIndexOfTier[static_cast<size_t>(tier)] +
                                           slot)];
}
