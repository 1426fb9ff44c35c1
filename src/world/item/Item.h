#pragma once

#include "Core/Resources/TextureUVSet.h"

#include <array>
#include <cstdint>
#include <string>

class ItemInstance;
class Player;

// The base of every item type: one object per type, registered in the
// 512-entry item table by its constructor. Ids 0 to 255 are the item forms of
// tiles (their id is the tile id), ids 256 and above the other items.
//
// The table owns its entries; they are made on the user-interface thread at
// start-up and read-only afterwards.
class Item {
public:
    static constexpr int kItemCount = 512;
    static std::array<Item*, kItemCount> items;

    uint8_t maxStackSize = 64;
    std::string textureFile = "items-opaque.png";
    int32_t frameCount = 1;
    bool animatesInHotbar = true;
    std::string descriptionId;
    int16_t id = 0;
    int16_t maxDamage = 0;
    TextureUVSet icon;
    int32_t creativeCategory = 2;
    bool handEquipped = false;
    // Stacks merge only when their aux values are equal.
    bool stackedByData = false;

    // Registers the item under id 256 + n, which must lie in 0..511; a later
    // item of the same id replaces an earlier one in the table (which then
    // stays alive, unowned).
    explicit Item(int n);
    virtual ~Item();

    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Frees every item of the table and clears it.
    static void teardownItems();

    Item& setCreativeCategory(int category);
    Item& setMaxDamage(int damage);
    Item& setStackedByData(bool value);

    virtual int getMaxStackSize(const ItemInstance* stack) const;
    virtual const TextureUVSet& getIcon(int aux, int frame, bool flag) const;
    virtual Item& setIcon(const TextureUVSet& uv);
    virtual bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
                       float clickY, float clickZ) const;
    // The data value of the tile the item places for a stack's aux value.
    virtual int getLevelDataForAuxValue(int aux) const;
    virtual bool isStackedByData() const;
    virtual int getMaxDamage() const;
    virtual bool isLiquidClipItem(int aux) const;
    virtual std::string getName(const ItemInstance* stack) const;
    virtual Item& setDescriptionId(const std::string& name);
};
