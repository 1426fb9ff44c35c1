#include "client/renderer/tile/TileTessellator.h"

#include "support/TileMeshWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The vertices of face f (0..5) of a full cube meshed alone in the air,
// all six faces drawn in order.
std::vector<TessellatorVertex> _face(const std::vector<TessellatorVertex>& cube, int face) {
    return {cube.begin() + face * 4, cube.begin() + face * 4 + 4};
}

TEST(SmoothLightingTest, OpenAirGivesUniformCornersAndTheFaceShade) {
    TileMeshWorld world;
    world.put({4, 80, 4}, Tile::stone);
    world.lit();
    const std::vector<TessellatorVertex> cube = world.mesh({4, 80, 4});
    ASSERT_EQ(cube.size(), 24u);
    const uint8_t shades[6] = {127, 255, 204, 204, 153, 153};
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        const std::vector<TessellatorVertex> v = _face(cube, face);
        for (const TessellatorVertex& vertex : v) {
            EXPECT_EQ(vertex.light, v[0].light);
            EXPECT_NEAR(vertex.r, shades[face], 1);
            // Stone is opaque: the alpha carries the brightness.
            EXPECT_NEAR(vertex.a, shades[face], 1);
        }
    }
    EXPECT_EQ(_face(cube, 1)[0].light, 0xF00000u);
}

TEST(SmoothLightingTest, WallEdgesDarkenTheirCorners) {
    TileMeshWorld world;
    world.put({4, 80, 4}, Tile::stone);
    // A wall above the north edge of the top face.
    world.put({4, 81, 3}, Tile::stone);
    world.lit();
    std::vector<TessellatorVertex> top = _face(world.mesh({4, 80, 4}), 1);
    // Up-face vertices (x1,z1) (x1,z0) (x0,z0) (x0,z1): the two on z0 touch
    // the wall: (0.2 + 1 + 1 + 1) / 4 = 0.8.
    EXPECT_NEAR(top[0].r, 255, 1);
    EXPECT_NEAR(top[1].r, 204, 1);
    EXPECT_NEAR(top[2].r, 204, 1);
    EXPECT_NEAR(top[3].r, 255, 1);
    // The wall's own cell reads light 0, which the centre light replaces.
    for (const TessellatorVertex& vertex : top) {
        EXPECT_EQ(vertex.light, 0xF00000u);
    }
    // A second wall on the east edge: the corner between the two takes the
    // second edge's shade instead of the open diagonal: (0.2 + 1 + 0.2 +
    // 0.2) / 4 = 0.4.
    world.put({5, 81, 4}, Tile::stone);
    world.lit();
    top = _face(world.mesh({4, 80, 4}), 1);
    EXPECT_NEAR(top[0].r, 204, 1); // (x1, z1): the east wall only
    EXPECT_NEAR(top[1].r, 102, 1); // (x1, z0): both walls
    EXPECT_NEAR(top[2].r, 204, 1); // (x0, z0): the north wall only
    EXPECT_NEAR(top[3].r, 255, 1);
}

TEST(SmoothLightingTest, GrassBottomIsUntintedAndSidesCarryTheColour) {
    TileMeshWorld world;
    world.put({4, 80, 4}, Tile::grass);
    world.region().setGrassColor(0x87CD49, {4, 80, 4});
    world.lit();
    const std::vector<TessellatorVertex> cube = world.mesh({4, 80, 4});
    ASSERT_EQ(cube.size(), 24u);
    for (const TessellatorVertex& vertex : _face(cube, 0)) {
        EXPECT_EQ(vertex.r, vertex.g);
        EXPECT_EQ(vertex.g, vertex.b);
    }
    const TessellatorVertex up = _face(cube, 1)[0];
    EXPECT_FALSE(up.r == up.g && up.g == up.b);
}

TEST(SmoothLightingTest, FlatCubesForLightEmittersAndGlass) {
    TileMeshWorld world;
    for (Tile* tile : {Tile::glowstone, Tile::glass}) {
        SCOPED_TRACE(tile->id);
        world.put({4, 80, 4}, tile);
        world.put({4, 81, 3}, Tile::stone);
        world.lit();
        const std::vector<TessellatorVertex> top = _face(world.mesh({4, 80, 4}), 1);
        ASSERT_EQ(top.size(), 4u);
        // One colour per face: no corner is darkened by the wall.
        std::set<uint8_t> reds;
        for (const TessellatorVertex& vertex : top)
            reds.insert(vertex.r);
        EXPECT_EQ(reds.size(), 1u);
    }
}

TEST(SmoothLightingTest, NonOpaqueMaterialsKeepTheTileAlpha) {
    TileMeshWorld world;
    // Wool's material lets some light through; it is lit smoothly, and its
    // vertices keep the colour's alpha.
    world.put({4, 80, 4}, Tile::wool);
    world.lit();
    const std::vector<TessellatorVertex> cube = world.mesh({4, 80, 4});
    ASSERT_EQ(cube.size(), 24u);
    EXPECT_EQ(_face(cube, 2)[0].a, 255);
    EXPECT_NEAR(_face(cube, 2)[0].r, 204, 1);
}

} // namespace
