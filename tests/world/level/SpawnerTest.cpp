/*
 * Runs the mob spawner in small artificial worlds and checks its caps, its random draws, where
 * packs land, which mobs are removed and how a new chunk is populated. The counts are kept in two
 * halves, the one for `true` offset by kGroupCount, and isSpawnAllowed weighs a draw from the
 * level's random against them. tick works around one player and both places and removes mobs;
 * spawnForChunk works on one chunk with a random of its own. Reseeding before each run keeps the
 * results repeatable.
 */
#include "world/level/Spawner.h"

#include "support/ChunkNeighborhood.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr EntityType kMonster = 0xB21; // a creeper
constexpr EntityType kAnimal = 0x1710;

// A solid floor that always offers the same spawn entry.
class SpawnFloorTile : public Tile {
public:
    SpawnFloorTile(int id, const MobSpawnerData& entry) : Tile(id, *Material::stone), entry(entry) {}
    const MobSpawnerData* getMobToSpawn(TileSource&, const TilePos&) const override { return &entry; }
    MobSpawnerData entry;
};

// A world of 9 x 9 chunks whose spawner may place monsters, with a player
// standing at (8, 64, 8) in it; the test mobs are the only kinds made.
class SpawnerTest : public testing::Test {
protected:
    // The player is built from world.level, so `world` has to stay declared before `player`.
    SpawnerTest() : world({.radius = 4}), player(world.level, "p", 1) {
        world.level.getSpawner().allowMonsters = true;
        player.region = world.region.get();
        player.setPos(Vec3(8.0f, 64.0f, 8.0f));
        for (EntityType type : {kMonster, kAnimal}) {
            // Makers are registered under the low byte of the type, 0x21 and 0x10 here. The lambda
            // copies `type`, since the loop variable is gone by the time the maker runs. The
            // registration outlasts the fixture unless the destructor clears it.
            EntityFactory::setTestMaker(type & 0xFF,
                                        [type](TileSource& r) { return std::make_unique<TestMob>(r, type); });
        }
    }
    ~SpawnerTest() override { EntityFactory::clearTestMakers(); }

    Spawner& spawner() { return world.level.getSpawner(); }

    // The cast relies on the makers above and on the tests adding only TestMob. The player isn't
    // among the results because it is never added to a chunk.
    std::vector<TestMob*> mobs() {
        std::vector<TestMob*> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                out.push_back(static_cast<TestMob*>(entity.get()));
            }
        }
        return out;
    }

    ChunkNeighborhood world;
    TestPlayer player;
};

} // namespace

TEST_F(SpawnerTest, TheCapsScaleByTheFortyEightCountedChunks) {
    EXPECT_EQ(Spawner::kCountOffsets.size(), 48u);
    EXPECT_EQ(spawner().getEffectiveCap(Spawner::kAnimals, true), 3);
    EXPECT_EQ(spawner().getEffectiveCap(Spawner::kMonsters, true), 6);
    EXPECT_EQ(spawner().getEffectiveCap(Spawner::kMonsters, false), 9);
    // A cap of 0 in both halves keeps these groups from being spawned at all.
    for (Spawner::SpawnGroup group : {Spawner::kWaterAnimals, Spawner::kVillagers, Spawner::kAmbient}) {
        EXPECT_EQ(spawner().getEffectiveCap(group, true), 0);
        EXPECT_EQ(spawner().getEffectiveCap(group, false), 0);
    }
    EXPECT_EQ(spawner().getEffectiveCap(Spawner::kAnimals, false), 0);
}

// The draw is taken modulo the cap of 6 and must exceed the count. With 0 counted, 1 to 5 pass,
// which is 5 in 6; with 4 counted only 5 does; from 5 on nothing can.
TEST_F(SpawnerTest, ATryPassesWithChanceCapMinusOneMinusCountOverCap) {
    const MobSpawnerData monster{1, kMonster, 1, 1};
    world.level.random.setSeed(11);
    for (int32_t count = 0; count <= 6; ++count) {
        SCOPED_TRACE(count);
        // Writes the count straight into the `true` half, the one isSpawnAllowed(monster, true)
        // reads.
        spawner().counts[Spawner::kMonsters + Spawner::kGroupCount] = count;
        int32_t passed = 0;
        for (int i = 0; i < 60; ++i) {
            // A copy of the generator shows the next draw without using it up, so the real call
            // below draws the same number.
            Random predicted = world.level.random;
            const bool expected = count < 6 && static_cast<int32_t>(predicted._genRandInt32() % 6u) > count;
            const bool allowed = spawner().isSpawnAllowed(monster, true);
            EXPECT_EQ(allowed, expected);
            passed += allowed ? 1 : 0;
        }
        if (count >= 5) {
            EXPECT_EQ(passed, 0);
        }
    }
    // Not a mob: always, without a draw. No group or a zero cap: never.
    const Random before = world.level.random;
    EXPECT_TRUE(spawner().isSpawnAllowed({1, 0x41, 1, 1}, true));
    Random after = world.level.random;
    // Equal next numbers mean that the call in between drew nothing.
    EXPECT_EQ(Random(before)._genRandInt32(), after._genRandInt32());
    EXPECT_FALSE(spawner().isSpawnAllowed({1, kEntityTypePlayer, 1, 1}, true));
    EXPECT_FALSE(spawner().isSpawnAllowed({1, 0x2711, 1, 1}, true));
}

TEST_F(SpawnerTest, SpawnPositionsLieTwentyFourToFiftyFourTilesAway) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        world.level.random.setSeed(seed);
        const TilePos pos = spawner().getSpawnPosition(player, 24.0f, 54.0f);
        // Measures to the centre of the tile. Rounding to a tile moves the point by at most 0.5 on
        // each axis, 0.71 along the diagonal, which the margin of 0.75 covers.
        const float dx = static_cast<float>(pos.x) + 0.5f - player.getPos().x;
        const float dz = static_cast<float>(pos.z) + 0.5f - player.getPos().z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        EXPECT_GE(distance, 24.0f - 0.75f) << seed;
        EXPECT_LE(distance, 54.0f + 0.75f) << seed;
    }
}

TEST_F(SpawnerTest, PacksComeOnTheSurfaceAndOnTheCaveFloorsBelowAndStopAtTheCap) {
    ScopedTile<SpawnFloorTile> floor(ScopedTileSlot::spareId(), MobSpawnerData{1, kMonster, 1, 1});
    const FullTile ground(static_cast<TileID>(floor->id), 0);
    // The surface at 63 over rock down to 46, a cave from 41 to 45 on a
    // floor at 40.
    world.fill({-64, 63, -64}, {79, 63, 79}, ground);
    world.fill({-64, 46, -64}, {79, 62, 79}, FullTile(Tile::stone->id, 0));
    world.fill({-64, 40, -64}, {79, 40, 79}, ground);

    for (uint32_t seed = 0; seed < 300; ++seed) {
        world.level.random.setSeed(seed);
        spawner().tick(player);
    }
    int32_t surface = 0;
    int32_t cave = 0;
    for (TestMob* mob : mobs()) {
        const Vec3& at = mob->getPos();
        const float distance = std::hypot(at.x - 8.0f, at.z - 8.0f);
        // Members may stand a little off the place chosen for their pack, hence the slack of 4.
        EXPECT_GE(distance, 24.0f - 4.0f);
        EXPECT_LE(distance, 54.0f + 4.0f);
        EXPECT_EQ(mob->finalized, 1);
        // Mobs stand one above their floor: 64 on the surface at 63, 41 on the cave floor at 40.
        if (at.y == 64.0f) {
            ++surface;
            EXPECT_TRUE(mob->spawnedOnSurface);
        } else {
            EXPECT_EQ(at.y, 41.0f);
            ++cave;
            EXPECT_FALSE(mob->spawnedOnSurface);
        }
    }
    EXPECT_GT(surface, 0);
    EXPECT_GT(cave, 0);
    // No pack starts once the counted chunks hold 5 of a half; one pack
    // places at most 5.
    spawner().countMobs(player);
    // The cap here is 6, so a pack can still start at a count of 4, and its 5 members bring the
    // total to 9.
    EXPECT_LE(spawner().counts[Spawner::kMonsters + Spawner::kGroupCount], 4 + 5);
    EXPECT_LE(spawner().counts[Spawner::kMonsters], 8 + 5);
    // Shows that the 300 ticks really reached the stop, so the limits above were put to use.
    EXPECT_GE(spawner().counts[Spawner::kMonsters + Spawner::kGroupCount], 5);
}

TEST_F(SpawnerTest, AFarMobThatMayDespawnIsRemoved) {
    for (int32_t cx = -4; cx <= 4; ++cx) {
        for (int32_t cz = -4; cz <= 4; ++cz) {
            for (bool despawns : {true, false}) {
                // One mob of either sort at the centre of each of the 81 chunks, from the player's
                // own chunk out to 64 tiles away along an axis.
                auto mob =
                    TestMob::make(*world.region, Vec3(cx * 16.0f + 8.0f, 64.0f, cz * 16.0f + 8.0f), kAnimal);
                mob->despawns = despawns;
                ASSERT_TRUE(world.level.addEntity(std::move(mob)));
            }
        }
    }
    for (uint32_t seed = 0; seed < 100; ++seed) {
        world.level.random.setSeed(seed);
        spawner().tick(player);
    }
    int32_t despawning = 0;
    int32_t staying = 0;
    for (TestMob* mob : mobs()) {
        (mob->despawns ? despawning : staying) += 1;
    }
    // A single staying mob lost would break this, while for the others it is enough that some are
    // gone.
    EXPECT_EQ(staying, 81);
    EXPECT_LT(despawning, 81);
}

TEST_F(SpawnerTest, PopulationStaysInTheChunkAndMakesBabiesAboutHalfTheTime) {
    ChunkNeighborhood populated;
    const MobSpawnerData herd{1, kAnimal, 4, 4};
    // The biome is shared beyond this test, so its list is put back right after the spawning,
    // before an ASSERT can leave the function.
    std::vector<MobSpawnerData> saved = Biome::plains->creatures;
    Biome::plains->creatures = {herd};
    LevelChunk& chunk = populated.chunk(0, 0);
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            chunk.setBiome(*Biome::plains, x, z);
        }
    }
    // Only this chunk gets ground, while the checks go through the chunks around it too, so a mob
    // placed across the border would be noticed.
    populated.fill({0, 63, 0}, {15, 63, 15}, FullTile(Tile::stone->id, 0));
    // Water on the west half: no animal there; tries jitter on.
    populated.fill({0, 64, 0}, {7, 64, 15}, FullTile(Tile::stillWater->id, 0));

    for (uint32_t seed = 0; seed < 400; ++seed) {
        Random random(seed);
        populated.level.getSpawner().spawnForChunk(*populated.region, 0, 0, random);
    }
    Biome::plains->creatures = saved;

    int32_t animals = 0;
    int32_t babies = 0;
    for (const auto& [pos, held] : populated.chunks.chunks) {
        for (const std::unique_ptr<Entity>& entity : held->entities) {
            const Vec3& at = entity->getPos();
            EXPECT_EQ(pos, ChunkPos(0, 0)) << at.x << "," << at.z;
            // The water ends at x = 7, so dry ground begins at 8.
            EXPECT_GE(at.x, 8.0f);
            EXPECT_EQ(at.y, 64.0f);
            ++animals;
            babies += static_cast<TestMob*>(entity.get())->isBaby() ? 1 : 0;
        }
    }
    // Keeps the share below from being taken over too few animals, or over none. At 40, chance
    // alone spreads it by about 0.08, so 0.15 is roughly two such steps.
    ASSERT_GT(animals, 40);
    EXPECT_NEAR(static_cast<float>(babies) / static_cast<float>(animals), 0.5f, 0.15f);
}
