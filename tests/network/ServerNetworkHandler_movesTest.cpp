// The host's handling of joined players' moves and of the vehicles they
// steer.

#include "network/ServerNetworkHandler.h"

#include "support/ServerHandlerTest.h"
#include "world/entity/item/Boat.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"

#include <gtest/gtest.h>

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

TEST_F(ServerMovePacketsTest, AMoveFartherThanAPlayerGoesInTheTimeIsRefusedAndMakesNoTerrain) {
    ServerPlayer& tova = loginAs("Tova", 1);
    ServerPlayer& sam = loginAs("Sam", 2);
    (void)sam;
    sender.sent.clear();
    const Vec3 start = tova.getPos();
    MovePlayerPacket move;
    move.id = tova.uniqueId;
    move.pos = start + Vec3(5000.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_TRUE(sentTo<MovePlayerPacket>(2).empty()) << "not relayed";
    for (int i = 0; i < 40; ++i) {
        level->tick();
    }
    EXPECT_LT(std::abs(tova.getPos().x - start.x), 1.0f) << "not taken";
    EXPECT_EQ(level->getDimension(0)->getChunkSource().getExistingChunk(ChunkPos(Vec3(move.pos))), nullptr)
        << "no terrain there";

    // Within a second's reach, then the next second's.
    move.pos = start + Vec3(100.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, move.pos.x);
    move.pos = start + Vec3(150.0f, 0.0f, 0.0f);
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, start.x + 100.0f) << "no time went by";
    nowMs += 500;
    from(1, move);
    EXPECT_FLOAT_EQ(tova.interpolator.x, move.pos.x);
    EXPECT_EQ(sentTo<MovePlayerPacket>(2).size(), 2u);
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
}

} // namespace
