/*
 * Meshes liquid tiles in a small test world and checks corner heights, colours, texture
 * coordinates and hidden faces. Tiles are placed first, lit() is called before most meshes, and
 * mesh() returns the vertices of one cell. Tests that ask the tessellator directly for a height or
 * an alpha read the same world without meshing.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "Core/Math/SineTable.h"
#include "support/TileMeshWorld.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/material/Material.h"
#include "world/level/tile/LiquidTile.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Finds any registered biome whose water differs from plains, skipping empty slots. It returns
// null if there is none, which the caller has to check.
const Biome* _otherWaterBiome() {
    for (const Biome* biome : Biome::biomes) {
        if (biome != nullptr && biome->waterColor != Biome::plains->waterColor) {
            return biome;
        }
    }
    return nullptr;
}

// Both ranges include their ends and may be negative. The shift rounds down, so x = -16 falls in
// chunk -1 at local 0, and x = -1 in the same chunk at local 15.
void _setBiome(TileMeshWorld& world, const Biome& biome, int x0, int x1, int z0, int z1) {
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            world.world.chunk(x >> 4, z >> 4).setBiome(biome, x & 15, z & 15);
        }
    }
}

TEST(LiquidTessellationTest, SourceAmongSourcesSitsAtEightNinths) {
    TileMeshWorld world;
    world.fill({0, 60, 0}, {8, 69, 8}, Tile::stone);
    // The pool reaches two cells past the tested one on each side, so all the columns around its
    // corners hold sources and no average pulls the surface down.
    world.fill({2, 70, 2}, {6, 70, 6}, Tile::stillWater);
    world.lit();
    EXPECT_NEAR(world.tiles.getLiquidHeight({4, 70, 4}, *Material::water), 1.0f - 1.0f / 9.0f, 1e-6);
    const std::vector<TessellatorVertex> v = world.mesh({4, 70, 4});
    // Only the top face: water beside and stone below hide the rest.
    ASSERT_EQ(v.size(), 4u);
    for (const TessellatorVertex& vertex : v) {
        // The surface is drawn 0.001 below the computed height of 8/9.
        EXPECT_NEAR(vertex.y, 70.0f + 8.0f / 9.0f - 0.001f, 1e-4);
    }
    // Still water: the face-1 texture in its natural orientation.
    const TextureUVSet& still = Tile::stillWater->getTexture(1, 0);
    // Texture coordinates are drawn in from the edge by a ten-thousandth of the tile's span.
    EXPECT_NEAR(v[0].u, still.u0 + (still.u1 - still.u0) / 10000.0f, 2e-5);
    EXPECT_NEAR(v[2].v, still.v1 - (still.v1 - still.v0) / 10000.0f, 2e-5);
}

TEST(LiquidTessellationTest, LiquidAboveAColumnRaisesItsCornersToTheTop) {
    TileMeshWorld world;
    world.put({4, 70, 4}, Tile::stillWater);
    world.put({5, 71, 5}, Tile::stillWater);
    // The corner touches the column at x 5, z 5, which has water one cell higher. That alone puts
    // the height at 1, whatever the other columns hold.
    EXPECT_FLOAT_EQ(world.tiles.getLiquidHeight({5, 70, 5}, *Material::water), 1.0f);
    // A lone source among air: its own column counts eleven times, each
    // open column once.
    world.tiles.setRegion(world.region(), {0, 64, 0});
    // The source counts 1/9 eleven times and the three open columns 1 each: 4.2222 over a weight
    // of 14 is 0.3016, so the corner stands at 0.698.
    EXPECT_NEAR(world.tiles.getLiquidHeight({4, 70, 4}, *Material::water),
                1.0f - (11.0f / 9.0f + 3.0f) / 14.0f, 1e-6);
}

TEST(LiquidTessellationTest, DepthAlphaAndBiomeBlend) {
    TileMeshWorld world;
    // Stone at 66 under water at 69 leaves cells 68 and 67 empty, which gives the rise of 0.1.
    world.fill({0, 66, 0}, {8, 66, 8}, Tile::stone);
    world.fill({2, 69, 2}, {6, 69, 6}, Tile::stillWater);
    world.lit();
    _setBiome(world, *Biome::plains, -16, 31, -16, 31);
    // Two empty cells under the water: the alpha rises by 0.05 for each.
    world.tiles.setRegion(world.region(), {0, 64, 0});
    EXPECT_NEAR(world.tiles.getWaterDepthAlpha({4, 69, 4}, 0.0f), 0.1f, 1e-6);
    // 0.98 plus 0.1 would pass 1, so the alpha is capped there.
    EXPECT_NEAR(world.tiles.getWaterDepthAlpha({4, 69, 4}, 0.98f), 1.0f, 1e-6);
    std::vector<TessellatorVertex> v = world.mesh({4, 69, 4});
    ASSERT_GE(v.size(), 4u);
    const auto& plains = Biome::plains->waterColor;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[static_cast<size_t>(i)].r, plains[0] * 255.0f, 1);
        EXPECT_NEAR(v[static_cast<size_t>(i)].b, plains[2] * 255.0f, 1);
        EXPECT_NEAR(v[static_cast<size_t>(i)].a, (plains[3] + 0.1f) * 255.0f, 1);
    }
    // Another biome from x 5 on: the corners at x + 1 blend two columns of
    // each biome, the corners at x take only this one.
    const Biome* other = _otherWaterBiome();
    ASSERT_NE(other, nullptr);
    _setBiome(world, *other, 5, 31, -16, 31);
    v = world.mesh({4, 69, 4});
    ASSERT_GE(v.size(), 4u);
    // Corners 2 and 3 touch x 4 in plains and x 5 in the other biome, so each red counts half.
    const float mixedRed = (plains[0] + other->waterColor[0]) / 2.0f;
    EXPECT_NEAR(v[0].r, plains[0] * 255.0f, 1); // (x, z)
    EXPECT_NEAR(v[2].r, mixedRed * 255.0f, 1);  // (x + 1, z + 1)
    EXPECT_NEAR(v[3].r, mixedRed * 255.0f, 1);  // (x + 1, z)
}

TEST(LiquidTessellationTest, FlowingWaterTurnsTheFlowTexture) {
    TileMeshWorld world;
    world.fill({0, 60, 0}, {8, 69, 8}, Tile::stone);
    world.put({4, 70, 4}, Tile::flowingWater, 0);
    // Level 2 beside the source at level 0 gives the surface a slope, and with it a flow
    // direction.
    world.put({5, 70, 4}, Tile::flowingWater, 2);
    world.lit();
    const std::vector<TessellatorVertex> v = world.mesh({5, 70, 4});
    ASSERT_GE(v.size(), 4u);
    const float angle = LiquidTile::getSlopeAngle(world.region(), 5, 70, 4, *Material::water);
    // A value down at -999 or below stands for no flow and is no angle to take a sine of.
    ASSERT_GT(angle, -999.0f);
    const TextureUVSet& flow = Tile::flowingWater->getTexture(2, 2);
    const float U0 = flow.u0 + (flow.u1 - flow.u0) / 10000.0f, U1 = flow.u1 - (flow.u1 - flow.u0) / 10000.0f;
    const float V0 = flow.v0 + (flow.v1 - flow.v0) / 10000.0f, V1 = flow.v1 - (flow.v1 - flow.v0) / 10000.0f;
    // The halves turn the corners about the middle of the texture. At angle 0, s would be 0 and c
    // 0.5, placing corner 0 at the exact centre.
    const float s = SineTable::instance().sin(angle) / 2.0f, c = SineTable::instance().cos(angle) / 2.0f;
    EXPECT_NEAR(v[0].u, U0 + (1.0f - c - s) * (U1 - U0), 2e-5);
    EXPECT_NEAR(v[0].v, V0 + (1.0f - c + s) * (V1 - V0), 2e-5);
}

TEST(LiquidTessellationTest, HiddenOnAllSidesDrawsNothing) {
    TileMeshWorld world;
    world.fill({2, 68, 2}, {6, 72, 6}, Tile::stillWater);
    // Ice below must hide the bottom face just as water hides the other five.
    world.put({4, 69, 4}, Tile::ice);
    // Starts as true so that the false expected below can only have been written by mesh().
    bool drawn = true;
    EXPECT_TRUE(world.mesh({4, 70, 4}, &drawn).empty());
    EXPECT_FALSE(drawn);
}

} // namespace
