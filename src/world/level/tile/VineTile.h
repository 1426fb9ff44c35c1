#pragma once

#include "world/level/tile/Tile.h"

// The vine (id 106); data bit j clings to the side in horizontal direction j
// (0 +z, 1 -x, 2 -z, 3 +x); data 0 hangs from the tile above. It spreads on
// random ticks sideways, round corners, up and down, up to five vines in the
// 9 by 3 by 9 box around it (downward growth ignores that), loses the sides
// it can no longer cling to, and drops itself only to shears.
class VineTile : public Tile {
public:
    static constexpr TileID kId = 106;

    // The inventory icon.
    TextureUVSet carriedTexture;

    VineTile();

    // A thin slab on each side it clings to, or under the tile above.
    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    using Tile::getVisualShape;
    // Only for picking: vines never collide.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    // Against a cling surface behind the clicked face (or above it for the
    // top face); never on a bottom face.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using Tile::mayPlace;
    // The side of the clicked face.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
    // The average grass colour of the biomes 4 tiles around, opaque.
    int getColor(TileSource& region, int x, int y, int z) const override;
    int getColor(int data) const override;

    // A tile marked solid whose material blocks motion, not the invisible
    // bedrock.
    static bool isClingSurface(TileID id);
    // Drops the sides that have lost their support (neither a cling surface
    // there nor the vine above on that side); false when nothing holds the
    // vine any more, in which case nothing is written.
    bool pruneUnsupportedSides(TileSource& region, int x, int y, int z) const;
};
