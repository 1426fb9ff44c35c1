#pragma once

#include "world/level/tile/Tile.h"

// The fence gates (ids 107 and 183-187). Data bits 0-1 are the direction
// (odd directions run along z, even ones along x), bit 2 open. An open gate
// lets everything through.
class FenceGateTile : public Tile {
public:
    int32_t woodKind = 0;

    FenceGateTile(int id, int woodKind);

    // The quadrant floor(yaw * 4 / 360 + 0.5) & 3 of the mob's yaw, its
    // vehicle's added.
    static int directionOf(const Entity& mob);

    // Only on a tile whose material is solid.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    // The cell for selection; closed, a 1.5 high bar along the gate; open,
    // nothing.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool selection,
                        int index) const override;
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // Closes an open gate; opens a closed one away from the player, turning
    // it when it faced the player. Plays the door sound; always handled.
    bool use(Player& player, int x, int y, int z) const override;
};
