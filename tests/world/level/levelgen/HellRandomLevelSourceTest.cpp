/*
 * Generates nether chunks and checks their shape, their repeatability and the mobs they offer. The
 * first two tests build a pair of worlds from one seed and compare the terrain records of equal
 * positions, once across threads and once after unequal earlier work. The last test goes through
 * the world's chunk cache to the generator itself and asks it for the mobs at a position.
 */
#include "world/level/levelgen/HellRandomLevelSource.h"

#include "support/GeneratedWorld.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

constexpr uint32_t kSeed = 4242;
constexpr TileID kBedrock = 7;
constexpr TileID kFlowingLava = 10;
constexpr TileID kNetherrack = 87;
constexpr TileID kSoulSand = 88;

TEST(HellRandomLevelSourceTest, BedrockAboveAndBelowALavaSeaAndTheSameTerrainOnEveryThread) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite, 1);
    GeneratedWorld again(kSeed, GeneratorType::Infinite, 1);
    int32_t seaLava = 0;
    int32_t highLava = 0;
    int32_t soulSand = 0;
    // Samples twelve chunks, cx at 0, 3, 6, 9 and cz at 0, 4, 8, so that the checks cover more
    // than one stretch of terrain.
    for (int32_t cx = 0; cx < 12; cx += 3) {
        for (int32_t cz = 0; cz < 12; cz += 4) {
            const ChunkPos pos(cx, cz);
            const LevelChunk& chunk = world.load(pos);
            std::string other;
            // The join follows at once, so the two loads never overlap. What is compared is
            // generation on a fresh thread with generation on this one, not parallel loading.
            std::thread worker([&] { other = GeneratedWorld::terrain(again.load(pos)); });
            worker.join();
            EXPECT_EQ(GeneratedWorld::terrain(chunk), other);
            for (int32_t x = 0; x < 16; ++x) {
                for (int32_t z = 0; z < 16; ++z) {
                    EXPECT_EQ(&chunk.getBiome(x, z), Biome::hell);
                    EXPECT_EQ(chunk.getTile(ChunkTilePos(x, 0, z)), kBedrock);
                    EXPECT_EQ(chunk.getTile(ChunkTilePos(x, 127, z)), kBedrock);
                    // Leaves out y 0 to 4 and 123 to 127, where bedrock may be mixed with other
                    // tiles. Only the outermost layers, 0 and 127, must be solid.
                    for (int32_t y = 5; y < 123; ++y) {
                        const TileID id = chunk.getTile(ChunkTilePos(x, y, z));
                        EXPECT_NE(id, kBedrock) << "bedrock only in the five layers at each end";
                        if (id == kFlowingLava) {
                            (y <= 31 ? seaLava : highLava) += 1;
                            EXPECT_LE(y, 63) << "lava above the sea only as a shore's top";
                        }
                        if (id == kSoulSand) {
                            ++soulSand;
                        }
                    }
                }
            }
        }
    }
    // Without these totals the lava checks above would also pass on terrain that holds no lava at
    // all.
    EXPECT_GT(seaLava, 0);
    EXPECT_GT(soulSand, 0);
    (void)highLava;
}

TEST(HellRandomLevelSourceTest, DecorationFollowsItsReseedsWhateverTheThreadDidBefore) {
    GeneratedWorld first(kSeed, GeneratorType::Infinite, 1);
    GeneratedWorld second(kSeed, GeneratorType::Infinite, 1);
    // The second source's generator has done other work before.
    second.load(ChunkPos(40, 40));
    // Both worlds decorate the same chunks in the same order, so the extra load before is the one
    // difference between them.
    for (const ChunkPos pos : {ChunkPos(1, 1), ChunkPos(5, -2)}) {
        ASSERT_TRUE(first.decorate(pos));
        ASSERT_TRUE(second.decorate(pos));
        EXPECT_EQ(GeneratedWorld::terrain(first.load(pos)), GeneratedWorld::terrain(second.load(pos)));
        EXPECT_EQ(first.load(pos).getState(), ChunkState::PostProcessed);
        EXPECT_EQ(first.load(pos).terrainAge, LevelChunk::kAgeClean);
    }
}

TEST(HellRandomLevelSourceTest, OnlyMonstersSpawnAndOnlyInFortresses) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite, 1);
    // The cast is unchecked. It relies on a world made with these arguments having the nether
    // generator as the parent of its cache.
    auto& nether = static_cast<HellRandomLevelSource&>(*world.cache->parent);
    // Loads the chunk that holds (3, 40, 3) before the region is asked about that position.
    world.load(ChunkPos(0, 0));
    TileSource region(world.level, world.dimension, *world.cache, false, true);
    EXPECT_TRUE(nether.getMobsAt(region, kMobCategoryCreature, TilePos(3, 40, 3)).empty());
    EXPECT_TRUE(nether.getMobsAt(region, kMobCategoryMonster, TilePos(3, 40, 3)).empty())
        << "no fortress holds the position";
    // The monster list is read straight from the fortress feature, since the position asked about
    // lies in no fortress and gives an empty list.
    ASSERT_EQ(nether.fortresses.fortressMobs.size(), 4u);
    EXPECT_EQ(nether.fortresses.fortressMobs[0].type, 0xB2B);
    EXPECT_EQ(nether.fortresses.fortressMobs[0].maxCount, 3);
}

} // namespace
