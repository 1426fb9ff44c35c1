#include "client/renderer/tile/TileTessellator.h"

#include "Core/Resources/TextureData.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "support/TileMeshWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// Every sprite texture of the registry cut as fully opaque, so that sprite
// shapes draw one rectangle per texture.
void _opaqueSprites() {
    for (const Tile* tile : Tile::tiles) {
        if (tile == nullptr) {
            continue;
        }
        for (const SpriteSource& source : tile->getSpriteSources()) {
            TextureData atlas(std::max(1, static_cast<int>(source.uv.texelWidth)),
                              std::max(1, static_cast<int>(source.uv.texelHeight)), false);
            std::fill(atlas.pixels.begin(), atlas.pixels.end(), 255);
            SpriteRectangleCache::instance().addTexture({source}, atlas);
        }
    }
}

TEST(TileShapesTest, EveryTileAndDataValueMeshes) {
    ChunkNeighborhood::registerAll();
    _opaqueSprites();
    TileMeshWorld world;
    world.fill({0, 60, 0}, {15, 69, 15}, Tile::stone);
    world.lit();
    const TilePos pos(7, 70, 7);
    std::map<int, bool> shapeDrew;
    for (int id = 1; id < Tile::kTileCount; ++id) {
        const Tile* tile = Tile::tiles[static_cast<size_t>(id)];
        if (tile == nullptr) {
            continue;
        }
        for (int data = 0; data < 16; ++data) {
            SCOPED_TRACE(testing::Message() << "tile " << id << " data " << data);
            world.put(pos, tile, data);
            // The lower half under an upper one, for the two-part tiles.
            world.put(pos.below(), (data & 8) != 0 ? tile : Tile::stone, data & 7);
            bool drawn = false;
            const std::vector<TessellatorVertex> v = world.mesh(pos, &drawn);
            EXPECT_EQ(v.size() % 4, 0u);
            for (const TessellatorVertex& vertex : v) {
                ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
                EXPECT_LE(std::abs(vertex.x - 7.5f), 2.0f);
                EXPECT_LE(std::abs(vertex.z - 7.5f), 2.0f);
            }
            shapeDrew[tile->renderShape] = shapeDrew[tile->renderShape] || !v.empty();
            EXPECT_EQ(world.tiles.uvRotation, (std::array<int, 6>{}));
            EXPECT_FALSE(world.tiles.useFixedTexture);
        }
        world.put(pos, nullptr);
        world.put(pos.below(), Tile::stone);
    }
    for (const auto& [shape, drew] : shapeDrew) {
        if (shape == -1 || shape == 22) {
            EXPECT_FALSE(drew) << shape;
        } else {
            EXPECT_TRUE(drew) << "render shape " << shape;
        }
    }
}

TEST(TileShapesTest, FencesWallsAndPanesByTheirLinks) {
    TileMeshWorld world;
    world.put({4, 70, 4}, Tile::fence);
    // Post, one upper and one lower x bar inside it: three boxes in the
    // open, the bars' ends hidden inside the post still drawn (fences only
    // test their down face).
    EXPECT_EQ(world.mesh({4, 70, 4}).size(), 3u * 24u);
    world.put({4, 70, 3}, Tile::fence);
    world.put({4, 70, 5}, Tile::fence);
    // Linked north and south only: no x bars.
    EXPECT_EQ(world.mesh({4, 70, 4}).size(), 3u * 24u);

    world.put({8, 70, 4}, Tile::cobbleWall);
    world.put({8, 70, 3}, Tile::cobbleWall);
    world.put({8, 70, 5}, Tile::cobbleWall);
    const size_t slab = world.mesh({8, 70, 4}).size();
    world.put({8, 71, 4}, Tile::torch, 5);
    const size_t withPost = world.mesh({8, 70, 4}).size();
    EXPECT_GT(withPost, slab);

    world.put({12, 70, 4}, Tile::thinGlass);
    // An isolated pane: two full panes, each with its top and bottom caps.
    EXPECT_EQ(world.mesh({12, 70, 4}).size(), 2u * 4u * 3u);
    world.put({13, 70, 4}, Tile::stone);
    // East only: the east half pane, its end strip and its two half caps.
    const std::vector<TessellatorVertex> half = world.mesh({12, 70, 4});
    ASSERT_EQ(half.size(), 16u);
    EXPECT_FLOAT_EQ(std::min({half[0].x, half[1].x, half[2].x, half[3].x}), 12.5f);
    EXPECT_FLOAT_EQ(std::max({half[0].x, half[1].x, half[2].x, half[3].x}), 13.0f);
}

TEST(TileShapesTest, PlantsAndFlatShapes) {
    TileMeshWorld world;
    world.fill({0, 69, 0}, {15, 69, 15}, Tile::stone);
    world.lit();
    // A ladder without a wall direction draws nothing but reports true.
    world.put({4, 70, 4}, Tile::ladder, 0);
    bool drawn = false;
    EXPECT_TRUE(world.mesh({4, 70, 4}, &drawn).empty());
    EXPECT_TRUE(drawn);
    // An upper double-plant half without its lower half: nothing, false.
    world.put({6, 70, 6}, Tile::doublePlant, 8);
    world.put({6, 69, 6}, Tile::stone);
    EXPECT_TRUE(world.mesh({6, 70, 6}, &drawn).empty());
    EXPECT_FALSE(drawn);
    // Fire with no support and nothing to burn: nothing, true.
    world.put({8, 75, 8}, Tile::fire);
    EXPECT_TRUE(world.mesh({8, 75, 8}, &drawn).empty());
    EXPECT_TRUE(drawn);
    // A rail of data 2 rises towards +x: the x + 1 corners are raised.
    world.put({10, 70, 10}, Tile::rail, 2);
    const std::vector<TessellatorVertex> rail = world.mesh({10, 70, 10});
    ASSERT_EQ(rail.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rail[i].y, rail[i].x == 11.0f ? 71.0f + 1.0f / 16.0f : 70.0f + 1.0f / 16.0f);
    }
    // Tall grass keeps its offset at a position and sinks at most 0.1 + 3/16.
    Tile::tallGrass->onGraphicsModeChanged(false, false);
    world.put({3, 70, 12}, Tile::tallGrass, 1);
    const std::vector<TessellatorVertex> grass = world.mesh({3, 70, 12});
    const std::vector<TessellatorVertex> again = world.mesh({3, 70, 12});
    ASSERT_EQ(grass.size(), 8u);
    for (size_t i = 0; i < grass.size(); ++i) {
        EXPECT_EQ(grass[i].x, again[i].x);
        EXPECT_EQ(grass[i].y, again[i].y);
    }
    const float bottom = std::min({grass[1].y, grass[2].y});
    EXPECT_LE(bottom, 70.0f);
    EXPECT_GE(bottom, 70.0f - 0.1f - 3.0f / 16.0f - 1e-4f);
    Tile::tallGrass->onGraphicsModeChanged(false, true);
}

TEST(TileShapesTest, SnowLayerDrawsItsPlantInThePlantPass) {
    TileMeshWorld world;
    world.fill({0, 69, 0}, {15, 69, 15}, Tile::stone);
    world.put({4, 70, 4}, Tile::topSnow, 0);
    world.lit();
    world.tiles.setRegion(world.region(), {0, 64, 0});
    world.tessellator.begin(zge::PrimitiveMode::QuadList);
    world.tiles.currentLayer = Tile::topSnow->renderLayer;
    EXPECT_TRUE(world.tiles.tessellateInWorld(*Tile::topSnow, {4, 70, 4}, 0));
    world.tessellator.resetBatch();
    world.tessellator.begin(zge::PrimitiveMode::QuadList);
    // Nothing is covered: the other passes draw nothing.
    world.tiles.currentLayer = Tile::topSnow->renderLayer == 4 ? 3 : 4;
    EXPECT_FALSE(world.tiles.tessellateInWorld(*Tile::topSnow, {4, 70, 4}, 0));
    world.tessellator.resetBatch();
}

} // namespace
