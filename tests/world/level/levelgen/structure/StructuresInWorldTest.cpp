/*
 * Generates worlds from one fixed seed and checks that a fortress and a village turn up as tiles,
 * as cached structure starts and as mobs. Both tests take the same path: scan chunk positions with
 * isFeatureChunk, decorate the first one accepted, count tiles in it, then reach through the chunk
 * cache to the generator's own structure data. The biome sources used for the scan carry the
 * world's seed, otherwise the chunk found need not be one the generator picks. Cached starts are
 * read under the feature's mutex.
 */
#include "support/GeneratedWorld.h"
#include "util/Random.h"
#include "world/entity/npc/Villager.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/biome/FixedBiomeSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/HellRandomLevelSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/levelgen/structure/NetherBridgeFeature.h"
#include "world/level/levelgen/structure/VillageFeature.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint32_t kSeed = 4242;

class FortressTest : public NetherBridgeFeature {
public:
    using NetherBridgeFeature::isFeatureChunk;
};

// Compares ids alone, so tiles of one id with different data count together. The scan covers y 0
// to 127; anything higher is not counted.
int countTiles(const LevelChunk& chunk, TileID id) {
    int n = 0;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            for (int y = 0; y < 128; ++y) {
                n += chunk.getTile(ChunkTilePos(x, y, z)) == id ? 1 : 0;
            }
        }
    }
    return n;
}

TEST(StructuresInWorldTest, AFortressStandsInTheChunkItsRegionChose) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite, 1);
    FortressTest test;
    FixedBiomeSource biomes(kSeed, 8);
    Random random;
    ChunkPos found = ChunkPos::INVALID;
    // Both loop conditions test found, so the first hit ends the inner and the outer loop.
    for (int x = 0; x < 32 && found == ChunkPos::INVALID; ++x) {
        for (int z = 0; z < 32 && found == ChunkPos::INVALID; ++z) {
            if (test.isFeatureChunk(biomes, random, ChunkPos(x, z))) {
                found = ChunkPos(x, z);
            }
        }
    }
    ASSERT_NE(found, ChunkPos::INVALID);
    ASSERT_TRUE(world.decorate(found));
    EXPECT_GT(countTiles(world.load(found), 112), 100) << "nether brick of the start crossing";

    auto& nether = static_cast<HellRandomLevelSource&>(*world.cache->parent);
    TileSource region(world.level, world.dimension, *world.cache, false, true);
    const StructureStart* start = nullptr;
    {
        const std::lock_guard<std::mutex> lock(nether.fortresses.mutex);
        for (const auto& [key, cached] : nether.fortresses.cachedStructures) {
            if (cached->chunkX == found.x && cached->chunkZ == found.z) {
                // A borrowed pointer: the cache entry keeps ownership and has to outlive the uses
                // of start below.
                start = cached.get();
            }
        }
    }
    ASSERT_NE(start, nullptr);
    const BoundingBox& deck = start->pieces[0]->boundingBox;
    // The first piece begins 2 tiles in from the chunk's corner: chunk x 3 would give 3 * 16 + 2 =
    // 50.
    EXPECT_EQ(deck.x0, found.x * 16 + 2);
    EXPECT_EQ(
        nether.getMobsAt(region, kMobCategoryMonster, TilePos(deck.x0 + 9, deck.y0 + 5, deck.z0 + 9)).size(),
        4u);
    EXPECT_TRUE(nether.getMobsAt(region, kMobCategoryCreature, TilePos(deck.x0 + 9, deck.y0 + 5, deck.z0 + 9))
                    .empty());
}

TEST(StructuresInWorldTest, AVillageWellStandsInItsChunk) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    BiomeSource biomes(kSeed, static_cast<int32_t>(GeneratorType::Infinite));
    VillageFeature test;
    Random random;
    ChunkPos found = ChunkPos::INVALID;
    for (int x = -64; x < 64 && found == ChunkPos::INVALID; ++x) {
        for (int z = -64; z < 64 && found == ChunkPos::INVALID; ++z) {
            if (test.isFeatureChunk(biomes, random, ChunkPos(x, z))) {
                found = ChunkPos(x, z);
            }
        }
    }
    ASSERT_NE(found, ChunkPos::INVALID);
    ASSERT_TRUE(world.decorate(found));
    const LevelChunk& chunk = world.load(found);
    EXPECT_GE(countTiles(chunk, 9), 40) << "the well's shaft";
    // The two ids are summed because a desert village swaps 198 for 24, and the scan may land in
    // either kind.
    EXPECT_GE(countTiles(chunk, 198) + countTiles(chunk, 24), 20) << "its rim and roads";

    auto& overworld = static_cast<RandomLevelSource&>(*world.cache->parent);
    {
        const std::lock_guard<std::mutex> lock(overworld.villages.mutex);
        ASSERT_FALSE(overworld.villages.cachedStructures.empty());
    }
    // The houses around the well bring their villagers, once.
    TileSource region(world.level, world.dimension, *world.cache, false, true);
    // Counts over the whole dimension, so villagers that decoration already spawned are included
    // in both totals.
    const auto villagers = [&] {
        int n = 0;
        for (const auto& [id, entity] : world.dimension.entitiesById) {
            n += dynamic_cast<Villager*>(entity) != nullptr ? 1 : 0;
        }
        return n;
    };
    // Covers the 3 by 3 chunks around the well. The arguments are tile coordinates of each chunk's
    // low corner, hence the factor 16.
    const auto spawnAround = [&] {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                overworld.postProcessMobsAt(region, (found.x + dx) * 16, (found.z + dz) * 16, random);
            }
        }
    };
    spawnAround();
    const int once = villagers();
    EXPECT_GE(once, 1);
    spawnAround();
    // The number of houses depends on the layout, so the second pass is compared with the first
    // and not with a fixed number.
    EXPECT_EQ(villagers(), once);
}

} // namespace
