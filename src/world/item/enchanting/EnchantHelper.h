#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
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
struct EnchantmentInstance;

// The enchantment questions that item, tile and entity code ask of a stack
// or of a mob's armour, enchanting for a cost, and the names. Every draw
// comes from `random`; a caller that wants repeatable results seeds it just
// before. Level thread only.
class EnchantHelper {
public:
    // Seeded with the whole seconds of the monotonic clock at process start.
    static Random random;

    // The level of enchantment `id` on the stack, 0 when it has none.
    static int getEnchantLevel(int32_t id, const ItemInstance& stack);
    // The highest level of `id` over the armour the mob wears.
    static int getBestLevelOnArmor(int32_t id, const Mob& mob);
    static bool hasWaterWorker(const ItemInstance& stack);
    // The first worn piece with aqua affinity, else null.
    static const ItemInstance* getWaterWorkerArmor(const Mob& mob);
    // The sum of the fire protection levels (id 1) over the armour worn.
    static int getFireProtection(const Mob& mob);
    // The damage factor of the armour's protection against the source, 0.2
    // to 1.0; draws once.
    static float getDamageProtectionFactor(const EntityDamageSource& source, const Mob& mob);
    // The extra damage of the attacker's carried item against the target.
    static int getDamageBonus(const Entity& target, Mob& attacker);
    // The after-hit effects of the attacker's carried item.
    static void doPostAttack(Entity& victim, Mob& attacker);
    // The after-hurt effects of the wearer's armour on the attacker.
    static void doPostHurt(Mob& wearer, Entity& attacker);

    // The localised name of enchantment `id` (0 to 23) and, for levels 1 to
    // 5, a space and the roman numeral; empty for other ids.
    static std::string getEnchantNameAndLevel(int32_t id, int32_t level);
    // Three or four words of the enchanting word list, each with its
    // trailing space.
    static std::string getRandomName();

    // The enchanting table's three option costs for a stack and a bookshelf
    // count: {0, 0, 0} without an enchantable item; two draws otherwise.
    static std::array<int, 3> getOptionCosts(const ItemInstance& stack, int bookshelves);
    // The ids the item's enchant slot takes, in id order.
    static std::vector<int32_t> getCandidateEnchants(const Item* item);
    // Every {id, level} whose cost window holds `cost`.
    static std::vector<EnchantmentInstance> getAvailableEnchants(const Item* item, int cost);
    // The enchantments an item gets for a cost.
    static ItemEnchantSet selectEnchantments(const Item* item, int cost);
    // Enchants the stack for a cost in place; a book becomes an enchanted
    // book first (drawn as a book).
    static void enchantItem(ItemInstance& stack, int cost);
    // The bookshelves (tile 47) around a table whose way to it is clear
    // (air at both heights of the neighbour between); at most 32.
    static std::vector<TilePos> findBookshelves(TileSource& region, const Vec3& tablePos);
    // The anvil: the second stack's enchantments go onto the result; the
    // result's value less the first stack's, 0 when the second holds none.
    static int combineEnchants(const ItemInstance& first, const ItemInstance& second, ItemInstance& result,
                               bool fromBook);

    // The names the menus and other callers used before the definitions.
    static int getEnchantmentCost(const ItemEnchantSet& enchants, bool isBook);
    static int mergeEnchantments(const ItemInstance& input, const ItemInstance& material,
                                 ItemInstance& result, bool isBook) {
        return combineEnchants(input, material, result, isBook);
    }
    static std::array<int, 3> getEnchantmentCosts(const ItemInstance& stack, int bookshelves) {
        return getOptionCosts(stack, bookshelves);
    }
    static std::vector<TilePos> getBookshelfPositions(TileSource& region, const TilePos& table) {
        return _findBookshelves(region, table);
    }

private:
    static std::vector<TilePos> _findBookshelves(TileSource& region, const TilePos& table);
};
