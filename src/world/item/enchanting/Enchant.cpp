/*
 * Builds the shared table of enchantment definitions and supplies the neutral answers that the
 * concrete kinds override. The first call to get, or an earlier explicit initEnchants, fills the
 * table; after that get is a bounds check and an index. Each entry works out its exclusion group
 * from its id while it is constructed, so the group is never passed in. The base cost, level and
 * combat methods make an entry without overrides a one-level enchantment with no combat effect.
 */
#include "world/item/enchanting/Enchant.h"

#include "Core/Resources/I18n.h"
#include "world/item/enchanting/EnchantTypes.h"

#include <utility>

std::vector<std::unique_ptr<Enchant>> Enchant::enchants;

namespace {

// Writes by id into a slot that must already exist, as the index is not checked; the resize in
// initEnchants therefore has to come first. The order of the calls does not matter.
template <class T>
void _put(int32_t id, int32_t frequency, const char* description, int32_t slots, int32_t secondarySlots) {
    Enchant::enchants[static_cast<size_t>(id)] =
        std::make_unique<T>(id, frequency, description, slots, secondarySlots);
}

} // namespace

void Enchant::initEnchants() {
    // One non-null slot counts as filled. Entries are thus not replaced by a second call, and
    // pointers handed out by get stay valid.
    for (const std::unique_ptr<Enchant>& held : enchants) {
        if (held != nullptr) {
            return;
        }
    }
    enchants.resize(kCount);
    _put<ProtectionEnchant>(0, 10, "enchantment.protect.all", 15, 0);
    _put<ProtectionEnchant>(1, 5, "enchantment.protect.fire", 15, 0);
    _put<ProtectionEnchant>(2, 5, "enchantment.protect.fall", 4, 0);
    _put<ProtectionEnchant>(3, 2, "enchantment.protect.explosion", 15, 0);
    _put<ProtectionEnchant>(4, 5, "enchantment.protect.projectile", 15, 0);
    // The two masks are combined by canEnchantSlot: 2 | 13 is 15, so thorns fits the same slots as
    // the entries with 15.
    _put<ProtectionEnchant>(5, 1, "enchantment.thorns", 2, 13);
    _put<SwimEnchant>(8, 2, "enchantment.waterWorker", 1, 0);
    _put<SwimEnchant>(6, 2, "enchantment.oxygen", 1, 0);
    _put<SwimEnchant>(7, 2, "enchantment.waterWalker", 4, 0);
    _put<MeleeWeaponEnchant>(9, 10, "enchantment.damage.all", 16, 512);
    _put<MeleeWeaponEnchant>(10, 5, "enchantment.damage.undead", 16, 512);
    _put<MeleeWeaponEnchant>(11, 5, "enchantment.damage.arthropods", 16, 512);
    _put<MeleeWeaponEnchant>(12, 5, "enchantment.knockback", 16, 0);
    _put<MeleeWeaponEnchant>(13, 2, "enchantment.fire", 16, 0);
    _put<LootEnchant>(22, 2, "enchantment.lootBonusFishing", 4096, 0);
    _put<LootEnchant>(17, 2, "enchantment.lootBonusDigger", 3584, 0);
    _put<LootEnchant>(14, 2, "enchantment.lootBonus", 16, 0);
    _put<DiggingEnchant>(15, 10, "enchantment.digging", 3584, 128);
    _put<DiggingEnchant>(16, 5, "enchantment.durability", 7743, 8640);
    _put<BowEnchant>(18, 10, "enchantment.arrowDamage", 32, 0);
    _put<BowEnchant>(19, 2, "enchantment.arrowKnockback", 32, 0);
    _put<BowEnchant>(20, 2, "enchantment.arrowFire", 32, 0);
    _put<BowEnchant>(21, 1, "enchantment.arrowInfinite", 32, 0);
    _put<FishingEnchant>(23, 2, "enchantment.fishingSpeed", 4096, 0);
}

const Enchant* Enchant::get(int32_t id) {
    // Callers that run before the start-up (tests, tools) still find the
    // table; the start-up's own call then does nothing.
    static const bool filled = (initEnchants(), true);
    (void)filled;
    // Id 26 has an exclusion group but ends here with null, since the table stops at 23.
    if (id < 0 || static_cast<size_t>(id) >= enchants.size()) {
        return nullptr;
    }
    return enchants[static_cast<size_t>(id)].get();
}

int32_t Enchant::compatibilityOf(int32_t id) {
    switch (id) {
    case 0:
    case 1:
    case 3:
    case 4: return 3;
    case 9:
    case 10:
    case 11: return 1;
    case 17:
    case kUntouching: return 2;
    default: return 0;
    }
}

std::string Enchant::getName(const Enchant& enchant) {
    return I18n::get(enchant.description);
}

Enchant::Enchant(int32_t id, int32_t frequency, std::string description, int32_t slots,
                 int32_t secondarySlots)
    : id(id), frequency(frequency), slots(slots), secondarySlots(secondarySlots),
      compatibility(compatibilityOf(id)), description(std::move(description)) {}

Enchant::~Enchant() = default;

int Enchant::getMinCost(int level) const {
    return 10 * level + 1;
}

// Calls the virtual getMinCost, so a kind that overrides just the minimum moves this limit too.
// With the base minimum, level 1 spans 11 to 16.
int Enchant::getMaxCost(int level) const {
    return getMinCost(level) + 5;
}

int Enchant::getMinLevel() const {
    return 1;
}

int Enchant::getMaxLevel() const {
    return 1;
}

int Enchant::getDamageProtection(int, const EntityDamageSource&) const {
    return 0;
}

float Enchant::getDamageBonus(int, const Entity&) const {
    return 0.0f;
}

void Enchant::doPostAttack(Mob&, Entity&, int) const {}

void Enchant::doPostHurt(ItemInstance&, Mob&, Entity&, int) const {}

bool Enchant::isMeleeDamageEnchant() const {
    return false;
}

bool Enchant::isProtectionEnchant() const {
    return false;
}
