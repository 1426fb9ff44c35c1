#pragma once

#include "world/item/TileItem.h"

// A tile item whose stack aux becomes the placed tile's data, named by a tile
// of its choice.
class AuxDataTileItem : public TileItem {
public:
    // The tile whose names the item's stacks show.
    const Tile* nameTile = nullptr;

    AuxDataTileItem(int n, const Tile* nameTile);

    int getLevelDataForAuxValue(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;
};
