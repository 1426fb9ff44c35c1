/*
 * Tests the carving of nether caves on a single chunk filled with netherrack. Each test lays out
 * tiles, carves a room or tunnel from a fixed seed and counts what is left. Together they show
 * which tiles give way, that lava in reach stops a step, that no lava is added, and that a seed
 * decides the result.
 */
#include "world/level/levelgen/LargeHellCaveFeature.h"

#include "support/ChunkNeighborhood.h"
#include "util/Random.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kStillLava = 11;
constexpr TileID kNetherrack = 87;
constexpr TileID kSoulSand = 88;

class LargeHellCaveFeatureTest : public testing::Test {
protected:
    LargeHellCaveFeatureTest()
        : world({.radius = 0, .state = ChunkState::Generated}), chunk(world.chunk(0, 0)) {
        // Layer 0 and the layers above 120 are not filled here, so carved air is counted from 1 to
        // 120.
        world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kNetherrack, 0));
    }
    int32_t count(TileID id, int32_t yMin = 0, int32_t yMax = 127) const {
        int32_t n = 0;
        for (int32_t x = 0; x < 16; ++x) {
            for (int32_t z = 0; z < 16; ++z) {
                for (int32_t y = yMin; y <= yMax; ++y) {
                    n += chunk.getTile(ChunkTilePos(x, y, z)) == id ? 1 : 0;
                }
            }
        }
        return n;
    }
    void room(float y, uint32_t seed = 3u) {
        // Seeded anew on each call, so rooms with the same seed do not depend on what was carved
        // before.
        Random random(seed);
        caves.addRoom(random, chunk, 8.0f, y, 8.0f);
    }

    // Must stay declared before the chunk reference, which is bound to a chunk it holds.
    ChunkNeighborhood world;
    LevelChunk& chunk;
    LargeHellCaveFeature caves;
};

} // namespace

TEST_F(LargeHellCaveFeatureTest, ARoomCarvesNetherrackToAirAndLeavesNoLavaEvenDeepDown) {
    for (const float y : {10.0f, 60.0f}) {
        SCOPED_TRACE(y);
        // Closes the previous room; without it the air of the room at 10 would count towards the
        // one at 60.
        world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kNetherrack, 0));
        room(y);
        const int32_t air = count(0, 1, 120);
        EXPECT_GT(air, 0);
        EXPECT_EQ(count(kStillLava), 0) << "unlike the overworld's caves, nothing fills the bottom";
        EXPECT_EQ(chunk.getTile(ChunkTilePos(8, static_cast<int32_t>(y), 8)), 0) << "the room's centre";
        // No air may lie 20 or more above the centre: from y 30 for the room at 10, from y 80 for
        // the one at 60.
        EXPECT_EQ(count(0, static_cast<int32_t>(y) + 20, 120), 0) << "flatter than wide";
    }
}

TEST_F(LargeHellCaveFeatureTest, OnlyNetherrackDirtAndGrassAreCarved) {
    world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kSoulSand, 0));
    // Stone covers y 50 to 70 around the room's centre and soul sand the rest, so wherever the
    // room reaches it meets a tile that must stay.
    world.fill({0, 50, 0}, {15, 70, 15}, FullTile(kStone, 0));
    room(60.0f);
    EXPECT_EQ(count(0, 1, 120), 0);
}

TEST_F(LargeHellCaveFeatureTest, LavaInTheWidenedBoxStopsTheStep) {
    // One layer through the centre is enough: the whole step is given up, not just the tiles near
    // the lava.
    world.fill({0, 60, 0}, {15, 60, 15}, FullTile(kStillLava, 0));
    room(60.0f);
    EXPECT_EQ(count(0, 1, 120), 0) << "nothing carved";
    EXPECT_EQ(chunk.getTile(ChunkTilePos(8, 60, 8)), kStillLava);
}

TEST_F(LargeHellCaveFeatureTest, TheSameSeedCarvesTheSameTunnel) {
    const auto carve = [&](uint32_t seed) {
        // Refilling and reseeding on each call leave the seed as the one thing that can change the
        // outcome.
        world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kNetherrack, 0));
        Random random(seed);
        caves.addTunnel(random, chunk, 8.0f, 60.0f, 8.0f, 3.0f, 0.3f, 0.0f, 0, 40, 1.0f);
        uint64_t digest = 1469598103934665603ull;
        for (int32_t x = 0; x < 16; ++x) {
            for (int32_t z = 0; z < 16; ++z) {
                for (int32_t y = 0; y < 128; ++y) {
                    // Mixing in the tile before the multiplication makes the digest depend on the
                    // order of tiles, so the same number of carved tiles in other places gives
                    // another value. The unsigned product simply wraps.
                    digest = (digest ^ chunk.getTile(ChunkTilePos(x, y, z))) * 1099511628211ull;
                }
            }
        }
        return std::make_pair(digest, count(0, 1, 120));
    };
    const auto first = carve(11u);
    // Shows that the tunnel did carve something; otherwise two untouched chunks would compare
    // equal below.
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(carve(11u), first);
}
