#pragma once

#include "Core/Math/TilePos.h"
#include "util/Random.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Entity;
class EntityDamageSource;
class Item;
class ItemEnchantSet;
class ItemInstance;
class Mob;
class TileSource;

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

    // What the anvil and the enchanting table ask (EnchantHelper_table.cpp).
    // Stand-in until the enchantment definitions exist: the frequencies,
    // slots, levels and cost ranges of ids 0 to 23 are kept there.

    // The sum of level x weight, the weight from the frequency (1: 8, 2: 4,
    // 5: 2, 10: 1, else 0); for a book halved and at least 1.
    static int getEnchantmentCost(const ItemEnchantSet& enchants, bool isBook);
    // The material's enchantments added to the result; the result's cost
    // less the input's, 0 when the material holds no "ench".
    static int mergeEnchantments(const ItemInstance& input, const ItemInstance& material,
                                 ItemInstance& result, bool isBook);
    // The enchanting table's three option costs for a stack and a bookshelf
    // count: [0, 0, 0] without an enchantable item; two draws otherwise.
    static std::array<int, 3> getEnchantmentCosts(const ItemInstance& stack, int bookshelves);
    // The enchantments an item gets for a cost, drawn from `random`.
    static ItemEnchantSet selectEnchantments(const Item* item, int cost);
    // Three or four words of the enchanting word list, each with its
    // trailing space.
    static std::string getRandomName();
    // The bookshelves (tile 47) two tiles from the table whose way to it is
    // clear (air at both heights of the neighbour between), one to each
    // position of the ring; at most 32.
    static std::vector<TilePos> getBookshelfPositions(TileSource& region, const TilePos& table);
};
