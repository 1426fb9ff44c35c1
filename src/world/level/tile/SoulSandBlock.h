#pragma once

#include "world/level/tile/Tile.h"

// Soul sand (id 88): an eighth lower than a full block, and what stands in it
// moves at 0.4 of its horizontal speed.
class SoulSandBlock : public Tile {
public:
    explicit SoulSandBlock(const std::string& textureName);

    // 0.875 high, for collision and picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const override;
};
