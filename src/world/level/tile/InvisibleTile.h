#pragma once

#include "world/level/tile/Tile.h"

// The invisible bedrock (id 95): never drawn, never targeted.
class InvisibleTile : public Tile {
public:
    InvisibleTile(int id, const std::string& textureName, const Material& material);

    // Always a miss: rays pass through it.
    HitResult clip(TileSource& region, int x, int y, int z, const Vec3& from, const Vec3& to, bool subBox,
                   int index) const override;
};
