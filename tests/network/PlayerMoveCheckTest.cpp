#include "network/PlayerMoveCheck.h"

#include "support/HostLevelTest.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/item/Boat.h"
#include "world/level/LevelSettings.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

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

// Distance comes with time: walking, sprinting, creative flight at its top
// speed and a fall are taken; a burst of far moves is taken only up to two
// seconds of flight, then a second's worth more only a second later.
TEST_F(PlayerMoveCheckTest, DistanceIsSpentFromAnAllowanceThatFillsWithTime) {
    struct Case {
        const char* what;
        int32_t gameType;
        Vec3 start;
        int32_t count;
        Vec3 step;
        int64_t everyMs;
        int32_t taken;
    };
    const float flight = 21.7f / 20.0f;
    const std::vector<Case> cases = {
        {"a walk", 0, Vec3(8.5f, kStandingY, 8.5f), 60, Vec3(0.215f, 0.0f, 0.0f), 50, 60},
        {"a sprint", 0, Vec3(8.5f, kStandingY, 8.5f), 60, Vec3(0.0f, 0.0f, 0.28f), 50, 60},
        {"creative flight at its top speed", 1, Vec3(8.5f, 20.0f, 8.5f), 400, Vec3(flight, 0.0f, 0.0f), 50,
         400},
        {"creative flight upwards", 1, Vec3(8.5f, 20.0f, 8.5f), 100, Vec3(0.0f, 0.5f, 0.0f), 50, 100},
        {"a fall from the sky", 0, Vec3(8.5f, 120.0f, 8.5f), 30, Vec3(0.0f, -3.5f, 0.0f), 50, 30},
        {"a burst of 9.9 blocks a move", 1, Vec3(8.5f, 20.0f, 8.5f), 100, Vec3(9.9f, 0.0f, 0.0f), 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check = PlayerMoveCheck();
        player->gameType = c.gameType;
        player->abilities.mayfly = c.gameType != 0;
        player->setPos(c.start);
        EXPECT_EQ(walk(c.count, c.step, 1000, c.everyMs), c.taken);
    }

    // Where the burst left off: nothing more in the same millisecond, a
    // second's flight a second later.
    EXPECT_EQ(walk(1, Vec3(1.0f, 0.0f, 0.0f), 1000, 0), 0);
    EXPECT_EQ(walk(3, Vec3(8.0f, 0.0f, 0.0f), 2000, 0), 3);
    EXPECT_EQ(walk(1, Vec3(2.0f, 0.0f, 0.0f), 2000, 0), 0);
}

// Each way of moving has its own speed: an honest sneak, walk, sprint
// (sprint-jumping too), swim and flight are taken, also when their moves
// come unevenly (a loaded machine sends two ticks' moves at once, then
// none); moving faster than its way allows is taken only as far as that
// way's speed and burst reach.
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
        {"a sprint-jump", Way::Sprinting, 0.355f, true},
        {"sprinting at 24 blocks a second", Way::Sprinting, 1.2f, false},
        {"a swim", Way::Swimming, 0.11f, true},
        {"swimming at twelve blocks a second", Way::Swimming, 0.6f, false},
        {"creative flight", Way::Flying, 21.7f / 20.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check = PlayerMoveCheck();
        const bool flies = c.way == Way::Flying;
        player->gameType = flies ? 1 : 0;
        player->abilities.mayfly = flies;
        player->setSneaking(c.way == Way::Sneaking);
        player->setSprinting(c.way == Way::Sprinting);
        player->wasInWater = c.way == Way::Swimming;
        player->setPos(Vec3(8.5f, kStandingY + (flies ? 20.0f : 0.0f), 8.5f));
        EXPECT_EQ(PlayerMoveCheck::wayOf(*player), c.way);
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
            EXPECT_LE(went, perSecond * (PlayerMoveCheck::kBurstSeconds + kTicks / 20.0) + c.perTick);
            EXPECT_LT(went, 0.75 * kTicks * c.perTick) << taken << " of " << kTicks << " taken";
        }
    }
    player->setSneaking(false);
    player->setSprinting(false);
    player->wasInWater = false;
}

// A link that stalls delivers a stretch of moves at once: two seconds of
// flight after two seconds of silence are all taken.
TEST_F(PlayerMoveCheckTest, MovesHeldUpByTheLinkArriveTogetherAndAreTaken) {
    player->gameType = 1;
    player->abilities.mayfly = true;
    player->setPos(Vec3(8.5f, 20.0f, 8.5f));
    const Vec3 step(21.7f / 20.0f, 0.0f, 0.0f);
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
         {Vec3(8.5f, kStandingY, 11.5f), Vec3(8.5f, kStandingY + 2.0f, 12.5f),
          Vec3(8.5f, kStandingY + 5.0f, 12.5f)},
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
    EXPECT_EQ(move(check.getPosition() + Vec3(1.0f, 0.0f, 0.0f), 1300), Verdict::Taken) << "out of it";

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

// A steered vehicle spends its rider's distance, from where it was taken.
TEST_F(PlayerMoveCheckTest, AVehicleSpendsItsRidersDistance) {
    Boat boat(*player->region);
    boat.uniqueId = 77;
    boat.setPos(Vec3(8.5f, 4.5f, 8.5f));
    int32_t taken = 0;
    Vec3 at = boat.getPos();
    for (int32_t i = 0; i < 200; ++i) {
        at += Vec3(0.4f, 0.0f, 0.0f);
        taken += check.checkVehicle(boat, at, 1000 + 50 * i) == Verdict::Taken ? 1 : 0;
    }
    EXPECT_EQ(taken, 200) << "8 blocks a second, the host lagging behind";
    int32_t burst = 0;
    for (int32_t i = 0; i < 100; ++i) {
        at += Vec3(5.0f, 0.0f, 0.0f);
        burst += check.checkVehicle(boat, at, 20000) == Verdict::Taken ? 1 : 0;
        if (burst <= i) {
            break;
        }
    }
    EXPECT_EQ(burst, 10);
}

} // namespace
