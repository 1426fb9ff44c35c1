#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The brewing stand (id 117); data bit i shows a bottle in slot i + 1.
class BrewingStandTile : public EntityTile {
public:
    // Scatters the contents of a broken stand.
    Random random;
    TextureUVSet baseTexture;

    BrewingStandTile();

    // The rod and the base plate. Built from constants, not by changing the
    // shared tile's shape, so that any thread may ask.
    void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                  std::vector<AABB>& out) const override;
    // addAABBs through the entity's region.
    bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                            std::vector<AABB>& out) const override;
};
