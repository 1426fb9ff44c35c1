#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CompoundTag;
class Item;
class Tile;

// An item stack: which item or tile it holds, how many, its aux value
// (damage of a damageable item, else the variant) and its optional user data
// (enchantments "ench", the custom name in "display", the repair cost
// "RepairCost"). A value: copies own deep copies of the user data.
class ItemInstance {
public:
    uint8_t count = 0;
    int16_t aux = 0;
    std::unique_ptr<CompoundTag> userData;
    // The item type; for a tile id, the tile's item form.
    const Item* item = nullptr;
    // The tile for ids 0 to 255 that have one.
    const Tile* tile = nullptr;
    // The id resolved to an item or tile (or was 0).
    bool valid = true;

    // Count 0, aux 0, id 0: the empty stack.
    ItemInstance();
    ItemInstance(int id, int count, int aux);
    ItemInstance(const Tile& tile, int count = 1, int aux = 0);
    ItemInstance(const Item& item, int count = 1, int aux = 0);
    // Resolves the source's id again.
    ItemInstance(const ItemInstance& other);
    ItemInstance& operator=(const ItemInstance& other);
    ItemInstance(ItemInstance&&) noexcept;
    ItemInstance& operator=(ItemInstance&&) noexcept;
    ~ItemInstance();

    // -1 when not valid, else the item's id, else the tile's, else 0.
    int getId() const;
    int getAuxValue() const { return aux; }
    // Not valid, or holding nothing at all.
    bool isNull() const;
    void setNull();
    // The custom name when there is one, else the held item's name for this
    // stack.
    std::string getName() const;

    bool hasUserData() const { return userData != nullptr; }
    // The user data holds "ench".
    bool isEnchanted() const;
    // The user data holds a "display" compound with a "Name".
    bool hasCustomName() const;
    // The name in italics ("§o" name "§r"), or empty without one.
    std::string getCustomName() const;
    // Creates the user data (named "tag") and its "display" compound as
    // needed.
    void setCustomName(const std::string& name);
    // The int "RepairCost" of the user data, 0 when absent or not an int.
    int32_t getBaseRepairCost() const;
    void setRepairCost(int32_t cost);

    // Resolves the id through the item and tile tables; an id that names
    // nothing (other than 0) makes the stack invalid with count 255 and aux
    // -1. Returns `valid`.
    bool _setItem(int id);

private:
    CompoundTag& _userDataForWriting();
};
