/*
 * Tests the carving of overworld caves on a single chunk of solid stone. Most tests carve one room
 * from a fixed seed and then count tiles, so the result shows what was carved, flooded with lava
 * or left alone. The last two follow the random generator instead: how many numbers a distant
 * tunnel takes, and in which state a whole apply leaves it.
 */
#include "world/level/levelgen/LargeCaveFeature.h"

#include "support/ChunkNeighborhood.h"
#include "support/DrawCount.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kStillWater = 9;
constexpr TileID kStillLava = 11;
constexpr TileID kSand = 12;
constexpr TileID kSandstone = 24;

class LargeCaveFeatureTest : public testing::Test {
protected:
    LargeCaveFeatureTest() : world({.radius = 0, .state = ChunkState::Generated}), chunk(world.chunk(0, 0)) {
        // Stone fills y 1 to 120 only. Layer 0 and the layers above 120 stay as the world made
        // them, so counts of carved air have to keep within 1 to 120.
        world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kStone, 0));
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
    // A room (one step) of the thickness that `seed` draws, centred at (8,
    // y, 8).
    void room(float y, uint32_t seed = 3u) {
        // A new generator for each call makes the same y and seed carve the same room again, which
        // the sand test depends on.
        Random random(seed);
        caves.addRoom(random, chunk, 8.0f, y, 8.0f);
    }

    // Must stay declared before the chunk reference, which the constructor takes from it.
    ChunkNeighborhood world;
    LevelChunk& chunk;
    LargeCaveFeature caves;
};

TEST_F(LargeCaveFeatureTest, RoomsDeepDownFillWithLavaUpToTen) {
    room(10.0f);
    EXPECT_GT(count(kStillLava), 0);
    // The border lies between 10 and 11: carved tiles up to 10 hold lava, those from 11 on hold
    // air.
    EXPECT_EQ(count(kStillLava, 11, 127), 0);
    EXPECT_EQ(count(0, 1, 10), 0) << "nothing below 11 is left as air";
    EXPECT_GT(count(0, 11, 120), 0);
    EXPECT_FALSE(chunk.pendingLight.empty()) << "the lava's light is queued";
}

TEST_F(LargeCaveFeatureTest, WaterInTheWidenedBoxStopsTheStep) {
    // A layer of water through the room: its box's edge columns meet it.
    world.fill({0, 40, 0}, {15, 40, 15}, FullTile(kStillWater, 0));
    room(40.0f);
    EXPECT_EQ(count(0, 1, 120), 0) << "nothing carved";
    EXPECT_EQ(chunk.getTile(ChunkTilePos(8, 40, 8)), kStillWater);
}

TEST_F(LargeCaveFeatureTest, SandOverTheCaveIsPropped) {
    // Find the room's top, then rebuild the column above it as sand.
    room(60.0f);
    int32_t top = 0;
    // Searches downwards and stops at the first air, with 0 standing for not found. This works
    // because the column is solid stone up to 120 before the room is carved.
    for (int32_t y = 120; y > 0 && top == 0; --y) {
        if (chunk.getTile(ChunkTilePos(8, y, 8)) == 0) {
            top = y;
        }
    }
    ASSERT_GT(top, 0);
    // Restores the stone so that the second room starts from the same state and reaches the same
    // top, now with three sand tiles directly above it.
    world.fill({0, 1, 0}, {15, 120, 15}, FullTile(kStone, 0));
    world.fill({8, top + 1, 8}, {8, top + 3, 8}, FullTile(kSand, 0));
    room(60.0f);
    EXPECT_EQ(chunk.getTile(ChunkTilePos(8, top, 8)), 0);
    // Only the sand touching the cave turns to sandstone; the tile above it stays sand.
    EXPECT_EQ(chunk.getTile(ChunkTilePos(8, top + 1, 8)), kSandstone);
    EXPECT_EQ(chunk.getTile(ChunkTilePos(8, top + 2, 8)), kSand);
}

TEST_F(LargeCaveFeatureTest, AFarTunnelEndsAtItsFirstStep) {
    Random random(9u);
    // Keeps the state from before the call, from which the draws are counted.
    const Random before = random;
    caves.addTunnel(random, chunk, 5000.0f, 60.0f, 5000.0f, 2.0f, 0.0f, 0.0f, 0, 0, 1.0f);
    EXPECT_EQ(count(0, 1, 120), 0);
    EXPECT_EQ(drawsBetween(before, random), 1) << "the tunnel's own generator takes its seed, nothing more";
}

TEST_F(LargeCaveFeatureTest, ApplyVisitsEveryChunkWithinEightWithItsOwnSeed) {
    // One visit's draws decide its caves alone: a visit of chunk (x, z)
    // after the apply equals a fresh generator of its seed.
    BiomeSource biomes(777u, 1);
    Random random;
    caves.apply(world.chunks, chunk, biomes, random);
    uint32_t t = 0;
    uint32_t u = 0;
    Random factors;
    LargeFeature::factorsFor(factors, 777u, t, u);
    // Chunk (8, 8) is the last one visited around chunk (0, 0). Each visit seeds the generator
    // anew, so the state after the apply can be reached from this seed alone.
    Random last(LargeFeature::visitSeed(777u, t, u, 8, 8));
    Random probe = last;
    const int32_t lastDraws = drawsBetween(probe, random);
    EXPECT_GE(lastDraws, 4) << "the apply ends as the visit of (8, 8) left it";
    // The seed is x * t + z * u, combined with the level seed by exclusive or. The sum is
    // unsigned, so -3 wraps.
    EXPECT_EQ(LargeFeature::visitSeed(777u, t, u, -3, 5), (static_cast<uint32_t>(-3) * t + 5u * u) ^ 777u);
    // The factors are odd.
    EXPECT_EQ(t % 2, 1u);
    EXPECT_EQ(u % 2, 1u);
}

} // namespace
