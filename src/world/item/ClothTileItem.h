#pragma once

#include "world/item/TileItem.h"

// The item form of wool and carpet: one stack variant per colour.
class ClothTileItem : public TileItem {
public:
    // Wool or carpet.
    const Tile* tile = nullptr;

    explicit ClothTileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    int getLevelDataForAuxValue(int aux) const override;
    // "tile.<name>.<colour>.name": aux 0 is white, aux 15 black.
    std::string getName(const ItemInstance* stack) const override;
};
