#include "network/PlayerMoveCheck.h"

#include "support/HostLevelTest.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/item/Boat.h"
#include "world/level/LevelSettings.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Verdict = PlayerMoveCheck::Verdict;

// The flat world's ground is 4 tiles deep: a player standing on it has its
// eyes at this height.
constexpr float kStandingY = 4.0f + Player::kEyeHeight;

class PlayerMoveCheckTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        open(settings);
        player = &join("Tova", 1, Vec3(8.5f, kStandingY, 8.5f));
        pumpUntil([&] { return readyAround(*player, 24); });
    }

    // One move to `to` at `atMs`; the host's copy goes there at once, as it
    // has by the time the next move comes.
    Verdict move(const Vec3& to, int64_t atMs) {
        const Verdict verdict = check.check(*player, to, atMs);
        if (verdict == Verdict::Taken) {
            player->lerpTo(to, Vec2(), 1);
            player->interpolator.tick(*player);
        }
        return verdict;
    }
    // `count` moves of `step` each, `everyMs` apart from `startMs`; how many
    // were taken.
    int32_t walk(int32_t count, const Vec3& step, int64_t startMs, int64_t everyMs) {
        int32_t taken = 0;
        for (int32_t i = 0; i < count; ++i) {
            taken += move(player->getPos() + step, startMs + everyMs * i) == Verdict::Taken ? 1 : 0;
        }
        return taken;
    }
    void setTile(int32_t x, int32_t y, int32_t z, const Tile* tile, uint8_t data = 0) {
        player->region->setTileAndData(x, y, z, FullTile(tile != nullptr ? tile->id : 0, data), 3);
    }

    TestPlayer* player = nullptr;
    PlayerMoveCheck check;
};

// A player that moves itself with the game's physics, as a client moves its
// local player, its inputs held.
class SelfMovingPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    void aiStep() override {
        forwardInput = forward;
        jumping = jump;
        Mob::aiStep();
        Player::aiStep();
    }
    float forward = 1.0f;
    bool jump = false;
};

// The top speeds the check allows are the game's own: each way of moving,
// run by the game's physics, comes within a few percent of its stated top
// speed and never above it, however the window of ticks is taken (a
// sprint-jump is faster just after it leaves the ground: its lead stays
// well within the latency slack).
TEST_F(PlayerMoveCheckTest, TheTopSpeedsAreTheGamesOwn) {
    using Way = PlayerMoveCheck::Way;
    struct Case {
        const char* what;
        Way way;
        float forward;
        bool jump;
        double perSecond;
    };
    const std::vector<Case> cases = {
        {"a sneak", Way::Sneaking, 0.3f, false, PlayerMoveCheck::kSneakingPerSecond},
        {"a walk", Way::Walking, 1.0f, false, PlayerMoveCheck::kWalkingPerSecond},
        {"a walk, jumping", Way::Walking, 1.0f, true, PlayerMoveCheck::kWalkingPerSecond},
        {"a sprint", Way::Sprinting, 1.0f, false, PlayerMoveCheck::kSprintingPerSecond},
        {"a run of sprint-jumps", Way::Sprinting, 1.0f, true, PlayerMoveCheck::kSprintJumpingPerSecond},
        {"a swim", Way::Swimming, 1.0f, false, PlayerMoveCheck::kSwimmingPerSecond},
        {"creative flight, sprinting", Way::Flying, 1.0f, false, PlayerMoveCheck::kFlyingPerSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool swims = c.way == Way::Swimming;
        const bool flies = c.way == Way::Flying;
        // Its surroundings ready along the whole run (six seconds of flight).
        auto made = std::make_unique<SelfMovingPlayer>(*level, "Runner", 90);
        made->viewRadius = 128;
        made->setPos(Vec3(0.5f, flies ? 20.0f : kStandingY, swims ? 21.5f : 8.5f));
        auto& runner = static_cast<SelfMovingPlayer&>(level->addPlayer(std::move(made)));
        runner.prepareRegion(level->createDimension(0)->getChunkSource());
        pumpUntil([&] { return readyAround(runner, 72); });
        // A long basin of still water, three deep, off to the side.
        for (int32_t x = -72; swims && x <= 72; ++x) {
            for (int32_t y = 4; y < 7; ++y) {
                for (int32_t z = 20; z <= 22; ++z) {
                    runner.region->setTileAndData(x, y, z, FullTile(Tile::stillWater->id), 3);
                }
            }
        }
        runner.setPos(Vec3(-66.5f, runner.getPos().y, runner.getPos().z));
        runner.yRot = -90.0f;
        runner.forward = c.forward;
        runner.jump = c.jump;
        runner.setSneaking(c.way == Way::Sneaking);
        runner.setSprinting(c.way == Way::Sprinting || flies);
        runner.abilities.mayfly = runner.abilities.flying = flies;
        std::vector<float> xs;
        for (int32_t tick = 0; tick < 120; ++tick) {
            runner.tick();
            xs.push_back(runner.getPos().x);
        }
        // After a second to get up to speed: the fastest second, and the
        // most any stretch of ticks gets ahead of the stated speed.
        double fastest = 0.0;
        double lead = 0.0;
        for (size_t i = 20; i < xs.size(); ++i) {
            for (size_t j = i + 1; j < xs.size(); ++j) {
                const double went = xs[j] - xs[i];
                const double seconds = static_cast<double>(j - i) / 20.0;
                if (j - i == 20) {
                    fastest = std::max(fastest, went / seconds);
                }
                lead = std::max(lead, went - c.perSecond * seconds);
            }
        }
        EXPECT_LE(fastest, c.perSecond);
        if (!c.jump || c.way == Way::Sprinting) {
            EXPECT_GE(fastest, 0.97 * c.perSecond);
        }
        EXPECT_LT(lead, c.perSecond * 0.05) << "within a third of the latency slack";
        runner.remove();
        level->tick();
    }
}

// Distance comes with time: walking, sprinting, creative flight at their
// top speeds and a fall are taken; a burst of far moves after a silence is
// taken only as far as the silence (two seconds of it at most) and the
// latency slack give, then only what the time gives.
TEST_F(PlayerMoveCheckTest, DistanceIsSpentFromABudgetThatFillsWithTime) {
    struct Case {
        const char* what;
        int32_t gameType;
        bool sprints;
        Vec3 start;
        int32_t count;
        Vec3 step;
        int64_t everyMs;
        int32_t taken;
    };
    const float flight = 21.8f / 20.0f;
    const std::vector<Case> cases = {
        {"a walk", 0, false, Vec3(8.5f, kStandingY, 8.5f), 60, Vec3(0.215f, 0.0f, 0.0f), 50, 60},
        {"a sprint", 0, true, Vec3(8.5f, kStandingY, 8.5f), 60, Vec3(0.0f, 0.0f, 0.28f), 50, 60},
        {"creative flight at its top speed", 1, true, Vec3(8.5f, 20.0f, 8.5f), 400, Vec3(flight, 0.0f, 0.0f),
         50, 400},
        {"creative flight upwards", 1, false, Vec3(8.5f, 20.0f, 8.5f), 100, Vec3(0.0f, 0.5f, 0.0f), 50, 100},
        {"a fall from the sky", 0, false, Vec3(8.5f, 120.0f, 8.5f), 30, Vec3(0.0f, -3.5f, 0.0f), 50, 30},
        {"a burst of 9.9 blocks a move", 1, true, Vec3(8.5f, 20.0f, 8.5f), 100, Vec3(9.9f, 0.0f, 0.0f), 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check = PlayerMoveCheck();
        player->gameType = c.gameType;
        player->abilities.mayfly = c.gameType != 0;
        player->setSprinting(c.sprints);
        player->setPos(c.start);
        EXPECT_EQ(walk(c.count, c.step, 1000, c.everyMs), c.taken);
    }

    // Where the burst left off: 47.1 blocks, 39.6 of them spent. The rest
    // in the same millisecond, then a second's flight a second later, and
    // no more.
    EXPECT_EQ(walk(1, Vec3(7.6f, 0.0f, 0.0f), 1000, 0), 0);
    EXPECT_EQ(walk(1, Vec3(7.4f, 0.0f, 0.0f), 1000, 0), 1);
    EXPECT_EQ(walk(2, Vec3(10.0f, 0.0f, 0.0f), 2000, 0), 2);
    EXPECT_EQ(walk(1, Vec3(2.0f, 0.0f, 0.0f), 2000, 0), 0);
    player->setSprinting(false);
}

// Each way of moving has its own speed: an honest sneak, walk, sprint
// (sprint-jumping too), swim and flight are taken, also when their moves
// come unevenly (a loaded machine sends two ticks' moves at once, then
// none); moving faster than its way allows is taken only as far as that
// way's speed and the budget's slack and stall reach.
TEST_F(PlayerMoveCheckTest, EachWayOfMovingHasItsOwnSpeed) {
    using Way = PlayerMoveCheck::Way;
    struct Case {
        const char* what;
        Way way;
        float perTick;
        bool honest;
    };
    const std::vector<Case> cases = {
        {"a sneak", Way::Sneaking, 0.065f, true},
        {"sneaking at a sprint's speed", Way::Sneaking, 0.28f, false},
        {"sneaking at 1.2 blocks a tick", Way::Sneaking, 1.2f, false},
        {"a walk", Way::Walking, 0.216f, true},
        {"walking at twice a sprint's speed", Way::Walking, 0.56f, false},
        {"a sprint", Way::Sprinting, 0.28f, true},
        {"a sprint along the ground at 9 blocks a second", Way::Sprinting, 0.45f, false},
        {"sprinting at 24 blocks a second", Way::Sprinting, 1.2f, false},
        {"a swim", Way::Swimming, 0.098f, true},
        {"swimming at twelve blocks a second", Way::Swimming, 0.6f, false},
        {"creative flight", Way::Flying, 21.8f / 20.0f, true},
    };
    // Still water, three deep, along z over the ground.
    for (int32_t z = -2; z <= 20; ++z) {
        for (int32_t y = 4; y < 7; ++y) {
            setTile(20, y, z, Tile::stillWater);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check = PlayerMoveCheck();
        const bool flies = c.way == Way::Flying;
        const bool swims = c.way == Way::Swimming;
        player->gameType = flies ? 1 : 0;
        player->abilities.mayfly = flies;
        player->setSneaking(c.way == Way::Sneaking);
        player->setSprinting(c.way == Way::Sprinting);
        player->setPos(Vec3(swims ? 20.5f : 8.5f, kStandingY + (flies ? 20.0f : 0.0f), 8.5f));
        const AABB box = player->bb;
        EXPECT_EQ(PlayerMoveCheck::wayOf(*player, &box), c.way);
        const double perSecond = PlayerMoveCheck::blocksPerSecond(*player, c.way);
        // Ten seconds to and fro along the ground, two ticks' moves at once
        // every other tick.
        int32_t taken = 0;
        constexpr int32_t kTicks = 200;
        for (int32_t tick = 0; tick < kTicks; ++tick) {
            const float way = (tick / 50) % 2 == 0 ? 1.0f : -1.0f;
            taken += move(player->getPos() + Vec3(0.0f, 0.0f, way * c.perTick), 1000 + 100 * (tick / 2)) ==
                             Verdict::Taken
                         ? 1
                         : 0;
        }
        const double went = static_cast<double>(taken) * c.perTick;
        if (c.honest) {
            EXPECT_EQ(taken, kTicks);
        } else {
            const double slack =
                static_cast<double>(MoveBudget::kStallMs + MoveBudget::kLatencySlackMs) / 1000.0;
            EXPECT_LE(went, perSecond * (slack + kTicks / 20.0) + c.perTick);
            EXPECT_LT(went, 0.75 * kTicks * c.perTick) << taken << " of " << kTicks << " taken";
        }
    }
    player->setSneaking(false);
    player->setSprinting(false);
}

// A link that stalls delivers a stretch of moves at once: two seconds of
// flight after two seconds of silence are all taken.
TEST_F(PlayerMoveCheckTest, MovesHeldUpByTheLinkArriveTogetherAndAreTaken) {
    player->gameType = 1;
    player->abilities.mayfly = true;
    player->setPos(Vec3(8.5f, 20.0f, 8.5f));
    const Vec3 step(21.8f / 20.0f, 0.0f, 0.0f);
    EXPECT_EQ(walk(20, step, 1000, 50), 20);
    EXPECT_EQ(walk(40, step, 4000, 0), 40);
    EXPECT_EQ(walk(20, step, 4050, 50), 20);
}

// A survival player may not walk into tiles, into the ground, into terrain
// the host has not got, nor rise more than a jump above where it stood, nor
// stay in the air; it may climb, swim, fall and jump.
TEST_F(PlayerMoveCheckTest, ASurvivalPlayerNeitherGoesIntoTilesNorHovers) {
    setTile(10, 4, 8, Tile::stone);
    setTile(10, 5, 8, Tile::stone);
    for (int32_t y = 4; y < 14; ++y) {
        setTile(6, y, 9, Tile::stone);
        setTile(6, y, 8, Tile::ladder, 2);
    }
    for (int32_t y = 4; y < 10; ++y) {
        for (int32_t z = 11; z < 14; ++z) {
            setTile(8, y, z, Tile::stillWater);
        }
    }
    struct Case {
        const char* what;
        std::vector<Vec3> path;
        bool taken;
    };
    const Vec3 start(8.5f, kStandingY, 8.5f);
    const std::vector<Case> cases = {
        {"a step along the ground", {Vec3(9.0f, kStandingY, 8.5f)}, true},
        {"into the stone ahead", {Vec3(9.8f, kStandingY, 8.5f)}, false},
        {"a block into the ground", {Vec3(8.5f, kStandingY - 1.0f, 8.5f)}, false},
        // A client's position is its eyes less its slide.
        {"sneaking: the eyes 0.2 lower", {Vec3(8.7f, kStandingY - 0.2f, 8.5f), Vec3(8.9f, kStandingY - 0.2f, 8.5f)}, true},
        {"just after a step up, sneaking", {Vec3(8.7f, kStandingY - 0.7f, 8.5f)}, true},
        {"a jump",
         {Vec3(8.5f, kStandingY + 0.6f, 8.5f), Vec3(8.5f, kStandingY + 1.25f, 8.5f),
          Vec3(8.5f, kStandingY + 0.6f, 8.5f), Vec3(8.5f, kStandingY, 8.5f)},
         true},
        {"40 blocks up", {Vec3(8.5f, kStandingY + 40.0f, 8.5f)}, false},
        {"three blocks up", {Vec3(8.5f, kStandingY + 3.0f, 8.5f)}, false},
        {"up the ladder",
         {Vec3(6.5f, kStandingY + 2.0f, 8.5f), Vec3(6.5f, kStandingY + 5.0f, 8.5f),
          Vec3(6.5f, kStandingY + 8.0f, 8.5f)},
         true},
        {"up through the water",
         {Vec3(8.5f, kStandingY, 11.0f), Vec3(8.5f, kStandingY + 2.0f, 11.4f),
          Vec3(8.5f, kStandingY + 5.0f, 11.4f)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check = PlayerMoveCheck();
        player->setPos(start);
        bool taken = true;
        int64_t atMs = 1000;
        for (const Vec3& to : c.path) {
            taken = taken && move(to, atMs += 250) == Verdict::Taken;
        }
        EXPECT_EQ(taken, c.taken);
    }

    // A player held in the air, or gliding down a thousandth a tick: after
    // a jump's ticks it must come down as a fall does; back on the ground
    // it is taken.
    for (const float glide : {0.0f, 0.001f}) {
        check = PlayerMoveCheck();
        player->setPos(start);
        EXPECT_EQ(move(start + Vec3(0.0f, 1.0f, 0.0f), 1000), Verdict::Taken);
        int32_t hovered = 0;
        for (int32_t i = 1; i < 60 && move(start + Vec3(0.0f, 1.0f - glide * static_cast<float>(i), 0.05f * i),
                                           1000 + 50 * i) == Verdict::Taken;
             ++i) {
            ++hovered;
        }
        EXPECT_GE(hovered, PlayerMoveCheck::kJumpTicks);
        EXPECT_LE(hovered, PlayerMoveCheck::kJumpTicks + 6);
        EXPECT_EQ(move(Vec3(check.getPosition().x, kStandingY, check.getPosition().z), 5000), Verdict::Taken);
    }
    // A fall from a ledge, a move a tick, is taken all the way down; so is
    // one whose client skipped moves, ran at half the game's pace, or whose
    // moves after the first came a second and a half late.
    struct Fall {
        int32_t every;
        int64_t msPerTick;
        int64_t lateMs;
    };
    for (const Fall& fall : {Fall{1, 50, 0}, Fall{3, 50, 0}, Fall{1, 100, 0}, Fall{1, 50, 1500}}) {
        check = PlayerMoveCheck();
        const Vec3 top = start + Vec3(0.0f, 30.0f, 0.0f);
        player->setPos(top);
        int32_t refused = 0;
        for (int32_t tick = 1; tick <= 60; ++tick) {
            const Vec3 to = top - Vec3(0.0f, std::min(PlayerMoveCheck::fallIn(tick), 30.0f), 0.0f);
            if (tick % fall.every == 0) {
                const int64_t atMs = 1000 + fall.msPerTick * tick + (tick > fall.every ? fall.lateMs : 0);
                refused += move(to, atMs) == Verdict::Refused ? 1 : 0;
            }
        }
        EXPECT_EQ(refused, 0) << "a move every " << fall.every << " ticks of " << fall.msPerTick << " ms, "
                              << fall.lateMs << " ms late";
    }

    // Jump boost lets it rise further.
    check = PlayerMoveCheck();
    player->setPos(start);
    EXPECT_EQ(move(start + Vec3(0.0f, 2.5f, 0.0f), 1000), Verdict::Refused);
    player->addEffect(ActiveMobEffect(MobEffect::kJumpBoost, 200, 1));
    EXPECT_EQ(move(start + Vec3(0.0f, 2.5f, 0.0f), 1000), Verdict::Taken);

    // Creative players fly.
    check = PlayerMoveCheck();
    player->setPos(start);
    player->gameType = 1;
    player->abilities.mayfly = true;
    EXPECT_EQ(move(start + Vec3(0.0f, 30.0f, 0.0f), 1000), Verdict::Taken);
}

// Walls: a tile placed where the player stands does not hold it, but it may
// go into no tile it was not already in; terrain the host has not got is a
// wall.
TEST_F(PlayerMoveCheckTest, ATileThePlayerIsCaughtInLetsItOutButNoFurtherIn) {
    const Vec3 start(8.5f, kStandingY, 8.5f);
    player->setPos(start);
    EXPECT_EQ(move(start + Vec3(0.1f, 0.0f, 0.0f), 1000), Verdict::Taken);
    setTile(8, 5, 8, Tile::sand);
    setTile(9, 5, 8, Tile::sand);
    EXPECT_EQ(move(check.getPosition() + Vec3(0.1f, 0.0f, 0.0f), 1100), Verdict::Taken)
        << "within what it is in";
    EXPECT_EQ(move(check.getPosition() + Vec3(0.3f, 0.0f, 0.0f), 1200), Verdict::Refused) << "into more sand";
    setTile(9, 5, 8, nullptr);
    EXPECT_EQ(move(check.getPosition() + Vec3(1.0f, 0.0f, 0.0f), 1600), Verdict::Taken) << "out of it";

    int32_t unloaded = 1;
    while (player->region->getChunk(ChunkPos(unloaded, 0)) != nullptr) {
        ++unloaded;
    }
    const Vec3 edge(static_cast<float>(unloaded * 16) - 0.5f, kStandingY, 8.5f);
    player->setPos(edge);
    check = PlayerMoveCheck();
    EXPECT_EQ(move(edge + Vec3(0.5f, 0.0f, 0.0f), 1000), Verdict::Refused) << "terrain the host has not got";
}

// The host placing the player (a respawn, a ride's end) starts the check
// again from there, with the allowance as it was.
TEST_F(PlayerMoveCheckTest, WhereTheHostPlacesThePlayerTheCheckStartsAgain) {
    player->gameType = 1;
    player->abilities.mayfly = true;
    player->setPos(Vec3(8.5f, 20.0f, 8.5f));
    EXPECT_EQ(walk(4, Vec3(10.0f, 0.0f, 0.0f), 1000, 0), 4);
    player->setPos(Vec3(-100.5f, 20.0f, 8.5f));
    EXPECT_EQ(move(Vec3(-99.5f, 20.0f, 8.5f), 1000), Verdict::Taken);
    EXPECT_EQ(move(Vec3(-89.5f, 20.0f, 8.5f), 1000), Verdict::Refused) << "the allowance goes on as it was";
}

} // namespace
