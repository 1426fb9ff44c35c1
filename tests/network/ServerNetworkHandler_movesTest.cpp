// The host's handling of joined players' moves and of the vehicles they
// steer.

#include "network/ServerNetworkHandler.h"

#include "network/PlayerMoveCheck.h"
#include "support/ServerHandlerTest.h"
#include "support/TestPlayer.h"
#include "world/entity/item/Boat.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
    EXPECT_LE(reached, PlayerMoveCheck::kFlyingPerSecond * PlayerMoveCheck::kBurstSeconds);
    EXPECT_GT(reached, 40.0f);
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 5u) << "only what was taken is relayed";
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
        made->setPos(Vec3(x, 4.0f, 10.0f));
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
        record.pos = each->getPos() + Vec3(0.0f, 0.0f, 2.0f);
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
