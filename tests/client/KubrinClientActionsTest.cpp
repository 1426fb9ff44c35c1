// The build actions against the pick result: the repeat guard, the touch
// miss timer, liquids, attacks and the hot bar.

#include "client/KubrinClient.h"

#include "client/Options.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "support/HudTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "support/TestEntity.h"
#include "world/level/Level.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each override only appends a label to the log and never calls the base GameMode, so no tile is
// broken or placed. The tests thus check which action the client chose, not what that action does
// to the world.
class RecordingGameMode : public GameMode {
public:
    using GameMode::GameMode;

    void startDestroyBlock(Player&, int32_t, int32_t, int32_t, int32_t) override {
        log.push_back("start destroy");
    }
    void continueDestroyBlock(Player&, int32_t, int32_t, int32_t, int32_t) override {
        log.push_back("continue destroy");
    }
    void stopDestroyBlock(Player&) override { log.push_back("stop destroy"); }
    bool startBuildBlock(Player&, int32_t, int32_t, int32_t, int32_t) override {
        log.push_back("start build");
        return true;
    }
    void continueBuildBlock(Player&, int32_t, int32_t, int32_t, int32_t) override {
        log.push_back("continue build");
    }
    void stopBuildBlock() override { log.push_back("stop build"); }
    bool useItem(Player&, ItemInstance&) override {
        log.push_back("use");
        return true;
    }
    void attack(Player&, Entity&) override { log.push_back("attack"); }
    bool interact(Player&, Entity&) override {
        log.push_back("interact");
        return true;
    }

    // Compares whole labels, so "start build" is not counted under "build". The log is never
    // cleared, which makes every count a running total for the test.
    size_t count(const std::string& what) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), what));
    }

    std::vector<std::string> log;
};

class Target : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool isPickable() const override { return true; }
};

class KubrinClientActionsTest : public HudTestEnvironment {
protected:
    // The session takes ownership of the game mode, while the fixture keeps a plain pointer to
    // read the log. That pointer is good only while the session holds this mode, so a test that
    // sets another one must not use it any more.
    void SetUp() override {
        HudTestEnvironment::SetUp();
        auto made = std::make_unique<RecordingGameMode>(client->getPacketSender(), client->getLevel(),
                                                        client->getSoundPlayer(), client->getVibration());
        // Taken before the move below, after which made is empty.
        mode = made.get();
        client->getSession()->setGameMode(std::move(made));
        world = std::make_unique<RenderChunkWorld>(1);
        world->fill(TilePos(0, 0, 0), TilePos(15, 9, 15), Tile::stone);
        // Replaces one cell of the top stone layer with water. It has to follow the stone fill,
        // which covers the same cell.
        world->fill(TilePos(4, 9, 4), TilePos(4, 9, 4), Tile::stillWater);
        player->region = world->region.get();
        give(0, 5);
        player->inventory.selectedSlot = 0;
    }
    void TearDown() override {
        // The player holds a plain pointer into the world's region, so it is cleared before the
        // world goes, and the base teardown then meets no player with a dangling region.
        player->region = nullptr;
        world.reset();
        HudTestEnvironment::TearDown();
    }
    // Puts the hit on face 1, at the middle of the tile's upper side: TilePos(6, 9, 6) gives the
    // point (6.5, 10.0, 6.5). It assigns a whole new HitResult, so a flag or face set earlier is
    // lost.
    void aimAt(const TilePos& pos) {
        client->getLevel()->hitResult =
            HitResult(pos, 1,
                      Vec3(static_cast<float>(pos.x) + 0.5f, static_cast<float>(pos.y) + 1.0f,
                           static_cast<float>(pos.z) + 0.5f));
    }
    void aimAtNothing() { client->getLevel()->hitResult = HitResult(); }

    RecordingGameMode* mode = nullptr;
    std::unique_ptr<RenderChunkWorld> world;
};

TEST_F(KubrinClientActionsTest, ItemUseRepeatsOnlyAfterTwoHundredMilliseconds) {
    aimAtNothing();
    client->startBuildAction(48, 17);
    EXPECT_EQ(mode->count("use"), 1u);
    client->startBuildAction(48, 17);
    EXPECT_EQ(mode->count("use"), 1u) << "within the repeat guard";
    // A quarter of a second on the test clock is 250 ms, just past the guard of 200 ms. The second
    // call above came with the clock unmoved and was dropped.
    now() += 0.25;
    client->startBuildAction(48, 17);
    EXPECT_EQ(mode->count("use"), 2u);
}

TEST_F(KubrinClientActionsTest, ATouchMissInSurvivalBlocksActionsForTenTicks) {
    setMode(InputMode::Touch);
    aimAtNothing();
    client->handleBuildAction(12);
    EXPECT_EQ(client->getMissTime(), 10);
    // The timer still stands at 10 here. The empty log covers every recorded label, so the tick
    // may neither start an action nor continue or stop one.
    client->_setBuildActionIntention(12);
    client->_tickBuildActions();
    EXPECT_TRUE(mode->log.empty()) << "blocked while the timer runs";
    // Cleared by hand, or the 10 left by the survival miss would still be there when the creative
    // player's miss is checked.
    client->setMissTime(0);
    player->gameType = 1;
    client->handleBuildAction(12);
    EXPECT_EQ(client->getMissTime(), 0) << "creative players are not blocked";
    player->gameType = 0;
}

TEST_F(KubrinClientActionsTest, DestroyingStartsOnStoneOnlyAndStopsAtWater) {
    aimAt(TilePos(4, 9, 4));
    client->startBuildAction(12, 10);
    EXPECT_EQ(mode->count("start destroy"), 0u) << "water is not destroyed";
    aimAt(TilePos(6, 9, 6));
    client->startBuildAction(12, 10);
    EXPECT_EQ(mode->count("start destroy"), 1u);
    EXPECT_TRUE(player->destroying);
    client->_tickBuildActions();
    EXPECT_EQ(mode->count("continue destroy"), 1u);
    aimAt(TilePos(4, 9, 4));
    client->_tickBuildActions();
    EXPECT_EQ(mode->count("stop destroy"), 1u);
    EXPECT_FALSE(player->destroying);
    // With a game pad the destruction goes on.
    setMode(InputMode::GamePad);
    // The aim is still on the water from the step before. The total staying at 1 is what shows
    // that no further stop was sent.
    client->_tickBuildActions();
    EXPECT_EQ(mode->count("stop destroy"), 1u);
}

// Looking steeply down over an edge picks the tile under the feet, flagged:
// a left click there breaks nothing, neither the stone under a creative
// player nor the flower a survival player stands in, which would go at once.
// The real game mode decides what breaks.
TEST_F(KubrinClientActionsTest, AFlaggedResultIsNoTargetForADestroy) {
    // Replaces the recording mode, so the fixture's mode pointer must not be used in this test.
    // The result is read from the tiles instead.
    client->getSession()->setGameMode(std::make_unique<GameMode>(
        client->getPacketSender(), client->getLevel(), client->getSoundPlayer(), client->getVibration()));
    world->fill(TilePos(8, 10, 8), TilePos(8, 10, 8), Tile::flower1);
    struct Case {
        const char* mode;
        int32_t gameType;
        TilePos under;
        const Tile* tile;
    };
    // Each case has its own tile, because the unflagged click at the end of a round really removes
    // it.
    for (const Case& c : {Case{"creative", 1, TilePos(6, 9, 6), Tile::stone},
                          Case{"survival", 0, TilePos(8, 10, 8), Tile::flower1}}) {
        SCOPED_TRACE(c.mode);
        player->gameType = c.gameType;
        aimAt(c.under);
        // Set after aimAt, whose new HitResult would wipe the flag and the face.
        client->getLevel()->hitResult.flag = true;
        client->getLevel()->hitResult.face = 3;
        client->startBuildAction(12, 10);
        // Holds the click for ten ticks, so a break that needs some ticks to finish would show as
        // well as one made at once.
        for (int32_t tick = 0; tick < 10; ++tick) {
            client->_tickBuildActions();
        }
        client->stopBuildAction();
        EXPECT_EQ(world->region->getTile(c.under), c.tile->id);
        EXPECT_FALSE(player->destroying);
        // The same tile unflagged breaks: the case is one a click would act on.
        client->getLevel()->hitResult.flag = false;
        client->startBuildAction(12, 10);
        client->stopBuildAction();
        EXPECT_EQ(world->region->getTile(c.under), 0) << "unflagged, the click breaks it";
    }
    player->gameType = 0;
}

TEST_F(KubrinClientActionsTest, BuildingContinuesOnATileAndStopsOffIt) {
    aimAt(TilePos(6, 9, 6));
    client->startBuildAction(48, 17);
    EXPECT_EQ(mode->count("start build"), 1u);
    client->_tickBuildActions();
    EXPECT_EQ(mode->count("continue build"), 1u);
    aimAtNothing();
    client->_tickBuildActions();
    EXPECT_EQ(mode->count("stop build"), 1u);
}

TEST_F(KubrinClientActionsTest, AttackingAnEntityIsOneShotAndKeepsTheIntentionAtEight) {
    Target target(*world->region);
    // The target lives on the test's stack while the level outlives it, so the result is replaced
    // by an empty one before the test ends.
    client->getLevel()->hitResult = HitResult(target, target.pos);
    client->startBuildAction(12, 10);
    EXPECT_EQ(mode->count("attack"), 1u);
    EXPECT_EQ(client->getBuildActionIntention(), 8);
    EXPECT_NE(target.uniqueId, -1) << "the packet names the target by a fresh id";
    client->stopBuildAction();
    EXPECT_FALSE(client->getBuildActionIntention().has_value());
    client->getLevel()->hitResult = HitResult();
}

// With nine slots, for example, one step left from slot 0 gives 8, and one step right from 8 gives
// 0 again.
TEST_F(KubrinClientActionsTest, ScrollingLeftFromTheFirstSlotWraps) {
    player->inventory.selectedSlot = 0;
    client->scrollHotbar(-1);
    EXPECT_EQ(player->inventory.selectedSlot, gui().slotCount - 1);
    client->scrollHotbar(1);
    EXPECT_EQ(player->inventory.selectedSlot, 0);
}

} // namespace
