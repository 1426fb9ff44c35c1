#pragma once

#include "world/level/tile/Tile.h"

// The cobblestone wall (id 139); data 1 mossy, anything else plain.
class WallTile : public Tile {
public:
    // Built on cobblestone, which must be registered first.
    explicit WallTile(const Tile& baseTile);

    // "tile.cobbleWall.<kind>.name"; a kind outside the table names "normal".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
