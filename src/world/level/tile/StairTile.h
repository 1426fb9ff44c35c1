#pragma once

#include "world/level/tile/Tile.h"

// Stairs made of a base tile, whose looks, sounds and most behaviour they
// take. Data bits 0-1 are the side that holds the step (0 the +x half, 1 -x,
// 2 +z, 3 -z), bit 2 upside down. The shape is the solid half, the step
// (cut to a quarter at an outer corner) and, at an inner corner, one more
// quarter; the three shape functions give those boxes to the collision code
// and the tile renderer alike.
class StairTile : public Tile {
public:
    // Not owned; registered before the stairs.
    const Tile* baseTile = nullptr;
    // The data passed to the base tile's texture lookup.
    int32_t baseData = 0;

    StairTile(int id, const Tile& baseTile, int baseData);

    // A tile of render shape 10.
    static bool isStairs(TileID id);
    // The solid half, in cell coordinates.
    static void getBaseBox(TileSource& region, int x, int y, int z, AABB& out);
    // The step; false when it was cut to a quarter (an outer corner).
    static bool getStepBox(TileSource& region, int x, int y, int z, AABB& out);
    // The extra quarter of an inner corner; false (out unchanged) when there
    // is none.
    static bool getCornerBox(TileSource& region, int x, int y, int z, AABB& out);
    // Octant i of the cell: x, y, z from half a unit times bits 0, 1, 2.
    static AABB octant(int i);

    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getTexture(int8_t face) const override;
    // The whole cell; with `subBox` set, octant `index`.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool subBox,
                        int index) const override;
    void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                  std::vector<AABB>& out) const override;
    bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                            std::vector<AABB>& out) const override;
    // The six filled octants, the hit farthest from `to` winning; corner
    // pieces take no part.
    HitResult clip(TileSource& region, int x, int y, int z, const Vec3& from, const Vec3& to, bool subBox,
                   int index) const override;
    // Upside down against the underside of a tile or high on a side; the
    // step towards the placer's quadrant. The item's value is ignored.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    void onPlace(TileSource& region, int x, int y, int z) const override;

    // Forwarded to the base tile.
    bool mayPick(TileSource& region, int data, bool liquid) const override;
    bool mayPick(int data, bool liquid) const override;
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using Tile::mayPlace;
    int getTickDelay() const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    void destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const override;
    void onRemove(TileSource& region, int x, int y, int z) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    float getExplosionResistance(Entity* source) const override;
    void wasExploded(TileSource& region, int x, int y, int z, Entity* source) const override;
    bool use(Player& player, int x, int y, int z) const override;
    void stepOn(Entity& entity, int x, int y, int z) const override;
    void attack(Player& player, int x, int y, int z) const override;
    void handleEntityInside(TileSource& region, int x, int y, int z, Entity& entity,
                            Vec3& motion) const override;
};
