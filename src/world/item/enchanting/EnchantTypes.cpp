/*
 * Gives each kind of enchantment its cost windows, top levels and combat effects, choosing by the
 * id the entry was built with. The cost methods decide which levels EnchantHelper offers for a
 * cost: a level is listed when the cost lies from its minimum to its maximum. The combat methods
 * are called by EnchantHelper for each enchantment found on armour or on the carried item, and
 * draw from its shared generator.
 */
#include "world/item/enchanting/EnchantTypes.h"

#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/Mob.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <cmath>

namespace {

constexpr int32_t kCauseThorns = 18;
constexpr EntityType kArthropods = 0x40B00;

// Shared upper cost limit, 50 above the base class minimum for the same level: 61, 71 and 81 for
// levels 1 to 3.
int _tenLevelsPlus51(int level) {
    return 10 * level + 51;
}

} // namespace

int ProtectionEnchant::getMinCost(int level) const {
    switch (id) {
    case 0: return 1 + 11 * (level - 1);
    case 1: return 10 + 8 * (level - 1);
    case 2: return 5 + 6 * (level - 1);
    case 3: return 5 + 8 * (level - 1);
    case 4: return 3 + 6 * (level - 1);
    // Thorns: minimums of 10, 30 and 50 for its three levels.
    default: return 10 + 20 * (level - 1);
    }
}

int ProtectionEnchant::getMaxCost(int level) const {
    switch (id) {
    case 0: return getMinCost(level) + 20;
    case 1:
    case 3: return getMinCost(level) + 12;
    case 2: return getMinCost(level) + 10;
    case 4: return getMinCost(level) + 15;
    default: return _tenLevelsPlus51(level);
    }
}

int ProtectionEnchant::getMaxLevel() const {
    return id == 5 ? 3 : 4;
}

// The result is in points that EnchantHelper adds over all pieces. At level 4 the bracket is 22,
// so id 0 gives 5 (5.5 rounded down), id 1 gives 9 against fire and id 2 gives 18 against falls.
int ProtectionEnchant::getDamageProtection(int level, const EntityDamageSource& source) const {
    const int32_t cause = source.cause;
    // Checked before the ids, so even id 0, which otherwise covers every cause, gives nothing for
    // these.
    if (cause == EntityDamageSource::kCauseOutOfWorld || cause == 13 ||
        cause == EntityDamageSource::kCauseStarve) {
        return 0;
    }
    float factor = 0.0f;
    switch (id) {
    case 0: factor = 0.75f; break;
    case 1:
        if (cause == EntityDamageSource::kCauseInFire || cause == EntityDamageSource::kCauseOnFire) {
            factor = 1.25f;
        }
        break;
    case 2:
        if (cause == EntityDamageSource::kCauseFall) {
            factor = 2.5f;
        }
        break;
    case 3:
        if (cause == EntityDamageSource::kCauseExplosion ||
            cause == EntityDamageSource::kCauseEntityExplosion) {
            factor = 1.5f;
        }
        break;
    case 4:
        if (cause == EntityDamageSource::kCauseProjectile) {
            factor = 1.5f;
        }
        break;
    default: break;
    }
    // Widened to 64 bits before multiplying, so a large level does not overflow an int.
    const auto squared = static_cast<float>(static_cast<int64_t>(level) * level + 6);
    return static_cast<int>(std::floor(factor * squared * 0.33333334f));
}

void ProtectionEnchant::doPostHurt(ItemInstance& armourPiece, Mob& wearer, Entity& attacker,
                                   int level) const {
    if (id != 5) {
        return;
    }
    Random& random = EnchantHelper::random;
    const float r = random.nextFloat();
    // Level 3 triggers at 0.45; from level 7 the product is above 1 and exceeds every draw below
    // 1.
    const bool triggered = static_cast<float>(level) * 0.15f > r;
    if (triggered && attacker.isAlive()) {
        // Levels up to 10 deal 1 to 4 by a second draw; above that the damage is fixed, 12 giving
        // 2, with no draw.
        const int damage = level > 10 ? level - 10 : 1 + static_cast<int>(random._genRandInt32() & 3u);
        attacker.hurt(EntityDamageSource(kCauseThorns), damage);
        attacker.playSound("damage.thorns", 0.5f, 1.0f);
    }
    // Checked after the attacker is hurt. The wear is 3 on a trigger even when the attacker was
    // already dead, and 1 otherwise.
    if (!armourPiece.isNull()) {
        armourPiece.applyWear(triggered ? 3 : 1, wearer);
    }
}

int SwimEnchant::getMinCost(int level) const {
    return id == 8 ? 1 : 10 * level;
}

// The limit is a multiple of the minimum, so windows are wide: id 6 spans 10 to 300 at level 1 and
// 30 to 900 at level 3, and a cost of 30 admits all three levels. Id 8 has the single window 1 to
// 40.
int SwimEnchant::getMaxCost(int level) const {
    switch (id) {
    case 6: return getMinCost(level) * 30;
    case 7: return getMinCost(level) * 10;
    default: return getMinCost(level) * 40;
    }
}

int SwimEnchant::getMaxLevel() const {
    return id == 8 ? 1 : 3;
}

int MeleeWeaponEnchant::getMinCost(int level) const {
    switch (id) {
    case 9: return 1 + 11 * (level - 1);
    case 10:
    case 11: return 5 + 8 * (level - 1);
    case 12: return 5 + 20 * (level - 1);
    default: return 10 + 20 * (level - 1);
    }
}

// Ids 12 and 13 use the shared limit, so level 1 of id 12 spans 5 to 61; the damage ids end 20
// above their minimum, level 5 of id 9 spanning 41 to 65 - 4 wide steps apart is not implied, as 1
// + 11 x 4 is 45.
int MeleeWeaponEnchant::getMaxCost(int level) const {
    return id == 12 || id == 13 ? _tenLevelsPlus51(level) : getMinCost(level) + 20;
}

int MeleeWeaponEnchant::getMaxLevel() const {
    return id == 12 || id == 13 ? 2 : 5;
}

float MeleeWeaponEnchant::getDamageBonus(int level, const Entity& target) const {
    // Targets outside the mob type get no bonus, not even from id 9.
    if (!target.isType(kEntityTypeMob)) {
        return 0.0f;
    }
    const auto l = static_cast<float>(level);
    switch (id) {
    case 9: return 1.25f * l;
    case 10: return target.isType(kMobCategoryUndead) ? 2.5f * l : 0.0f;
    case 11: return target.isType(kArthropods) ? 2.5f * l : 0.0f;
    default: return 0.0f;
    }
}

void MeleeWeaponEnchant::doPostAttack(Mob&, Entity& victim, int level) const {
    if (!victim.isAlive()) {
        return;
    }
    if (id == 11 && victim.isType(kArthropods)) {
        auto* mob = dynamic_cast<Mob*>(&victim);
        if (mob == nullptr) {
            return;
        }
        // Levels come from saved stacks: 10 x level fits 32 bits for any short.
        const auto span = static_cast<uint32_t>(10 * static_cast<int64_t>(level));
        // A span of 0 skips the remainder, which would divide by zero, and the draw with it. Level
        // 3 gives an extra of 0 to 29, so 20 to 49 in all.
        const uint32_t extra = span != 0 ? EnchantHelper::random._genRandInt32() % span : 0;
        mob->addEffect(
            ActiveMobEffect(MobEffect::kSlowness, static_cast<int32_t>(20 + extra), 0, false, true));
    } else if (id == 13 && !victim.isOnFire()) {
        // Reached only when the victim is not burning, so a further hit leaves a running fire as
        // it is.
        victim.setOnFire(level);
    }
}

// The three ids of this kind share one scale: 15 to 61, 24 to 71 and 33 to 81.
int LootEnchant::getMinCost(int level) const {
    return 15 + 9 * (level - 1);
}

int LootEnchant::getMaxCost(int level) const {
    return _tenLevelsPlus51(level);
}

int LootEnchant::getMaxLevel() const {
    return 3;
}

int FishingEnchant::getMinCost(int level) const {
    return 15 + 9 * (level - 1);
}

int FishingEnchant::getMaxCost(int level) const {
    return _tenLevelsPlus51(level);
}

int FishingEnchant::getMaxLevel() const {
    return 3;
}

// Id 15 rises by 10 a level, from 1 to 41 at level 5, while id 16 goes 5, 13, 21.
int DiggingEnchant::getMinCost(int level) const {
    switch (id) {
    case 15: return 1 + 10 * (level - 1);
    case 16: return 5 + 8 * (level - 1);
    default: return 15;
    }
}

int DiggingEnchant::getMaxCost(int level) const {
    return _tenLevelsPlus51(level);
}

int DiggingEnchant::getMaxLevel() const {
    switch (id) {
    case 15: return 5;
    case 16: return 3;
    default: return 1;
    }
}

int BowEnchant::getMinCost(int level) const {
    switch (id) {
    case 18: return 1 + 10 * (level - 1);
    case 19: return 12 + 20 * (level - 1);
    default: return 20;
    }
}

// Level 5 of id 18 spans 41 to 56 and level 2 of id 19 spans 32 to 57; ids 20 and 21 have the one
// window 20 to 50.
int BowEnchant::getMaxCost(int level) const {
    switch (id) {
    case 18: return getMinCost(level) + 15;
    case 19: return getMinCost(level) + 25;
    default: return getMinCost(level) + 30;
    }
}

int BowEnchant::getMaxLevel() const {
    switch (id) {
    case 18: return 5;
    case 19: return 2;
    default: return 1;
    }
}
