#include "world/item/enchanting/EnchantHelper.h"

#include "Core/Resources/I18n.h"
#include "Core/Timing/Timing.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <array>

Random EnchantHelper::random(static_cast<uint32_t>(Timing::getTimeS()));

namespace {

// The description keys of enchantments 0 to 23.
constexpr std::array<const char*, 24> kDescriptions = {
    "enchantment.protect.all",
    "enchantment.protect.fire",
    "enchantment.protect.fall",
    "enchantment.protect.explosion",
    "enchantment.protect.projectile",
    "enchantment.thorns",
    "enchantment.oxygen",
    "enchantment.waterWalker",
    "enchantment.waterWorker",
    "enchantment.damage.all",
    "enchantment.damage.undead",
    "enchantment.damage.arthropods",
    "enchantment.knockback",
    "enchantment.fire",
    "enchantment.lootBonus",
    "enchantment.digging",
    "enchantment.durability",
    "enchantment.lootBonusDigger",
    "enchantment.arrowDamage",
    "enchantment.arrowKnockback",
    "enchantment.arrowFire",
    "enchantment.arrowInfinite",
    "enchantment.lootBonusFishing",
    "enchantment.fishingSpeed",
};

constexpr std::array<const char*, 6> kNumerals = {"0", "I", "II", "III", "IV", "V"};

} // namespace

int EnchantHelper::getEnchantLevel(int32_t id, const ItemInstance& stack) {
    if (!stack.isEnchanted()) {
        return 0;
    }
    for (const EnchantmentInstance& enchant : stack.getEnchantsFromUserData().getAllEnchants()) {
        if (enchant.id == id) {
            return enchant.level;
        }
    }
    return 0;
}

std::string EnchantHelper::getEnchantNameAndLevel(int32_t id, int32_t level) {
    if (static_cast<uint32_t>(id) >= kDescriptions.size()) {
        return {};
    }
    std::string name = I18n::get(kDescriptions[static_cast<size_t>(id)]);
    if (level >= 1 && level <= 5) {
        name += " ";
        name += kNumerals[static_cast<size_t>(level)];
    }
    return name;
}
