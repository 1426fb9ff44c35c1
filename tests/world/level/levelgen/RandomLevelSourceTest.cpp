/*
 * Tests overworld generation from bare terrain to a world with a player in it. Loading a chunk
 * gives terrain in the Generated state, and decorating it adds dungeons and lakes and moves it to
 * PostProcessed, for which its neighbourhood must be free. Chunks are compared as terrain records,
 * strings that are equal when the same seed gave the same result. Tests that look for rare things
 * scan many chunks and finish by checking that they found some.
 */
#include "world/level/levelgen/RandomLevelSource.h"

#include "support/GeneratedWorld.h"
#include "support/HostLevelTest.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace BiomeId;

constexpr uint32_t kSeed = 12345;
constexpr TileID kStillWater = 9;
constexpr TileID kStillLava = 11;
constexpr TileID kIce = 79;
constexpr TileID kMobSpawner = 52;
constexpr TileID kChest = 54;

// Goes through the chunk's whole tile array, so the count covers its full height.
int32_t countTiles(const LevelChunk& chunk, TileID id) {
    int32_t count = 0;
    for (const TileID tile : chunk.tiles) {
        count += tile == id ? 1 : 0;
    }
    return count;
}

TEST(RandomLevelSourceTest, TerrainIsTheSameOnEveryThreadAndForEverySourceOfTheSeed) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    GeneratedWorld again(kSeed, GeneratorType::Infinite);
    // A neighbouring seed, to show that the records do depend on the seed.
    GeneratedWorld other(kSeed + 1, GeneratorType::Infinite);
    const std::vector<ChunkPos> positions{{0, 0}, {-7, 3}, {12, -30}};
    std::vector<std::string> here;
    for (const ChunkPos& pos : positions) {
        here.push_back(GeneratedWorld::terrain(world.load(pos)));
    }
    // Two other threads, each with its own generator data, then the same
    // source again on this thread (whose generator now continues elsewhere).
    std::vector<std::string> there(positions.size());
    std::thread first([&] { there[0] = GeneratedWorld::terrain(again.load(positions[0])); });
    // This thread and the first one load different chunks from the same source and may do so at
    // the same time, so the test also covers parallel generation.
    std::thread second([&] {
        there[1] = GeneratedWorld::terrain(again.load(positions[1]));
        there[2] = GeneratedWorld::terrain(again.load(positions[2]));
    });
    first.join();
    second.join();
    for (size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(i);
        // Fixing the length keeps two empty or cut-off records from passing as equal.
        ASSERT_EQ(here[i].size(), 83200u);
        EXPECT_EQ(here[i], there[i]);
        EXPECT_NE(here[i], GeneratedWorld::terrain(other.load(positions[i])));
    }
    // Loading the position again does not decorate it: the chunk is still in the state that
    // terrain generation left.
    EXPECT_EQ(world.load(positions[0]).getState(), ChunkState::Generated);
    EXPECT_EQ(world.load(positions[0]).terrainAge, LevelChunk::kAgeSaveNow) << "a new chunk is to be saved";
}

TEST(RandomLevelSourceTest, TheSeaFillsToY62AndCavesLeaveLavaBelowY11) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    int32_t oceanColumns = 0;
    int32_t lava = 0;
    // Takes every third chunk from -6 to 6 on both axes, 25 in all, to meet both sea and caves.
    for (int32_t cx = -6; cx <= 6; cx += 3) {
        for (int32_t cz = -6; cz <= 6; cz += 3) {
            const LevelChunk& chunk = world.load(ChunkPos(cx, cz));
            for (int32_t x = 0; x < 16; ++x) {
                for (int32_t z = 0; z < 16; ++z) {
                    // The tiles of a column lie next to each other in the array, so the tile at
                    // height y is at base + y.
                    const int32_t base = LevelChunk::tileIndex(x, 0, z);
                    for (int32_t y = 0; y < kChunkHeight; ++y) {
                        const TileID id = chunk.tiles[static_cast<size_t>(base + y)];
                        if (id == kStillLava) {
                            EXPECT_LE(y, 10) << "lava comes only from caves below 10";
                            ++lava;
                        }
                        if (id == kStillWater) {
                            EXPECT_LE(y, 62);
                        }
                    }
                    const TileID at62 = chunk.tiles[static_cast<size_t>(base + 62)];
                    // Frozen sea has ice in place of its top water tile, so both count as surface,
                    // and the tile above must be air.
                    if (at62 == kStillWater || at62 == kIce) {
                        ++oceanColumns;
                        EXPECT_EQ(chunk.tiles[static_cast<size_t>(base + 63)], 0);
                    }
                }
            }
        }
    }
    // The checks in the loop only run where water or lava turns up; these totals make sure that
    // both did.
    EXPECT_GT(oceanColumns, 0);
    EXPECT_GT(lava, 0);
}

TEST(RandomLevelSourceTest, LimitedWorldsHaveNoCavesDungeonsOrLavaLakes) {
    GeneratedWorld limited(kSeed, GeneratorType::Limited);
    GeneratedWorld infinite(kSeed, GeneratorType::Infinite);
    int32_t infiniteLava = 0;
    int32_t infiniteSpawners = 0;
    for (int32_t cx = 0; cx < 6; ++cx) {
        for (int32_t cz = 0; cz < 6; ++cz) {
            const ChunkPos pos(cx, cz);
            // Both worlds need decoration, because spawners and lava lakes are not part of the
            // bare terrain.
            ASSERT_TRUE(limited.decorate(pos));
            ASSERT_TRUE(infinite.decorate(pos));
            const LevelChunk& small = limited.load(pos);
            EXPECT_EQ(countTiles(small, kMobSpawner), 0);
            EXPECT_EQ(countTiles(small, kStillLava), 0) << "no caves reach lava, no lava lakes";
            // The infinite world of the same seed is the control. Its lava and spawners show that
            // the area is large enough for the zeros of the limited world to mean something.
            infiniteLava += countTiles(infinite.load(pos), kStillLava);
            infiniteSpawners += countTiles(infinite.load(pos), kMobSpawner);
        }
    }
    EXPECT_GT(infiniteLava, 0);
    EXPECT_GT(infiniteSpawners, 0);
}

TEST(RandomLevelSourceTest, AChunkMovesOnThroughItsStatesAndWaitsWhileItsNeighbourhoodIsBusy) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    const ChunkPos pos(2, 2);
    LevelChunk& chunk = world.load(pos);
    EXPECT_EQ(chunk.getState(), ChunkState::Generated);
    // The locks are one shared instance, so a lock taken here directly also holds back the
    // decoration done through the world.
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    if (!locks.isActive) {
        GTEST_SKIP() << "the neighbourhood lock is off on two hardware threads or fewer";
    }
    // This chunk is one away in x and two in z from (2, 2), so the two neighbourhoods overlap.
    const ChunkPos neighbour(3, 4);
    const ChunkPos handle = locks.tryLock(neighbour);
    // Getting the requested position back means that the lock was taken.
    ASSERT_EQ(handle, neighbour);
    EXPECT_FALSE(world.decorate(pos)) << "a neighbour within two chunks is being decorated";
    EXPECT_EQ(chunk.getState(), ChunkState::Generated) << "back to 2, tried again later";
    // Must come before the second attempt, which would otherwise fail like the first. The lock is
    // not tied to a scope, so nothing else here would free it.
    locks.release(handle);
    EXPECT_TRUE(world.decorate(pos));
    EXPECT_EQ(chunk.getState(), ChunkState::PostProcessed);
    EXPECT_EQ(world.load(ChunkPos(1, 1)).getState(), ChunkState::Generated) << "the neighbours are not";
}

TEST(RandomLevelSourceTest, MonsterRoomsGetTheirSpawnerAndLoot) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    int32_t spawners = 0;
    int32_t filledChests = 0;
    // Decorates 64 chunks, from -4 to 3 on both axes, as few of them hold a monster room.
    for (int32_t cx = -4; cx < 4; ++cx) {
        for (int32_t cz = -4; cz < 4; ++cz) {
            ASSERT_TRUE(world.decorate(ChunkPos(cx, cz)));
        }
    }
    // Looks through every stored chunk and not just the 64 positions, so a room whose parts ended
    // up in another chunk is checked as well.
    for (const auto& [pos, held] : world.cache->getStoredChunks()) {
        const LevelChunk& chunk = *held.chunk;
        for (const auto& [at, tileEntity] : chunk.tileEntities) {
            // The tile at the entity's position decides what the entity must be. Entities on other
            // tiles are passed over.
            const TileID id = chunk.getTile(at);
            if (id == kMobSpawner) {
                const auto* spawner = dynamic_cast<const MobSpawnerTileEntity*>(tileEntity.get());
                // Has to end the test on failure, since the next line dereferences the pointer.
                ASSERT_NE(spawner, nullptr);
                const EntityType type = spawner->spawner->getEntityId();
                // A spawner must hold one of three entity types; a failure prints the type it
                // found.
                EXPECT_TRUE(type == 0x10B22 || type == 0x30B20 || type == 0x40B23) << type;
                ++spawners;
                // The floor is cobblestone or mossy cobblestone, or a hole
                // over a cave.
                const TileID floor = chunk.getTile(ChunkTilePos(at.x, at.y - 1, at.z));
                EXPECT_TRUE(floor == 4 || floor == 48 || floor == 0) << static_cast<int>(floor);
            }
            if (id == kChest) {
                auto* chest = dynamic_cast<ChestTileEntity*>(tileEntity.get());
                ASSERT_NE(chest, nullptr);
                int32_t stacks = 0;
                for (int32_t slot = 0; slot < chest->getContainerSize(); ++slot) {
                    // Loot of ids without a registered item is stored but not shown.
                    stacks += chest->items[static_cast<size_t>(slot)] != nullptr ? 1 : 0;
                }
                // Each chest must show between one and eight stacks, whichever slots they lie in.
                EXPECT_GE(stacks, 1);
                EXPECT_LE(stacks, 8);
                filledChests += stacks > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(spawners, 0);
    EXPECT_GT(filledChests, 0);
}

} // namespace

namespace {

using OneWorkerWorldTest = HostLevelTest;

// Every chunk a player's view made ready, by position: its terrain record.
std::map<std::pair<int32_t, int32_t>, std::string> readyChunks(Level& level) {
    std::map<std::pair<int32_t, int32_t>, std::string> out;
    for (const auto& [pos, held] : level.getDimension(0)->getChunkSource().getStoredChunks()) {
        // Chunks in an earlier state are left out: they still lack their decoration, so their
        // terrain is not final.
        if (held.chunk->getState() == ChunkState::PostProcessed) {
            // Keyed by position in an ordered map, so two results are equal only if they cover the
            // same positions with the same terrain.
            out[{pos.x, pos.z}] = GeneratedWorld::terrain(*held.chunk);
        }
    }
    return out;
}

TEST_F(OneWorkerWorldTest, AWorldGeneratedTwiceFromOneSeedIsTheSame) {
    LevelSettings settings;
    settings.seed = 8675309;
    std::map<std::pair<int32_t, int32_t>, std::string> first;
    // The first round keeps its chunks, the second opens a level with the same settings and
    // compares.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        open(settings);
        Player& player = join("p", 1, Vec3(8.0f, 100.0f, 8.0f));
        // Generation runs while the level is pumped, so the chunks are read only once the player's
        // surroundings are ready.
        pumpUntil([&] { return readyAround(player); });
        std::map<std::pair<int32_t, int32_t>, std::string> chunks = readyChunks(*level);
        // Rules out a match between two empty or nearly empty maps.
        EXPECT_GE(chunks.size(), 9u);
        if (round == 0) {
            first = std::move(chunks);
        } else {
            // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the
            // records of both maps.
            EXPECT_TRUE(chunks == first);
        }
    }
}

} // namespace
