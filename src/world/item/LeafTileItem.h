#pragma once

#include "world/item/TileItem.h"

// The item form of the leaf tiles. Leaves placed from it are persistent
// (data bit 3): they never decay.
class LeafTileItem : public TileItem {
public:
    // Old or new leaves.
    const Tile* tile = nullptr;

    explicit LeafTileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    int getLevelDataForAuxValue(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;
};
