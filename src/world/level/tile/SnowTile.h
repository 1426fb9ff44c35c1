#pragma once

#include "world/level/tile/Tile.h"

// The snow block (id 80): melts down into a snow layer where its own cell
// holds block light above 11, and breaks into four snowballs.
class SnowTile : public Tile {
public:
    SnowTile(int id, const std::string& textureName, const Material& material);

    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The whole cell.
    bool getCollisionShape(AABB& out, Entity& entity, int x, int y, int z) const override;
    // Snowballs.
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
};
