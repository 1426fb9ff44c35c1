#pragma once

#include "util/Random.h"

#include <cstdint>
#include <string>

class Entity;
class EntityDamageSource;
class ItemInstance;
class Mob;

// The enchantment questions that item and entity code ask of a stack.
//
// Stand-in until the enchantment definitions exist: the level lookup and the
// names read the stack's set; the shared random source is the real one. The
// armour and weapon questions of mobs answer from the protection (ids 0 to
// 4) and damage (9 to 11) rules alone; no after-hurt effect (thorns) acts
// yet.
class EnchantHelper {
public:
    // The random source of every enchantment draw, seeded with the whole
    // seconds of the monotonic clock at process start. User-interface thread
    // only.
    static Random random;

    // The level of enchantment `id` on the stack, 0 when it has none.
    static int getEnchantLevel(int32_t id, const ItemInstance& stack);
    // The highest level of `id` over the armour the mob wears.
    static int getBestLevelOnArmor(int32_t id, const Mob& mob);
    // The sum of the fire protection levels (id 1) over the armour worn.
    static int getFireProtection(const Mob& mob);
    // The damage factor of the armour's protection against the source, 0.2
    // to 1.0; draws once from `random`.
    static float getDamageProtectionFactor(const EntityDamageSource& source, const Mob& mob);
    // The extra damage of the attacker's carried item against the target.
    static int getDamageBonus(const Entity& target, Mob& attacker);
    // The after-hurt effects of the wearer's armour on the attacker.
    static void doPostHurt(Mob& wearer, Entity& attacker);

    // The localised name of enchantment `id` (0 to 23) and, for levels 1 to
    // 5, a space and the roman numeral; empty for other ids.
    static std::string getEnchantNameAndLevel(int32_t id, int32_t level);
};
