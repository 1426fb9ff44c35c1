/*
 * Tests falling tiles in three stages: what an anvil does to a mob below it and to itself, how a
 * landed tile turns back into a block, and what survives a save. Damage and wear are checked by
 * passing a fall distance straight to causeFallDamage, with no real fall, while landing is checked
 * by ticking an entity that the level owns. The anvil tests share a fixture with a mob; the others
 * build their own level.
 */
#include "world/entity/item/FallingTile.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr TileID kAnvil = 145;
// Initialised before main runs, so it uses a literal id; reading Tile::stone here would depend on
// that pointer being set already.
const FullTile kStone(1, 0);

// A stone floor at y 63, with a mob standing on it at (8.5, 64, 8.5).
class AnvilDrop : public ::testing::Test {
protected:
    void SetUp() override {
        world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
        world.recalcHeightmaps();
        auto made = TestMob::make(*world.region, Vec3(8.5f, 64.0f, 8.5f));
        // Taken before the move, since the level owns the mob from then on.
        mob = made.get();
        ASSERT_TRUE(world.level.addEntity(std::move(made)));
    }
    // SetUp does not seed; this undoes the seeding done by the wear test's loop.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // An anvil of `data` whose box stands on the mob.
    std::unique_ptr<FallingTile> anvilAt(uint8_t data) {
        return std::make_unique<FallingTile>(*world.region, 8.5f, 64.5f, 8.5f, FullTile(kAnvil, data), false);
    }

    ChunkNeighborhood world;
    TestMob* mob = nullptr;
};

// The damage is 2 per block after the first: a fall of 10 gives b = 9 and 18 damage. A fall of 40
// would give 78 and is cut to 40. The mob keeps the latest hit, and a cause of -1 means it has not
// been hit.
TEST_F(AnvilDrop, HurtsTheMobsUnderItByTheBlocksFallen) {
    auto anvil = anvilAt(0);
    ASSERT_TRUE(anvil->hurtEntities);
    anvil->causeFallDamage(1.0f); // b = 0
    EXPECT_EQ(mob->hurtCause, -1);
    anvil->causeFallDamage(10.0f); // b = 9
    EXPECT_EQ(mob->hurtCause, EntityDamageSource::kCauseAnvil);
    EXPECT_EQ(mob->hurtDamage, 18);
    anvil->causeFallDamage(40.0f); // capped
    EXPECT_EQ(mob->hurtDamage, 40);

    // Sand hurts nobody.
    FallingTile sand(*world.region, 8.5f, 64.5f, 8.5f, FullTile(12, 0), false);
    EXPECT_FALSE(sand.hurtEntities);
}

TEST_F(AnvilDrop, WearsAStepOrBreaksWithTheDrawnChance) {
    // A chance of b * 0.05 + 0.05: certain at b = 19.
    auto fresh = anvilAt(1);
    // The anvil's low two data bits hold the facing and the next two the wear, so one step adds 4:
    // data 1 becomes 5.
    fresh->causeFallDamage(20.0f);
    EXPECT_EQ(fresh->getFullTile(), FullTile(kAnvil, 5)); // wear 1, facing 1 kept
    EXPECT_FALSE(fresh->broken);

    // Wear 2 is the last step. Another one sets the broken flag and leaves the data at 10 instead
    // of running past the wear bits.
    auto worn = anvilAt(8 | 2);
    worn->causeFallDamage(20.0f);
    EXPECT_TRUE(worn->broken);
    EXPECT_EQ(worn->getFullTile(), FullTile(kAnvil, 10));

    // Across many seeds a ten-block fall wears about half of them.
    int wore = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        // Reseeding before each anvil is made ties every draw to its seed, so the count repeats
        // from run to run. With b = 9 the chance is 0.5, about 200 of 400; the bounds lie four
        // standard deviations (10 each) away.
        EntityRandom::seedForTests(seed);
        auto anvil = anvilAt(0);
        anvil->causeFallDamage(10.0f);
        wore += anvil->getFullTile().data != 0 ? 1 : 0;
    }
    EXPECT_GT(wore, 160);
    EXPECT_LT(wore, 240);
}

TEST_F(AnvilDrop, ABrokenAnvilIsNeitherPlacedNorDropped) {
    auto made = anvilAt(8);
    FallingTile& anvil = *made;
    anvil.broken = true;
    ASSERT_TRUE(world.level.addEntity(std::move(made)));
    // The entity is ticked directly and the level is not, so the reference can still be read after
    // removal. The bound of 5 keeps a failure from looping forever.
    for (int i = 0; i < 5 && !anvil.removed; ++i) {
        anvil.tick();
    }
    EXPECT_TRUE(anvil.removed);
    EXPECT_EQ(world.region->getTile(8, 64, 8), 0);
    EXPECT_TRUE(world.region->getEntitiesOfType(0x40, AABB(0, 60, 0, 16, 70, 16)).empty());
}

TEST(FallingTileTest, StaysThreeTicksOnceItHasPlacedItsTile) {
    ChunkNeighborhood world;
    world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
    auto made = std::make_unique<FallingTile>(*world.region, 8.5f, 64.5f, 8.5f, FullTile(12, 1), false);
    FallingTile& sand = *made;
    ASSERT_TRUE(world.level.addEntity(std::move(made)));
    // The first tick already puts the block into the cell while the entity lingers in state 1. Two
    // more ticks leave it there and the next one removes it.
    sand.tick();
    ASSERT_EQ(sand.state, 1);
    EXPECT_EQ(world.region->getTileAndData({8, 64, 8}), FullTile(12, 1));
    sand.tick();
    sand.tick();
    EXPECT_FALSE(sand.removed);
    sand.tick();
    EXPECT_TRUE(sand.removed);
}

TEST(FallingTileTest, SavedInMidAirItKeepsItsTileAndTime) {
    ChunkNeighborhood world;
    FallingTile gravel(*world.region, 8.5f, 90.5f, 8.5f, FullTile(13, 0), false);
    gravel.time = 37;
    FallingTile anvil(*world.region, 8.5f, 90.5f, 8.5f, FullTile(kAnvil, 6), false);
    // Neither entity is ticked, so time stays as set. Data 6 is wear 1 with facing 2, which shows
    // that both parts come through.
    for (FallingTile* saved : {&gravel, &anvil}) {
        CompoundTag tag;
        saved->addAdditionalSaveData(tag);
        FallingTile loaded(*world.region);
        loaded.readAdditionalSaveData(tag);
        EXPECT_EQ(loaded.getFullTile(), saved->getFullTile());
        EXPECT_EQ(loaded.time, saved->time);
    }
    // Nothing saved: air.
    FallingTile empty(*world.region);
    empty.readAdditionalSaveData(CompoundTag());
    EXPECT_EQ(empty.getFullTile(), FullTile::AIR);
}

} // namespace
