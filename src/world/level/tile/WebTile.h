#pragma once

#include "world/level/tile/Tile.h"

// The cobweb (id 30): no collision, it slows what passes through it and
// breaks into string.
class WebTile : public Tile {
public:
    static constexpr int kString = 287;

    WebTile();

    // No box but the whole cell for ray picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const override;
    int getResource(Random& random, int data, int bonus) const override;
};
