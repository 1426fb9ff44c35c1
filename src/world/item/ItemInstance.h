#pragma once

#include <cstdint>
#include <string>

class Item;
class Tile;

// An item stack: which item or tile it holds, how many, and its aux value
// (damage of a damageable item, else the variant). A plain value.
class ItemInstance {
public:
    uint8_t count = 0;
    int16_t aux = 0;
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

    // -1 when not valid, else the item's id, else the tile's, else 0.
    int getId() const;
    int getAuxValue() const { return aux; }
    // Not valid, or holding nothing at all.
    bool isNull() const;
    void setNull();
    // The name of the held item for this stack.
    std::string getName() const;

    // Resolves the id through the item and tile tables; an id that names
    // nothing (other than 0) makes the stack invalid with count 255 and aux
    // -1. Returns `valid`.
    bool _setItem(int id);
};
