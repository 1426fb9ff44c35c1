#pragma once

#include "world/item/Item.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>

// A wearable armour piece: one of four slots in one of five materials, with
// its defence, durability, enchantability and repair item. The registry makes
// them with n = 42 + 4 * render index + slot (ids 298 to 317).
class ArmorItem : public Item {
public:
    enum Slot : int32_t {
        kHead = 0,
        kChest = 1,
        kLegs = 2,
        kFeet = 3,
    };

    struct ArmorMaterial {
        // Times the slot's base health gives maxDamage.
        int32_t durabilityMultiplier;
        // Head, chest, legs, feet.
        std::array<int32_t, 4> defense;
        int32_t enchantability;
    };

    // By render index: cloth (leather), chain, iron, diamond, gold.
    static const ArmorMaterial cloth;
    static const ArmorMaterial chain;
    static const ArmorMaterial iron;
    static const ArmorMaterial diamond;
    static const ArmorMaterial gold;
    // Head, chest, legs, feet.
    static constexpr std::array<int32_t, 4> kHealthPerSlot = {11, 16, 15, 13};

    int32_t slot;
    int32_t defense;
    // Selects the repair item and the armour texture.
    int32_t renderIndex;
    const ArmorMaterial* material;

    ArmorItem(int n, const ArmorMaterial& material, int renderIndex, int slot);

    bool isArmor() const override;
    bool isValidRepairItem(const ItemInstance& item, const ItemInstance& repairItem) const override;
    // Head 1, chest 2, legs 8, feet 4.
    int getEnchantSlot() const override;
    int getEnchantValue() const override;

    // One item of the render index's repair item; the empty stack for a
    // render index outside 0 to 4.
    ItemInstance getRepairItem() const;

    // The registered piece for a slot 0 to 3 and an equipment tier 0 to 4
    // (leather, gold, chain, iron, diamond); null outside those ranges.
    static Item* getArmorForSlot(int slot, int tier);
};
