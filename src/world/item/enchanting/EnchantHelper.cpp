#include "world/item/enchanting/EnchantHelper.h"

#include "Core/Resources/I18n.h"
#include "Core/Timing/Timing.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// What a protection enchantment (ids 0 to 4) of a level takes off a source.
int _damageProtection(int32_t id, int32_t level, const EntityDamageSource& source) {
    const int32_t cause = source.cause;
    if (cause == EntityDamageSource::kCauseOutOfWorld || cause == 13 ||
        cause == EntityDamageSource::kCauseStarve) {
        return 0;
    }
    float factor = 0.0f;
    switch (id) {
    case 0: factor = 0.75f; break;
    case 1:
        factor = cause == EntityDamageSource::kCauseInFire || cause == EntityDamageSource::kCauseOnFire
                     ? 1.25f
                     : 0.0f;
        break;
    case 2: factor = cause == EntityDamageSource::kCauseFall ? 2.5f : 0.0f; break;
    case 3:
        factor =
            cause == EntityDamageSource::kCauseExplosion || cause == EntityDamageSource::kCauseEntityExplosion
                ? 1.5f
                : 0.0f;
        break;
    case 4: factor = cause == EntityDamageSource::kCauseProjectile ? 1.5f : 0.0f; break;
    default: break;
    }
    const auto squared = static_cast<float>(static_cast<int64_t>(level) * level + 6);
    return static_cast<int>(std::floor(factor * squared * 0.33333334f));
}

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

int EnchantHelper::getBestLevelOnArmor(int32_t id, const Mob& mob) {
    int best = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        best = std::max(best, getEnchantLevel(id, *piece));
    }
    return best;
}

int EnchantHelper::getFireProtection(const Mob& mob) {
    int sum = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        sum += getEnchantLevel(1, *piece);
    }
    return sum;
}

float EnchantHelper::getDamageProtectionFactor(const EntityDamageSource& source, const Mob& mob) {
    int sum = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        if (sum > 25) {
            break;
        }
        if (!piece->isEnchanted()) {
            continue;
        }
        for (const EnchantmentInstance& enchant : piece->getEnchantsFromUserData().getAllEnchants()) {
            if (sum > 25) {
                break;
            }
            sum += _damageProtection(enchant.id, enchant.level, source);
        }
    }
    const auto capped = static_cast<float>(std::min(sum, 25));
    const float x = capped * (random.nextFloat() + 1.0f) * 0.5f;
    const float blocked = std::min(std::ceil(x), 20.0f);
    return 1.0f - blocked * 0.04f;
}

int EnchantHelper::getDamageBonus(const Entity& target, Mob& attacker) {
    const ItemInstance* carried = attacker.getCarriedItem();
    if (carried == nullptr || !carried->isEnchanted() || !target.isType(kEntityTypeMob)) {
        return 0;
    }
    float bonus = 0.0f;
    for (const EnchantmentInstance& enchant : carried->getEnchantsFromUserData().getAllEnchants()) {
        const auto level = static_cast<float>(enchant.level);
        if (enchant.id == 9) {
            bonus += 1.25f * level;
        } else if (enchant.id == 10 && target.isType(kMobCategoryUndead)) {
            bonus += 2.5f * level;
        } else if (enchant.id == 11 && target.isType(0x40B00)) {
            bonus += 2.5f * level;
        }
    }
    return static_cast<int>(std::floor(bonus));
}

void EnchantHelper::doPostHurt(Mob&, Entity&) {}
