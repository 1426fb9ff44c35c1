#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CompoundTag;
class Item;
class ItemEnchantSet;
class Level;
class Mob;
class Player;
class Tile;
namespace RakNet {
class BitStream;
}

// An item stack: which item or tile it holds, how many, its aux value
// (damage of a damageable item, else the variant) and its optional user data
// (enchantments "ench", the custom name in "display", the repair cost
// "RepairCost"). A value: copies own deep copies of the user data, which is
// allocated only when a stack has some.
//
// Saved form, a compound: short "id" (-1 when not valid), byte "Count",
// short "Damage" and, with user data, its copy as compound "tag". A "Count"
// or an "id" stored as another tag type reads as 0.
//
// Network form, on a bit stream (big-endian): int16 id, -1 for an id of 0 or
// less and nothing more; otherwise a count byte, int16 aux and the item's
// user-data record (Item::writeUserData: a 16-bit length and one named
// compound).
//
// Not synchronised: stacks live on the thread that runs the world.
class ItemInstance {
public:
    static constexpr int kPlayerType = 319;
    static constexpr int kBucketId = 325;
    // The aux value of a lava bucket (the flowing lava tile).
    static constexpr int kLavaBucketAux = 10;
    static constexpr int kDurabilityEnchant = 16;

    uint8_t count = 0;
    int16_t aux = 0;
    std::unique_ptr<CompoundTag> userData;
    // The item type; for a tile id, the tile's item form.
    const Item* item = nullptr;
    // The tile for ids 0 to 255 that have one.
    const Tile* tile = nullptr;
    // The id resolved to an item or was 0.
    bool valid = true;

    // Count 0, aux 0, id 0: the empty stack.
    ItemInstance();
    ItemInstance(int id, int count, int aux);
    ItemInstance(const Tile& tile, int count = 1, int aux = 0);
    ItemInstance(const Item& item, int count = 1, int aux = 0);
    // Resolves the source's id again: a source that is not valid gives a
    // stack that is not valid.
    ItemInstance(const ItemInstance& other);
    // Copies the resolution as it is.
    ItemInstance& operator=(const ItemInstance& other);
    ItemInstance(ItemInstance&&) noexcept;
    ItemInstance& operator=(ItemInstance&&) noexcept;
    ~ItemInstance();

    // A heap copy, null for null.
    static std::unique_ptr<ItemInstance> clone(const ItemInstance* stack);
    // A copy, the empty stack for null.
    static ItemInstance fromPointer(const ItemInstance* stack);
    // A stack loaded from its saved form; null when the id resolves to no
    // item.
    static std::unique_ptr<ItemInstance> fromTag(const CompoundTag& tag);

    // -1 when not valid, else the item's id, else the tile's, else 0.
    int getId() const;
    int getAuxValue() const { return aux; }
    // Not valid, or holding nothing at all.
    bool isNull() const;
    int getMaxStackSize() const;
    int getMaxDamage() const;
    bool isDamageableItem() const;
    bool isDamaged() const;
    // Holds more than one, and is not a damaged damageable item.
    bool isStackable() const;
    // The same item, b stackable, equal aux when b's item tells variants
    // apart by it, and equal user data. Counts are not compared.
    static bool isStackableWith(const ItemInstance* a, const ItemInstance* b);
    // Both null, or both without user data, or deeply equal user data.
    bool userDataEquals(const ItemInstance& other) const;
    // The same item object, count, aux and user data.
    bool operator==(const ItemInstance& other) const;
    // True when both are null pointers or empty stacks, false when only one
    // is; otherwise ==.
    static bool matches(const ItemInstance* a, const ItemInstance* b);
    // As matches, testing only the pointers for null.
    static bool matchesPtr(const ItemInstance* a, const ItemInstance* b);
    // Ingredient keys name an id and an aux value for counting: id * kKeyIdStep
    // + aux, where aux is -1 (any) when any aux matches or the item is
    // damageable, and id -1 when the stack is not valid. Every 16-bit aux
    // has a key of its own, and keys sort by id, then aux.
    static constexpr int kKeyIdStep = 65536;
    int getIdAuxKey() const;
    // A stack of one from a key: its id resolved (_setItem) and its aux.
    static ItemInstance fromIdAuxKey(int key);
    // Ids below 256 except the tiles whose data tells variants apart.
    bool matchesAnyAuxValue() const;

    void setNull();
    // count = max(0, count + n); 0 makes the stack null.
    void add(int n);
    // count = max(0, count - n); 0 makes the stack null. Returns count - n.
    int remove(int n);
    // Burns one: a lava bucket becomes an empty bucket, any other stack loses
    // one item.
    void useAsFuel();
    // Adds `amount` damage unless the item cannot take it or the user is a
    // player with instant building; the durability enchantment lets wear
    // through with 100 / (L + 1) percent (armour 40 / (L + 1) + 60). Past
    // its maximum damage the item breaks: one is removed and "random.break"
    // plays at the user.
    void applyWear(int amount, Mob& user);

    // The custom name when there is one, else the item's name for this
    // stack.
    std::string getName() const;
    // The custom name when there is one, else the item's instance name.
    std::string getHoverName() const;
    // The item's hover text; empty without a valid item.
    std::string getFormattedHoverText() const;

    bool hasUserData() const { return userData != nullptr; }
    // Takes the compound as the user data; null removes it.
    void setUserData(std::unique_ptr<CompoundTag> data);
    // The user data holds "ench".
    bool isEnchanted() const;
    // The user data holds a "display" compound with a "Name".
    bool hasCustomName() const;
    // The name in italics ("§o" name "§r"), or empty without one.
    std::string getCustomName() const;
    // Creates the user data (named "tag") and its "display" compound as
    // needed.
    void setCustomName(const std::string& name);
    // Drops "Name" from "display", and "display" when it is left empty; the
    // user data stays.
    void resetCustomName();
    // The int "RepairCost" of the user data, 0 when absent or not an int.
    int32_t getBaseRepairCost() const;
    void setRepairCost(int32_t cost);
    // The enchantments of the "ench" list, for the item's enchant slots.
    ItemEnchantSet getEnchantsFromUserData() const;
    // Adds the set's enchantments; when one was taken, writes the result back
    // ("ench" removed when the result is empty).
    void applyEnchants(const ItemEnchantSet& enchants);

    // Forwarded to the item.
    bool useOn(Player& player, int x, int y, int z, int8_t face, float clickX, float clickY, float clickZ);
    ItemInstance useTimeDepleted(Level& level, Player& player);

    std::unique_ptr<CompoundTag> save() const;
    void load(const CompoundTag& tag);
    // `reduced` sends getNetworkUserData, for stacks shown on others.
    void writeNetwork(RakNet::BitStream& stream, bool reduced) const;
    // An unknown id consumes its record and gives a stack that is not valid;
    // a stream cut short leaves the rest of the stack at its defaults.
    static ItemInstance readNetwork(RakNet::BitStream& stream);
    // The user data without "RepairCost" and with an empty "ench" list, so a
    // receiver can show the glint without the enchantments; unnamed.
    std::unique_ptr<CompoundTag> getNetworkUserData() const;

    // Resolves the id through the item and tile tables; an id that names
    // nothing (other than 0) makes the stack invalid with count 255 and aux
    // -1. Returns `valid`.
    bool _setItem(int id);

private:
    CompoundTag& _userDataForWriting();
};
