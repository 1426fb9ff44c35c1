#pragma once

#include "world/level/tile/EntityTile.h"

// The signs: standing on a post (id 63) and fixed to a wall (id 68). A wall
// sign's data is the facing of its wall (2 to 5). The sign renderer draws
// them from their tile entity; the tile gives the boxes, the support and the
// drop.
class SignTile : public EntityTile {
public:
    static constexpr int kSignItem = 323;

    bool standing = false;

    SignTile(int id, bool standing);

    // The cell the sign rests on; none (false) for a wall sign whose data is
    // not a facing.
    bool supportOf(const TilePos& pos, int data, TilePos& out) const;

    // Entities pass through signs; the pick box is the board (the whole cell
    // for a standing sign or a wall sign of any other data).
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // After the tile entity's own reaction: a sign whose support holds no
    // tile of a solid material drops and goes.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
};
