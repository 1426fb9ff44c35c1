/*
 * Exercises experience orbs by hand in a small flat level: how an amount is split, which icon a
 * value gets, pickup, the pull towards a player, damage, and saving. The fixture seeds the entity
 * random numbers, records sounds through a listener and gives the level one player. Apart from the
 * split test, which reads back what spawnOrbs put into the chunks, the orbs are locals that are
 * not added to the level, so they move or get absorbed when a test calls tick or playerTouch.
 */
#include "world/entity/item/ExperienceOrb.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A host level with a stone floor at y 63 under chunks -1..1 and a player
// of the level standing on it at (8.5, 64, 8.5).
class ExperienceOrbTest : public testing::Test {
protected:
    void SetUp() override {
        EntityRandom::seedForTests(72);
        world.level.addListener(effects);
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        auto made = TestPlayer::make(world.level, "bruno", 7);
        // The position has to be set before the move hands the player over; afterwards the fixture
        // keeps just a raw pointer to an object it does not own.
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    // Seeding reaches beyond this fixture, so it is switched off again to keep later tests off the
    // fixed sequence.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // The values of the orbs lying in chunks -1..1, largest first.
    std::vector<int32_t> orbValues() {
        std::vector<int32_t> values;
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                for (const std::unique_ptr<Entity>& entity : world.chunk(x, z).entities) {
                    // The type id is compared first because the static_cast below has no check of
                    // its own.
                    if (entity->getEntityTypeId() == ExperienceOrb::kType) {
                        values.push_back(static_cast<ExperienceOrb&>(*entity).getValue());
                    }
                }
            }
        }
        // Sorting through reverse iterators gives descending order, so the comparison does not
        // depend on the order of the chunks' entity lists.
        std::sort(values.rbegin(), values.rend());
        return values;
    }
    Vec3 head() const { return Vec3(player->pos.x, player->pos.y + player->getHeadHeight(), player->pos.z); }

    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    TestPlayer* player = nullptr;
};

} // namespace

// Splitting is greedy: the largest size that still fits is taken each time. For 1000 that is 617
// (383 left), 307 (76 left), 73 (3 left) and 3. A size can repeat, as 5000 shows with 2477 twice,
// leaving 46 for 37, 7, 1 and 1. Zero and negative amounts give no orbs.
TEST_F(ExperienceOrbTest, AnAmountSplitsIntoOrbsOfTheFixedSizes) {
    struct Case {
        int32_t amount;
        std::vector<int32_t> orbs;
    };
    for (const Case& c :
         {Case{10, {7, 3}}, Case{1000, {617, 307, 73, 3}}, Case{2, {1, 1}}, Case{100, {73, 17, 7, 3}},
          Case{6, {3, 3}}, Case{5000, {2477, 2477, 37, 7, 1, 1}}, Case{0, {}}, Case{-4, {}}}) {
        SCOPED_TRACE(c.amount);
        // Orbs of the previous case would otherwise be counted with this one's.
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                world.chunk(x, z).entities.clear();
            }
        }
        ExperienceOrb::spawnOrbs(*world.region, Vec3(4.5f, 64.5f, 4.5f), c.amount);
        EXPECT_EQ(orbValues(), c.orbs);
    }

    // Radius 0 leaves chunk (0, 0), which is where (4.5, 4.5) lies, so looking into that one chunk
    // is enough.
    ChunkNeighborhood client({.radius = 0, .clientLevel = true});
    ExperienceOrb::spawnOrbs(*client.region, Vec3(4.5f, 64.5f, 4.5f), 10);
    EXPECT_TRUE(client.chunk(0, 0).entities.empty()) << "a client makes no orbs";
}

// The icon is the index of the largest fixed size the value reaches. Pairs such as 36 and 37, or
// 2476 and 2477, stand on both sides of a step, and 9999 shows that the index stops at 10.
TEST_F(ExperienceOrbTest, TheIconFollowsTheOrbSize) {
    for (const auto& [value, icon] : std::vector<std::pair<int32_t, int32_t>>{{1, 0},
                                                                              {2, 0},
                                                                              {3, 1},
                                                                              {7, 2},
                                                                              {17, 3},
                                                                              {36, 3},
                                                                              {37, 4},
                                                                              {149, 6},
                                                                              {2476, 9},
                                                                              {2477, 10},
                                                                              {9999, 10}}) {
        ExperienceOrb orb(*world.region, Vec3(4.5f, 64.5f, 4.5f), value, nullptr);
        EXPECT_EQ(orb.getIcon(), icon) << value;
    }
}

TEST_F(ExperienceOrbTest, APlayerAbsorbsOneOrbAtATimeThroughItsPickupDelay) {
    ExperienceOrb first(*world.region, player->pos, 7, nullptr);
    ExperienceOrb second(*world.region, player->pos, 3, nullptr);
    const int32_t before = player->score;

    // An accepted touch does three things at once: it removes the orb, adds its value to the score
    // and starts the player's delay. While that delay is above zero, another orb's touch changes
    // nothing.
    first.playerTouch(*player);
    EXPECT_TRUE(first.removed);
    EXPECT_EQ(player->takeXpDelay, 2);
    EXPECT_EQ(player->score, before + 7);
    second.playerTouch(*player);
    EXPECT_FALSE(second.removed) << "the delay holds it off";

    player->takeXpDelay = 0; // the player's own ticks count it down
    second.playerTouch(*player);
    EXPECT_TRUE(second.removed);
    EXPECT_EQ(player->score, before + 10);
    const std::vector<std::string> names = effects.soundNames();
    // Three touches but two sounds: the refused one stays silent.
    EXPECT_EQ(std::count(names.begin(), names.end(), "random.orb"), 2) << "each with its own sound";
}

// The distance is measured from the head, not the feet, hence the positions built on head(). At
// distance 0 there is no direction to pull in, and scaling by the distance would divide by zero;
// the isfinite checks would catch the resulting NaN or infinity.
TEST_F(ExperienceOrbTest, OrbsArePulledOnlyWithinEightTilesOfThePlayersHead) {
    struct Case {
        float distance;
        bool pulled;
    };
    for (const Case& c : {Case{10.0f, false}, Case{7.9f, true}, Case{2.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.distance);
        ExperienceOrb orb(*world.region);
        orb.setPos(head() + Vec3(c.distance, 0.0f, 0.0f));
        // An orb looks for a player at intervals, so a fresh tick count could let the single tick
        // below pass without a search.
        orb.tickCount = 500; // past the search interval
        orb.tick();
        EXPECT_TRUE(std::isfinite(orb.motion.x) && std::isfinite(orb.motion.y) && std::isfinite(orb.pos.x));
        if (c.pulled) {
            EXPECT_EQ(orb.followedPlayer, player->uniqueId);
            // The orb sits on the +x side of the head, so a pull shows up as negative x motion.
            EXPECT_LT(orb.motion.x, 0.0f) << "toward the player";
        } else {
            EXPECT_EQ(orb.motion.x, 0.0f);
        }
    }
    ExperienceOrb nearer(*world.region);
    ExperienceOrb farther(*world.region);
    nearer.setPos(head() + Vec3(2.0f, 0.0f, 0.0f));
    farther.setPos(head() + Vec3(6.0f, 0.0f, 0.0f));
    nearer.tickCount = farther.tickCount = 500;
    nearer.tick();
    farther.tick();
    // Both motions are negative, so the stronger pull at 2 tiles is the smaller number.
    EXPECT_LT(nearer.motion.x, farther.motion.x) << "the pull grows as the orb comes closer";
}

TEST_F(ExperienceOrbTest, LavaAndDamageLeaveAnOrbAlive) {
    const TilePos at(4, 64, 4);
    world.fill(at, at, FullTile(Tile::stillLava->id, 0));
    ExperienceOrb orb(*world.region, Vec3(4.5f, 64.2f, 4.5f), 3, nullptr);
    // Starting at rest keeps the constructor's own motion from carrying the orb out of the lava
    // tile.
    orb.motion = Vec3();
    EXPECT_FALSE(orb.hurt(EntityDamageSource(EntityDamageSource::kCauseAttack), 100));
    orb.burn(100);
    for (int32_t i = 0; i < 40; ++i) {
        orb.tick();
    }
    EXPECT_FALSE(orb.removed);
    EXPECT_EQ(orb.getValue(), 3);
    const std::vector<std::string> names = effects.soundNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "random.fizz");
}

TEST_F(ExperienceOrbTest, AgeAndValueAreSavedAndTheOrbDespawnsAt6000) {
    ExperienceOrb orb(*world.region, Vec3(4.5f, 64.2f, 4.5f), 17, nullptr);
    orb.age = 5999;
    CompoundTag tag;
    orb.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getShort("Age"), 5999);
    EXPECT_EQ(tag.getInt("experience value"), 17);

    ExperienceOrb loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.getValue(), 17);
    EXPECT_EQ(loaded.followedPlayer, -1);
    // About 17 tiles from the player, well outside the pull. The single tick then takes the age
    // from 5999 to 6000, which is the limit.
    loaded.setPos(Vec3(20.5f, 64.0f, 20.5f));
    loaded.tick();
    EXPECT_TRUE(loaded.removed);
}
