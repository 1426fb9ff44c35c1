// The host's handling of joined players' moves and of the vehicles they
// steer.

#include "network/ServerNetworkHandler.h"

#include "network/PlayerMoveCheck.h"
#include "network/VehicleMoveCheck.h"
#include "support/ServerHandlerTest.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/Minecart.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A boat steered by its first rider.
class SteeredBoat : public Boat {
public:
    using Boat::Boat;
    EntityUniqueID getControllingEntityId() const override {
        return riders.empty() ? -1 : riders.front()->uniqueId;
    }
};

class ServerMovePacketsTest : public ServerHandlerTest {};

TEST_F(ServerMovePacketsTest, MovesAreClampedAndRelayedClamped) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    (void)sam;
    tova.changeGameType(1);
    sender.sent.clear();
    tova.setPos(Vec3(8.0f, 505.0f, 8.0f));
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    move.pos = Vec3(8.0f, 1000.0f, 8.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.y, 512.0f) << "the player glides there";
    const std::vector<const MovePlayerPacket*> relayed = sentTo<MovePlayerPacket>(2);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_FLOAT_EQ(relayed[0]->pos.y, 512.0f);
    EXPECT_TRUE(sentTo<MovePlayerPacket>(1).empty()) << "not back to the sender";

    move.pos = Vec3(std::nanf(""), 5.0f, 8.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, 8.0f) << "a position that is no number is dropped";
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 1u);
}

// A hundred moves of 9.9 blocks in one batch take the player two seconds'
// flight and no further; what is refused is not relayed, makes no terrain,
// and puts the client back where the host has the player (once, not per
// refused move), looking where its client looks.
TEST_F(ServerMovePacketsTest, MovesBeyondWhatTheTimeAllowsAreRefusedAndPutTheClientBack) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    tova.changeGameType(1);
    sender.sent.clear();
    const Vec3 start = tova.getPos();
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    for (int32_t i = 1; i <= 100; ++i) {
        move.pos = start + Vec3(9.9f * static_cast<float>(i), 0.0f, 0.0f);
        from(1, move);
    }
    const float reached = tova.interpolator.x - start.x;
    EXPECT_LE(reached, PlayerMoveCheck::kFlyingPerSecond *
                           static_cast<double>(MoveBudget::kStallMs + MoveBudget::kLatencySlackMs) / 1000.0);
    EXPECT_GT(reached, 30.0f);
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 4u) << "only what was taken is relayed";
    const std::vector<const MovePlayerPacket*> back = sentTo<MovePlayerPacket>(1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->mode, MovePlayerPacket::Reset);
    EXPECT_FLOAT_EQ(back[0]->pos.x, tova.interpolator.x);
    for (int32_t i = 0; i < 40; ++i) {
        level->tick();
    }
    EXPECT_EQ(level->getDimension(0)->getChunkSource().getExistingChunk(ChunkPos(Vec3(move.pos))), nullptr)
        << "no terrain where it was refused";

    // The next second brings a second's flight; the client that keeps
    // pushing is put back again, but not more than every half second.
    // (Meanwhile the players started: each heard where the other starts,
    // and Tova's client where Tova stands and looks.)
    const auto putBacks = [&] {
        size_t count = 0;
        for (const MovePlayerPacket* sent : sentTo<MovePlayerPacket>(1)) {
            count += sent->id == tova.uniqueId ? 1 : 0;
        }
        return count;
    };
    const size_t started = putBacks();
    nowMs += 1000;
    move.pos = tova.getPos() + Vec3(20.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, move.pos.x);
    move.pos.x += 100.0f;
    from(1, move);
    EXPECT_EQ(putBacks(), started + 1);
    nowMs += 100;
    from(1, move);
    EXPECT_EQ(putBacks(), started + 1);
    nowMs += 400;
    from(1, move);
    EXPECT_EQ(putBacks(), started + 2);

    // Where it looks is its own: a refused move still turns it, and the
    // put-back keeps its client's view.
    nowMs += 600;
    move.yRot = 200.0f;
    move.headYaw = 200.0f;
    move.xRot = -30.0f;
    from(1, move);
    ASSERT_EQ(putBacks(), started + 3);
    EXPECT_FLOAT_EQ(sentTo<MovePlayerPacket>(1).back()->yRot, 200.0f);
    EXPECT_FLOAT_EQ(sentTo<MovePlayerPacket>(1).back()->xRot, -30.0f);
    level->tick();
    EXPECT_FLOAT_EQ(tova.yRot, 200.0f);
    EXPECT_FLOAT_EQ(tova.xRot, -30.0f);
}

// Moves that go nowhere still cost the other players a relay each: beyond
// a hundred at once and sixty a second they are dropped.
TEST_F(ServerMovePacketsTest, MovesBeyondThreeATickAreDroppedAndNotRelayed) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    sender.sent.clear();
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    // Down onto the ground, and there.
    move.pos = tova.getPos() - Vec3(0.0f, 1.0f, 0.0f);
    for (int32_t i = 0; i < 8777; ++i) {
        move.yRot = static_cast<float>(i % 360);
        from(1, move);
    }
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 100u);
    nowMs += 1000;
    for (int32_t i = 0; i < 8777; ++i) {
        from(1, move);
    }
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 160u);
}

TEST_F(ServerMovePacketsTest, AMoveOfAVehicleSomeoneElseSteersEndsThePacket) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    auto boat = [&](float x) {
        auto made = std::make_unique<SteeredBoat>(*tova.region);
        // On the ground: its box stands on it.
        made->setPos(Vec3(x, 4.375f, 10.0f));
        SteeredBoat* raw = made.get();
        EXPECT_TRUE(level->addEntity(std::move(made)));
        return raw;
    };
    SteeredBoat* samsBoat = boat(10.0f);
    SteeredBoat* tovasBoat = boat(12.0f);
    ASSERT_TRUE(sam.startRiding(*samsBoat));
    ASSERT_TRUE(tova.startRiding(*tovasBoat));
    MoveEntityPacket packet;
    for (SteeredBoat* each : {samsBoat, tovasBoat}) {
        MoveEntityData record;
        record.id = each->uniqueId;
        record.pos = each->getPos() + Vec3(0.0f, 0.0f, 1.0f);
        packet.entries.push_back(record);
    }
    from(1, packet);
    EXPECT_FLOAT_EQ(tovasBoat->getPos().z, 10.0f) << "the packet ended at Sam's boat";
    EXPECT_TRUE(level->getDimension(0)->pendingMoves.entries.empty());

    std::swap(packet.entries[0], packet.entries[1]);
    from(1, packet);
    EXPECT_EQ(level->getDimension(0)->pendingMoves.entries.size(), 1u) << "its own boat goes first now";

    // Its own boat, 500 blocks on: beyond what the time allows.
    packet.entries.resize(1);
    packet.entries[0].pos = tovasBoat->getPos() + Vec3(500.0f, 0.0f, 0.0f);
    from(1, packet);
    EXPECT_EQ(level->getDimension(0)->pendingMoves.entries.size(), 1u);
    EXPECT_LT(tovasBoat->getPos().x, 20.0f);
}

} // namespace

namespace {

// A survival player held in the air by its client: once its moves are
// refused it is put back where it was last carried, the others see it
// there, and moves from the air count again only once they come from
// there; one whose client falls silent in the air is brought down to the
// ground below, where the fall hurts.
TEST_F(ServerMovePacketsTest, ASurvivalPlayerHeldInTheAirIsPutBackOrBroughtDown) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    const Vec3 ground(8.5f, 4.0f + Player::kEyeHeight, 8.5f);
    tova.setPos(ground);
    tova.interpolator.steps = 0;
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    int32_t taken = 0;
    for (int32_t i = 0; i < 60; ++i) {
        nowMs += 50;
        sender.sent.clear();
        move.pos = ground + Vec3(0.0f, 1.0f, 0.02f * static_cast<float>(i));
        from(1, move);
        if (!sentTo<MovePlayerPacket>(1).empty()) {
            break;
        }
        ++taken;
    }
    EXPECT_GE(taken, PlayerMoveCheck::kJumpTicks);
    EXPECT_LE(taken, PlayerMoveCheck::kJumpTicks + 8);
    EXPECT_LT(tova.getPos().distanceTo(ground), 0.01f) << "put back where it stood";
    const std::vector<const MovePlayerPacket*> seen = sentTo<MovePlayerPacket>(2);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back()->pos.distanceTo(ground), 0.01f) << "and seen there";
    nowMs += 600;
    move.pos += Vec3(0.0f, 0.0f, 0.02f);
    sender.sent.clear();
    from(1, move);
    EXPECT_LT(tova.getPos().distanceTo(ground), 0.01f) << "the hover is not taken again";
    EXPECT_TRUE(sentTo<MovePlayerPacket>(2).empty());
    move.pos = ground + Vec3(0.0f, 0.0f, 0.1f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.z, move.pos.z) << "from where it was put back";

    // Placed ten blocks up by the host, one move down, then silence.
    const float health = tova.getHealth();
    const Vec3 high = ground + Vec3(0.0f, 10.0f, 0.0f);
    tova.setPos(high);
    tova.interpolator.steps = 0;
    nowMs += 50;
    move.pos = high - Vec3(0.0f, 0.1f, 0.0f);
    from(1, move);
    handler->onFrame();
    EXPECT_GT(tova.getPos().y, ground.y + 5.0f) << "not yet";
    sender.sent.clear();
    nowMs += ServerPlayer::kSilentInAirMs;
    handler->onFrame();
    EXPECT_LT(std::abs(tova.getPos().y - ground.y), 0.01f) << "brought down";
    EXPECT_LT(tova.getHealth(), health - 5.0f) << "the fall hurt";
    ASSERT_FALSE(sentTo<MovePlayerPacket>(1).empty());
    EXPECT_EQ(sentTo<MovePlayerPacket>(1).back()->mode, MovePlayerPacket::Reset);
    EXPECT_FALSE(sentTo<MovePlayerPacket>(2).empty());

    // In the air again, then placed elsewhere by the host (a respawn): its
    // silence leaves it where the host put it.
    nowMs += 50;
    move.pos = ground + Vec3(0.0f, 1.0f, 0.0f);
    from(1, move);
    const Vec3 elsewhere(12.5f, ground.y, 3.5f);
    tova.setPos(elsewhere);
    tova.interpolator.steps = 0;
    nowMs += 2 * ServerPlayer::kSilentInAirMs;
    handler->onFrame();
    EXPECT_LT(tova.getPos().distanceTo(elsewhere), 0.01f);
}

// A player starts where the host placed it, which the others see at once,
// before its client moves it (they heard of it where it was made or saved,
// when it logged in); one saved in the air whose client then stays silent
// is brought down from there like any silent player in the air.
TEST_F(ServerMovePacketsTest, AStartingPlayerIsSeenWhereItStartsAndOneSavedInTheAirFalls) {
    ServerPlayer& sam = loginAs("Sam", 2);
    const auto start = [&](ServerPlayer& player) {
        pumpUntil([&] {
            nowMs += 50;
            level->tick();
            return !player.waitingToStart;
        });
    };
    start(sam);
    const struct {
        const char* name;
        bool inTheAir;
    } cases[] = {{"fresh", false}, {"saved in the air", true}};
    uint64_t guid = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerPlayer& joiner = loginAs(c.name, guid);
        const Vec3 high(8.5f, 14.0f + Player::kEyeHeight, 6.5f);
        if (c.inTheAir) {
            joiner.setPos(high);
        }
        sender.sent.clear();
        start(joiner);
        const Vec3 placed = joiner.getPos();
        if (c.inTheAir) {
            EXPECT_LT(placed.distanceTo(high), 0.01f);
        }
        const std::vector<const MovePlayerPacket*> seen = sentTo<MovePlayerPacket>(2);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0]->id, joiner.uniqueId);
        EXPECT_EQ(seen[0]->pos, placed);
        // Its own client hears only where it stands and looks.
        const std::vector<const MovePlayerPacket*> told = sentTo<MovePlayerPacket>(guid);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0]->mode, MovePlayerPacket::Reset);
        EXPECT_EQ(told[0]->pos, placed);

        if (!c.inTheAir) {
            ++guid;
            continue;
        }
        // Its client says nothing: the host lets it fall, and tells it and
        // the others.
        sender.sent.clear();
        handler->onFrame();
        EXPECT_LT(joiner.getPos().distanceTo(high), 0.01f) << "not yet";
        nowMs += ServerPlayer::kSilentInAirMs;
        handler->onFrame();
        EXPECT_NEAR(joiner.getPos().y, 4.0f + Player::kEyeHeight, 0.01f) << "brought down";
        ASSERT_FALSE(sentTo<MovePlayerPacket>(guid).empty());
        EXPECT_EQ(sentTo<MovePlayerPacket>(guid).back()->mode, MovePlayerPacket::Reset);
        ASSERT_FALSE(sentTo<MovePlayerPacket>(2).empty());
        EXPECT_EQ(sentTo<MovePlayerPacket>(2).back()->pos, joiner.getPos());
        ++guid;
    }
}

} // namespace

namespace {

// A player that moves itself with the game's physics, as a client moves its
// local player.
class SelfMovingPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    void aiStep() override {
        Mob::aiStep();
        Player::aiStep();
    }
};

struct Fall {
    // The positions a client would send, one list entry a tick (false: no
    // move sent that tick).
    std::vector<std::pair<bool, Vec3>> moves;
    float damage = 0.0f;
};

class ServerFallTest : public ServerHandlerTest {
protected:
    // A local player stepping off into a fall of `height` blocks at (x, z).
    Fall fallLocally(float height, float x, float z) {
        auto made = std::make_unique<SelfMovingPlayer>(*level, "Local", 90, true);
        made->setPos(Vec3(x, kGround + height + Player::kEyeHeight, z));
        auto& local = static_cast<SelfMovingPlayer&>(level->addPlayer(std::move(made)));
        local.prepareRegion(level->createDimension(0)->getChunkSource());
        pumpUntil([&] { return readyAround(local, 8); });
        const float before = local.getHealth();
        Fall fall;
        MoveEntityData sent;
        sent.pos = local.getPos();
        for (int32_t tick = 0; tick < 200 && !(local.onGround && tick > 0); ++tick) {
            local.tick();
            MoveEntityData now;
            now.pos = local.getPos();
            const bool send = MoveEntityData::hasMovedEnough(now, sent, local.motion);
            if (send) {
                sent = now;
            }
            fall.moves.emplace_back(send, local.getPos());
        }
        fall.damage = before - local.getHealth();
        local.remove();
        return fall;
    }
    // The same moves from a joined player's client, the host ticking
    // between them; `sayGround`: the client says it is on the ground in
    // every move.
    float fallJoined(ServerPlayer& player, const Fall& local, const Vec3& start, bool sayGround) {
        player.setPos(start);
        player.interpolator.steps = 0;
        player.fallDistance = 0.0f;
        player.heal(20);
        player.invulnerableTime = 0;
        level->tick();
        const float before = player.getHealth();
        // The lowest health: a host without a difficulty heals its players.
        float lowest = before;
        for (const auto& [send, pos] : local.moves) {
            nowMs += 50;
            if (send) {
                MovePlayerPacket move;
                move.id = player.uniqueId;
                move.pos = pos;
                move.onGround = sayGround;
                from(1, move);
                lowest = std::min(lowest, player.getHealth());
            }
            level->tick();
        }
        for (int32_t i = 0; i < 5; ++i) {
            level->tick();
            lowest = std::min(lowest, player.getHealth());
        }
        return before - lowest;
    }

    static constexpr float kGround = 4.0f;
};

// A joined player's fall costs what the same fall costs a local player, by
// the host's own judgement of its ground: its client saying it is on the
// ground all the way down changes nothing.
TEST_F(ServerFallTest, AJoinedPlayersFallCostsWhatALocalPlayersFallDoes) {
    ServerPlayer& tova = loginAs("Tova", 1);
    for (const float height : {2.0f, 3.0f, 4.0f, 5.0f, 8.0f, 11.0f, 15.0f, 22.0f}) {
        SCOPED_TRACE(testing::Message() << height << " blocks");
        const Fall local = fallLocally(height, 8.5f, 8.5f);
        EXPECT_EQ(local.damage > 0.0f, height > 3.0f);
        const Vec3 start(8.5f, kGround + height + Player::kEyeHeight, 8.5f);
        EXPECT_FLOAT_EQ(fallJoined(tova, local, start, false), local.damage);
        EXPECT_FLOAT_EQ(fallJoined(tova, local, start, true), local.damage) << "whatever its client says";
        nowMs += 5000;
    }
}

} // namespace

namespace {

// A player that moves itself with the game's physics, as a client moves its
// local player, its inputs held.
class RunningPlayer : public TestPlayer {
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

enum class Going {
    Sneak,
    Walk,
    Sprint,
    SprintJumps,
    Swim,
    Fly,
    Row
};

// The flat world with a basin of still water three deep on the ground along
// z 20 to 22 for swims, a lake two deep along z 10 to 16 for boats, and the ground
// along z 2.5 for runs, each from x -24 on along +x, and the air at z 30.5
// for flights from x -62 on; the joined player's surroundings ready that
// far.
class ServerMoveBudgetTest : public ServerHandlerTest {
protected:
    void SetUp() override {
        ServerHandlerTest::SetUp();
        tova = &loginAs("Tova", 1);
        pumpUntil([&] { return readyAround(*tova, 72); });
        for (int32_t x = -32; x <= 52; ++x) {
            for (int32_t z = 19; z <= 23; ++z) {
                for (int32_t y = 4; y <= 6; ++y) {
                    const bool wall = z == 19 || z == 23 || x == -32 || x == 52;
                    setTile(x, y, z, wall ? Tile::stone : Tile::stillWater);
                }
            }
            for (int32_t z = 10; z <= 16; ++z) {
                for (int32_t y = 2; y <= 3; ++y) {
                    setTile(x, y, z, Tile::stillWater);
                }
            }
        }
    }
    void setTile(int32_t x, int32_t y, int32_t z, const Tile* tile) {
        tova->region->setTileAndData(x, y, z, FullTile(tile != nullptr ? tile->id : 0), 3);
    }

    static Vec3 startOf(Going run) {
        switch (run) {
        case Going::Swim: return Vec3(-24.5f, 4.0f + Player::kEyeHeight, 21.5f);
        case Going::Fly: return Vec3(-62.5f, 30.0f, 30.5f);
        case Going::Row: return Vec3(-24.5f, 4.0f, 13.5f);
        default: return Vec3(-24.5f, 4.0f + Player::kEyeHeight, 2.5f);
        }
    }

    // Where the game's physics takes a player (its eyes), or a boat rowed
    // with both paddles, tick by tick from the start of `run`.
    std::vector<Vec3> honestly(Going run, int32_t ticks) {
        std::vector<Vec3> out;
        if (run == Going::Row) {
            Boat boat(*tova->region);
            boat.setPos(startOf(run));
            TestMob rower(*tova->region);
            EXPECT_TRUE(rower.startRiding(boat));
            for (int32_t tick = 0; tick < ticks; ++tick) {
                boat.paddleStrength = {1.0f, 1.0f};
                boat.tick();
                out.push_back(boat.getPos());
            }
            rower.stopRiding(false);
            return out;
        }
        auto made = std::make_unique<RunningPlayer>(*level, "Runner", 90);
        made->setPos(startOf(run));
        // Its surroundings ready along the whole run.
        made->viewRadius = 128;
        made->setPos(Vec3(0.5f, startOf(run).y, startOf(run).z));
        auto& runner = static_cast<RunningPlayer&>(level->addPlayer(std::move(made)));
        runner.prepareRegion(level->createDimension(0)->getChunkSource());
        pumpUntil([&] { return readyAround(runner, 72); });
        runner.setPos(startOf(run));
        runner.yRot = -90.0f;
        runner.forward = run == Going::Sneak ? 0.3f : 1.0f;
        runner.jump = run == Going::SprintJumps;
        runner.setSneaking(run == Going::Sneak);
        runner.setSprinting(run == Going::Sprint || run == Going::SprintJumps || run == Going::Fly);
        runner.abilities.mayfly = runner.abilities.flying = run == Going::Fly;
        for (int32_t tick = 0; tick < ticks; ++tick) {
            runner.tick();
            out.push_back(runner.getPos());
        }
        runner.remove();
        level->tick();
        return out;
    }

    // Tova at the start of `run`, moving as its client says it does: each
    // of `path`'s positions at the time `atMs` gives it (from the first, at
    // 0), the host ticking every 50 ms between. Tova rows a boat of its own
    // for Going::Row. The milliseconds from the first move to the first
    // put-back, or -1 for none.
    int64_t sendRun(Going run, const std::vector<Vec3>& path, const std::function<int64_t(size_t)>& atMs) {
        tova->moves = PlayerMoveCheck();
        tova->vehicleMoves = VehicleMoveCheck();
        tova->changeGameType(run == Going::Fly ? 1 : 0);
        tova->abilities.flying = run == Going::Fly;
        tova->setSneaking(run == Going::Sneak);
        tova->setSprinting(run == Going::Sprint || run == Going::SprintJumps || run == Going::Fly);
        tova->heal(20);
        Boat* boat = nullptr;
        if (run == Going::Row) {
            auto made = std::make_unique<Boat>(*tova->region);
            made->setPos(startOf(run));
            boat = made.get();
            EXPECT_TRUE(level->addEntity(std::move(made)));
            EXPECT_TRUE(tova->startRiding(*boat));
        } else {
            tova->setPos(startOf(run));
            tova->interpolator.steps = 0;
        }
        level->tick();
        sender.sent.clear();
        const int64_t startMs = nowMs;
        int64_t hostMs = nowMs;
        int64_t putBackMs = -1;
        for (size_t i = 0; i < path.size() && putBackMs < 0; ++i) {
            nowMs = startMs + atMs(i);
            while (hostMs + 50 <= nowMs) {
                hostMs += 50;
                level->tick();
            }
            if (boat != nullptr) {
                MoveEntityData record;
                record.id = boat->getOrCreateUniqueID();
                record.pos = path[i];
                MoveEntityPacket packet;
                packet.entries.push_back(record);
                from(1, packet);
                putBackMs = sentTo<MoveEntityPacket>(1).empty() ? -1 : nowMs - startMs;
            } else {
                MovePlayerPacket move;
                move.id = tova->uniqueId;
                move.pos = path[i];
                move.yRot = -90.0f;
                from(1, move);
                for (const MovePlayerPacket* sent : sentTo<MovePlayerPacket>(1)) {
                    if (sent->mode == MovePlayerPacket::Reset) {
                        putBackMs = nowMs - startMs;
                    }
                }
            }
        }
        if (boat != nullptr) {
            tova->stopRiding(false);
            boat->remove();
        }
        tova->setSneaking(false);
        tova->setSprinting(false);
        level->tick();
        nowMs += 5000;
        return putBackMs;
    }

    // `path` with its way along the ground from its `from`th position on
    // `scale` times as long.
    static std::vector<Vec3> faster(const std::vector<Vec3>& path, size_t from, float scale) {
        std::vector<Vec3> out(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(from));
        const Vec3& base = path[from];
        for (size_t i = from; i < path.size(); ++i) {
            const Vec3& at = path[i];
            out.emplace_back(base.x + (at.x - base.x) * scale, at.y, base.z + (at.z - base.z) * scale);
        }
        return out;
    }

    ServerPlayer* tova = nullptr;
};

// Each way of moving, as the game's physics makes it, is never put back,
// also when its moves arrive unevenly (two ticks' at once, or a stall of a
// third of a second and then all of them); 10, 40 and 100 percent faster
// along the ground, it is put back within two seconds.
TEST_F(ServerMoveBudgetTest, ASpeedAboveAWaysTopSpeedIsPutBackWithinTwoSeconds) {
    struct Case {
        const char* what;
        Going run;
    };
    const std::vector<Case> cases = {
        {"sneaking", Going::Sneak},    {"walking", Going::Walk},
        {"sprinting", Going::Sprint},  {"sprint-jumping", Going::SprintJumps},
        {"swimming", Going::Swim},     {"flying", Going::Fly},
        {"rowing a boat", Going::Row},
    };
    // Two seconds to get up to speed, then four more.
    constexpr int32_t kTicks = 120;
    constexpr size_t kUpToSpeed = 40;
    const auto everyTick = [](size_t i) { return static_cast<int64_t>(50 * i); };
    const auto inPairs = [](size_t i) { return static_cast<int64_t>(100 * (i / 2)); };
    const auto stalled = [](size_t i) {
        return i < 30 ? static_cast<int64_t>(50 * i) : i < 37 ? 1850 : static_cast<int64_t>(50 * i);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> path = honestly(c.run, kTicks);
        EXPECT_EQ(sendRun(c.run, path, everyTick), -1) << "honest";
        EXPECT_EQ(sendRun(c.run, path, inPairs), -1) << "honest, two ticks' moves at once";
        EXPECT_EQ(sendRun(c.run, path, stalled), -1) << "honest, a stall and then its moves together";
        for (const float over : {1.1f, 1.4f, 2.0f}) {
            const int64_t putBack = sendRun(c.run, faster(path, kUpToSpeed, over), everyTick);
            EXPECT_GE(putBack, 50 * static_cast<int64_t>(kUpToSpeed)) << over << " times as fast";
            EXPECT_LE(putBack, 50 * static_cast<int64_t>(kUpToSpeed) + 2000) << over << " times as fast";
        }
    }
}

// A jump, or a run of sprint-jumps, after standing still for a while is
// taken like one straight away: standing, a client sends no moves, and the
// time in the air counts from the move that leaves the ground.
TEST_F(ServerMoveBudgetTest, AJumpAfterStandingStillIsNeverPutBack) {
    const std::vector<Vec3> jumps = honestly(Going::SprintJumps, 60);
    std::vector<Vec3> jump;
    {
        auto made = std::make_unique<RunningPlayer>(*level, "Jumper", 91);
        made->setPos(startOf(Going::Walk));
        auto& jumper = static_cast<RunningPlayer&>(level->addPlayer(std::move(made)));
        jumper.prepareRegion(level->createDimension(0)->getChunkSource());
        pumpUntil([&] { return readyAround(jumper, 8); });
        jumper.forward = 0.0f;
        jumper.jump = true;
        for (int32_t tick = 0; tick < 14; ++tick) {
            jumper.tick();
            jump.push_back(jumper.getPos());
        }
        jumper.remove();
        level->tick();
    }
    for (const int64_t restMs : {0, 500, 1000, 2700, 3000, 5000, 10000}) {
        SCOPED_TRACE(testing::Message() << "after " << restMs << " ms at rest");
        for (const auto& [what, path, run] : {std::tuple{"a jump", jump, Going::Walk},
                                              std::tuple{"sprint-jumps", jumps, Going::SprintJumps}}) {
            SCOPED_TRACE(what);
            // A step onto the spot, the rest (no moves), then the jumps from
            // the first move in the air on.
            std::vector<Vec3> moves{startOf(run) + Vec3(0.0f, 0.0f, 0.01f)};
            const auto leaves = std::find_if(path.begin(), path.end(),
                                             [&](const Vec3& at) { return at.y > startOf(run).y + 0.01f; });
            ASSERT_NE(leaves, path.end());
            moves.insert(moves.end(), leaves, path.end());
            EXPECT_EQ(sendRun(run, moves,
                              [&](size_t i) {
                                  return i == 0 ? int64_t{0} : restMs + 50 * static_cast<int64_t>(i);
                              }),
                      -1);
        }
    }
}

} // namespace

namespace {

// A boat whose rider's client moves it goes only where the host would take
// it: rowed across the lake it is taken all the way; up into the air,
// through a wall, or over land at the water's speed it is put back where
// the host has it, its rider with it. A minecart its rider's client moves is
// not taken at all: the host moves it along its rails as its rider's input
// asks, and puts nothing back.
TEST_F(ServerMoveBudgetTest, AVehicleGoesOnlyWhereTheHostWouldTakeIt) {
    const Vec3 onLake = startOf(Going::Row);
    const Vec3 onLand(-24.5f, 4.0f + 0.375f, 6.5f);
    std::vector<Vec3> rowed = honestly(Going::Row, 120);
    // A wall two high across the lake, ten blocks on.
    for (int32_t z = 10; z <= 16; ++z) {
        for (int32_t y = 2; y <= 5; ++y) {
            setTile(-14, y, z, Tile::stone);
        }
    }
    const auto along = [&](const Vec3& from, const std::vector<Vec3>& path) {
        std::vector<Vec3> out;
        for (const Vec3& at : path) {
            out.push_back(from + Vec3(at.x - rowed[0].x, at.y - rowed[0].y, at.z - rowed[0].z));
        }
        return out;
    };
    std::vector<Vec3> up;
    for (int32_t tick = 1; tick <= 60; ++tick) {
        up.push_back(onLake + Vec3(0.1f * static_cast<float>(tick),
                                   std::min(0.25f * static_cast<float>(tick), 10.0f), 0.0f));
    }
    // A quarter block a move at the water's speed, one of them ending three
    // hundredths into the wall.
    std::vector<Vec3> steps;
    for (int32_t tick = 1; tick <= 60; ++tick) {
        steps.push_back(onLake + Vec3(0.23f + 0.25f * static_cast<float>(tick - 1), 0.0f, 0.0f));
    }
    struct Case {
        const char* what;
        Vec3 from;
        std::vector<Vec3> path;
        bool putBack;
        // Where the host may have the boat at the end: no further along x
        // than this, and no higher.
        float maxX;
        float maxY;
    };
    const std::vector<Case> cases = {
        {"rowed along the lake, short of the wall", onLake,
         std::vector<Vec3>(rowed.begin(), rowed.begin() + 36), false, -15.0f, onLake.y + 0.5f},
        {"up into the air", onLake, up, true, 100.0f, 4.0f + VehicleMoveCheck::kFloatAbove},
        {"through the wall", onLake, rowed, true, -14.0f - 1.05f + VehicleMoveCheck::kWallSlack, 100.0f},
        {"through the wall a quarter block at a time", onLake, steps, true,
         -14.0f - 1.05f + VehicleMoveCheck::kWallSlack, 100.0f},
        {"over land at the water's speed", onLand, along(onLand, rowed), true,
         onLand.x + 2.0f + static_cast<float>(VehicleMoveCheck::kBoatOnLandPerSecond) * 6.0f,
         onLand.y + 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tova->vehicleMoves = VehicleMoveCheck();
        auto made = std::make_unique<Boat>(*tova->region);
        made->setPos(c.from);
        Boat& boat = *made;
        ASSERT_TRUE(level->addEntity(std::move(made)));
        ASSERT_TRUE(tova->startRiding(boat));
        sender.sent.clear();
        bool putBack = false;
        for (const Vec3& to : c.path) {
            nowMs += 50;
            MoveEntityData record;
            record.id = boat.getOrCreateUniqueID();
            record.pos = to;
            MoveEntityPacket packet;
            packet.entries.push_back(record);
            from(1, packet);
            level->tick();
            for (const MoveEntityPacket* back : sentTo<MoveEntityPacket>(1)) {
                ASSERT_EQ(back->entries.size(), 1u);
                EXPECT_LT(back->entries[0].pos.distanceTo(tova->vehicleMoves.getPosition()), 0.01f)
                    << "back where the host has it";
                putBack = true;
            }
        }
        EXPECT_EQ(putBack, c.putBack);
        for (int32_t i = 0; i < 5; ++i) {
            level->tick();
        }
        EXPECT_LE(boat.getPos().x, c.maxX);
        EXPECT_LE(boat.getPos().y, c.maxY);
        EXPECT_LT(tova->getPos().distanceTo(boat.getPos()), 1.5f) << "its rider in it";
        tova->stopRiding(false);
        boat.remove();
        level->tick();
        nowMs += 5000;
    }

    // Rails along z 6.5 on the ground, a cart on them, Tova in it.
    for (int32_t x = -24; x <= 0; ++x) {
        setTile(x, 4, 6, Tile::rail);
    }
    std::unique_ptr<Minecart> cart = Minecart::createMinecart(*tova->region, -23.5f, 4.5f, 6.5f);
    Minecart& ridden = *cart;
    ASSERT_TRUE(level->addEntity(std::move(cart)));
    ASSERT_TRUE(tova->startRiding(ridden));
    level->tick();
    const Vec3 start = ridden.getPos();
    sender.sent.clear();
    MoveEntityData record;
    record.id = ridden.getOrCreateUniqueID();
    record.pos = start + Vec3(10.0f, 0.0f, 0.0f);
    MoveEntityPacket moved;
    moved.entries.push_back(record);
    from(1, moved);
    level->tick();
    EXPECT_LT(ridden.getPos().distanceTo(start), 1.0f) << "its client does not move it";
    for (int32_t tick = 0; tick < 60; ++tick) {
        nowMs += 50;
        PlayerInputPacket input;
        input.forward = 1.0f;
        from(1, input);
        MovePlayerPacket riding;
        riding.id = tova->uniqueId;
        riding.pos = tova->getPos();
        riding.mode = MovePlayerPacket::Riding;
        from(1, riding);
        level->tick();
    }
    EXPECT_GT(ridden.getPos().x - start.x, 3.0f) << "the host moves it along its rails";
    EXPECT_NEAR(ridden.getPos().z, 6.5f, 0.01f);
    EXPECT_TRUE(sentTo<MoveEntityPacket>(1).empty());
    for (const MovePlayerPacket* back : sentTo<MovePlayerPacket>(1)) {
        EXPECT_NE(back->mode, MovePlayerPacket::Reset) << "nothing put back";
    }
    tova->stopRiding(false);
}

} // namespace
