#pragma once

#include "world/item/Item.h"

#include "Core/Resources/TextureAtlasTextureItem.h"

// The boat (id 333) of one of six woods, the stack's aux value: put on water,
// or on the top of a tile.
class BoatItem : public Item {
public:
    explicit BoatItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isLiquidClipItem(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;

private:
    TextureAtlasTextureItem variants;
};

// The minecart (id 328): put on a rail that no entity occupies.
class MinecartItem : public Item {
public:
    explicit MinecartItem(int n);

    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;

    int32_t minecartType = 0;
};
