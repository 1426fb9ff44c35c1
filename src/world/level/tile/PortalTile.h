#pragma once

#include "world/level/tile/HalfTransparentTile.h"

class Random;

// The nether portal (id 90): the filling of an obsidian frame. The data is
// the axis of its plane, 1 along x, 2 along z (0 takes its axis from its
// neighbours, for the shape only). It collapses when its frame breaks,
// spawns pig zombies in the overworld on the harder difficulties, and starts
// the portal countdown of what stands in it.
class PortalTile : public HalfTransparentTile {
public:
    static constexpr int kPigZombieSaveId = 36;

    explicit PortalTile(const std::string& textureName);

    // Lights a portal in an empty frame around (x, y, z), along x first,
    // then along z; never in a limited world. True when it made one.
    static bool tryToLight(TileSource& region, int x, int y, int z);

    using Tile::getVisualShape;
    using Tile::mayPick;

    // A thin slab in the portal's plane.
    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    // No collision box; the unit box at the position for picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    // Only in a creative world.
    bool mayPick(TileSource& region, int data, bool liquid) const override;
    // Now and then a pig zombie on the ground below, in the overworld.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The hum and the swirling particles.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Goes (and with it, tile by tile, the whole portal) unless the frame is
    // still whole and full.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // The level's record of the portal at this position goes.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // What rides nothing and carries nothing starts its portal countdown.
    void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const override;
};
