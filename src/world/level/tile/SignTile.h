#pragma once

#include "world/level/tile/EntityTile.h"

// The signs: standing on a post (id 63) and fixed to a wall (id 68). A wall
// sign's data is the facing of its wall.
class SignTile : public EntityTile {
public:
    // Mobs walk through it.
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
    bool standing = false;

    SignTile(int id, bool standing);
};
