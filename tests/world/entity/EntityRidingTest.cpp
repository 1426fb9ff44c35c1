/*
 * Covers how riders and vehicles are tied together and what the network hears of it. Mounting
 * updates both sides, the rider's pointer and the vehicle's list, and marks the list as changed
 * until a host's tick has sent the links. RideWorld records sent packets and can play host or
 * client, since links and motion take different routes on each. Motion reports on the host wait in
 * the dimension's pending lists, while a client's boat sends its own directly. The last test takes
 * a ridden vehicle away together with its chunk.
 */
#include "world/entity/Entity.h"

#include "support/ChunkNeighborhood.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/item/Boat.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const FullTile kStone(1, 0);

// A vehicle that takes any number of riders.
class Wagon : public TestEntity {
public:
    using TestEntity::TestEntity;
    // A plain TestEntity refuses a second rider, so tests of rider order need this override.
    bool canAddRider(Entity&) const override { return true; }
};

// Counts its own ticks.
class Rider : public TestEntity {
public:
    using TestEntity::TestEntity;
    void tick() override {
        // Counted before the base tick, so a test can tell whether a vehicle passed its tick on.
        ++ticks;
        TestEntity::tick();
    }
    int32_t ticks = 0;
};

// Chunks -2..2 with a stone floor at y 63, a recording sender on the level.
class RideWorld {
public:
    explicit RideWorld(bool client = false) : world({.radius = 2, .clientLevel = client}) {
        world.fill({-32, 63, -32}, {47, 63, 47}, kStone);
        world.level.packetSender = &sender;
    }
    TileSource& region() { return *world.region; }

    RecordingPacketSender sender; // outlives the level
    ChunkNeighborhood world;
};

} // namespace

TEST(EntityRidingTest, APlayerGoesFirstAmongTheRiders) {
    RideWorld w;
    Wagon wagon(w.region());
    wagon.setPos(Vec3(8.5f, 64.0f, 8.5f));
    TestEntity pig(w.region(), 0x170C);
    TestPlayer player(w.world.level, "p", 1);
    TestEntity cow(w.region(), 0x170B);
    ASSERT_TRUE(pig.startRiding(wagon));
    ASSERT_TRUE(player.startRiding(wagon));
    ASSERT_TRUE(cow.startRiding(wagon));
    // The pig mounted first, yet the player takes the front, and the others keep the order in
    // which they came.
    EXPECT_EQ(wagon.riders, (std::vector<Entity*>{&player, &pig, &cow}));
    EXPECT_EQ(player.riding, &wagon);
    EXPECT_TRUE(wagon.ridersChanged);
    const std::vector<EntityLink> links = wagon.getLinks();
    ASSERT_EQ(links.size(), 3u);
    // A link holds its type, then the vehicle, then the rider. The front rider gets type 1 and
    // those behind it type 2.
    EXPECT_EQ(links[0], (EntityLink{1, wagon.uniqueId, player.uniqueId}));
    EXPECT_EQ(links[1].type, 2);
    EXPECT_EQ(links[2].type, 2);
    // Three quarters of the vehicle's height of 1.8 is 1.35, so the pig sits at 65.35.
    EXPECT_EQ(pig.getPos(), Vec3(8.5f, 64.0f + 1.8f * 0.75f, 8.5f)) << "seated at the ride height";

    // A plain vehicle takes one rider.
    TestEntity single(w.region());
    // There is no stopRiding call in between: mounting a new vehicle takes the rider off the old
    // one.
    ASSERT_TRUE(pig.startRiding(single));
    EXPECT_FALSE(cow.startRiding(single));
    EXPECT_EQ(pig.lastVehicle, &wagon) << "switching vehicles left the first";
    EXPECT_FALSE(wagon.hasRider(pig));
}

TEST(EntityRidingTest, TheRiderLagsBehindItsVehiclesTurn) {
    RideWorld w;
    TestEntity vehicle(w.region());
    vehicle.setPos(Vec3(8.5f, 64.0f, 8.5f));
    Rider rider(w.region());
    ASSERT_TRUE(rider.startRiding(vehicle));
    vehicle.yRotO = 0.0f;
    vehicle.yRot = 30.0f;
    std::vector<float> lags;
    for (int i = 0; i < 4; ++i) {
        rider.rideTick();
        lags.push_back(rider.yRideRotA);
        // Ends the turn, so the later ticks add nothing and show only how the lag fades.
        vehicle.yRotO = vehicle.yRot;
    }
    // The turn of 30 degrees starts the lag; the first tick takes 10 off, and from 20 on each tick
    // halves it.
    EXPECT_EQ(lags, (std::vector<float>{20.0f, 10.0f, 5.0f, 2.5f}));
    EXPECT_EQ(rider.ticks, 4);
    EXPECT_EQ(rider.motion, Vec3());
}

TEST(EntityRidingTest, DismountingBesideAWallTriesThreeHeights) {
    struct Case {
        int32_t wallTop;
        float expectedY;
    };
    for (const Case& c : {Case{66, 64.0f + std::sqrt(0.5f) * 1.6f + 2.0f}, Case{70, 64.0f}}) {
        // sqrt(0.5) * 1.6 is about 1.13, which puts the expected height of the first case at
        // 67.13. A wall filled up to tile 66 ends at 67, so only the highest try clears it.
        // Against the wall up to 70 every try fails and the rider ends at the vehicle's own
        // height.
        SCOPED_TRACE(c.wallTop);
        RideWorld w;
        w.world.fill({6, 64, 9}, {10, c.wallTop, 10}, kStone);
        TestEntity vehicle(w.region());
        vehicle.setPos(Vec3(8.5f, 64.0f, 8.5f));
        TestEntity rider(w.region());
        ASSERT_TRUE(rider.startRiding(vehicle));
        rider.stopRiding(true); // looking along +z, into the wall
        EXPECT_EQ(rider.riding, nullptr);
        EXPECT_FALSE(vehicle.hasRider(rider));
        EXPECT_FLOAT_EQ(rider.getPos().y, c.expectedY);
        EXPECT_FLOAT_EQ(rider.getPos().x, 8.5f);
    }

    // In the open the first try is taken.
    RideWorld w;
    TestEntity vehicle(w.region());
    vehicle.setPos(Vec3(8.5f, 64.0f, 8.5f));
    TestEntity rider(w.region());
    ASSERT_TRUE(rider.startRiding(vehicle));
    rider.stopRiding(true);
    // The rider lands about 1.13 in front of the vehicle, at z 9.63, which is where the wall stood
    // in the cases above.
    EXPECT_FLOAT_EQ(rider.getPos().z, 8.5f + std::sqrt(0.5f) * 1.6f);
}

TEST(EntityRidingTest, ARemovedVehicleDropsItsRiderBeforeTheRiderTicks) {
    RideWorld w;
    TestEntity vehicle(w.region());
    vehicle.setPos(Vec3(8.5f, 64.0f, 8.5f));
    Rider rider(w.region());
    ASSERT_TRUE(rider.startRiding(vehicle));
    vehicle.remove();
    // The ride tick notices the removal, lets go of the vehicle and skips the rider's own tick,
    // hence the count of 0.
    rider.rideTick();
    EXPECT_EQ(rider.riding, nullptr);
    EXPECT_EQ(rider.ticks, 0);
    // The pointer to the last vehicle stays set after the dismount, so the vehicle must live at
    // least as long as it may be compared.
    EXPECT_EQ(rider.lastVehicle, &vehicle);
}

TEST(EntityRidingTest, LinksTravelFromTheHostOnly) {
    for (const bool client : {false, true}) {
        SCOPED_TRACE(client);
        RideWorld w(client);
        TestEntity vehicle(w.region());
        vehicle.setPos(Vec3(8.5f, 64.0f, 8.5f));
        Rider rider(w.region());
        ASSERT_TRUE(rider.startRiding(vehicle));

        // The vehicle's tick sends its new links and ticks its riders.
        vehicle.tickInRegion(w.region());
        // On a client the same tick sends no links, leaves the changed mark set and does not tick
        // the rider.
        const auto made = w.sender.of<SetEntityLinkPacket>();
        ASSERT_EQ(made.size(), client ? 0u : 1u);
        EXPECT_EQ(vehicle.ridersChanged, client) << "cleared once sent";
        EXPECT_EQ(rider.ticks, client ? 0 : 1);
        if (!client) {
            EXPECT_EQ(made[0]->as<SetEntityLinkPacket>()->link,
                      (EntityLink{1, vehicle.uniqueId, rider.uniqueId}));
        }

        // Emptied so that the next check sees only what the dismount sends.
        w.sender.sent.clear();
        rider.stopRiding(false);
        const auto ended = w.sender.of<SetEntityLinkPacket>();
        ASSERT_EQ(ended.size(), client ? 0u : 1u);
        if (!client) {
            // A link of type 0 ends the ride. It is sent by the dismount itself, without waiting
            // for the vehicle's tick.
            EXPECT_EQ(ended[0]->as<SetEntityLinkPacket>()->link,
                      (EntityLink{0, vehicle.getOrCreateUniqueID(), rider.getOrCreateUniqueID()}));
        }
    }

    // A client's own player tells the host it left.
    RideWorld w(true);
    TestEntity vehicle(w.region());
    TestPlayer local(w.world.level, "me", 1, true);
    ASSERT_TRUE(local.startRiding(vehicle));
    local.stopRiding(false);
    const auto left = w.sender.of<InteractPacket>();
    ASSERT_EQ(left.size(), 1u);
    // The rider in the loop was no player and its client stayed silent; a local player reports the
    // vehicle it left, with action 3.
    EXPECT_EQ(left[0]->as<InteractPacket>()->action, 3);
    EXPECT_EQ(left[0]->as<InteractPacket>()->target, vehicle.uniqueId);
}

TEST(EntityRidingTest, TheAddPacketCarriesTheEntity) {
    RideWorld w;
    Boat boat(w.region());
    boat.setPos(Vec3(8.5f, 64.0f, 8.5f));
    boat.setRot(90.0f, 0.0f);
    TestEntity rider(w.region(), 0x170C);
    ASSERT_TRUE(rider.startRiding(boat));
    // Set after mounting, so these are the rider's angles while seated.
    rider.setRot(10.0f, 5.0f);
    rider.motion = Vec3(0.1f, 0.0f, 0.0f);
    const std::unique_ptr<Packet> packet = rider.getAddPacket();
    const auto* add = dynamic_cast<const AddEntityPacket*>(packet.get());
    ASSERT_NE(add, nullptr);
    // The rider's yaw of 10 is added to the boat's 90, while the pitch goes out unchanged.
    EXPECT_EQ(add->yRot, 100.0f) << "relative to the boat";
    EXPECT_EQ(add->xRot, 5.0f);
    EXPECT_EQ(add->type, 0x170C);
    EXPECT_EQ(add->id, rider.uniqueId);
    EXPECT_EQ(add->pos, rider.getPos());
    EXPECT_EQ(add->motion, rider.motion);
    // The packet points at the rider's own data and holds no copy, so the rider has to outlive it.
    EXPECT_EQ(add->data, &rider.entityData);

    const std::unique_ptr<Packet> boatPacket = boat.getAddPacket();
    const auto* boatAdd = dynamic_cast<const AddEntityPacket*>(boatPacket.get());
    ASSERT_NE(boatAdd, nullptr);
    // The vehicle's packet brings its links along, so a receiver learns of the rider together with
    // the boat.
    EXPECT_EQ(boatAdd->links, (std::vector<EntityLink>{{1, boat.uniqueId, rider.uniqueId}}));

    TestEntity untyped(w.region(), kEntityTypeNone);
    // An entity without a type has no add packet, so callers must be ready for null.
    EXPECT_EQ(untyped.getAddPacket(), nullptr);
}

TEST(EntityRidingTest, MotionIsReportedOnBigChangesAndOnComingToRest) {
    RideWorld w;
    std::unique_ptr<Mob> cow =
        EntityFactory::createEntity(0x170B, w.region(), Vec3(8.5f, 64.0f, 8.5f), Vec2());
    Dimension& dimension = w.world.dimension;
    cow->sendMotionPacketIfNeeded();
    EXPECT_EQ(dimension.pendingMoves.entries.size(), 1u) << "the first report";
    EXPECT_EQ(dimension.pendingMoves.entries[0].pos, cow->getPos());
    cow->sendMotionPacketIfNeeded();
    EXPECT_EQ(dimension.pendingMoves.entries.size(), 1u) << "nothing moved";

    cow->motion = Vec3(0.1f, 0.0f, 0.0f);
    // From rest to 0.1 the squared change is 0.01, too little to report; 0.3 gives 0.09 and goes
    // out.
    cow->sendMotionPacketIfNeeded();
    EXPECT_TRUE(dimension.pendingMotions.entries.empty()) << "a squared change of 0.01";
    cow->motion = Vec3(0.3f, 0.0f, 0.0f);
    cow->sendMotionPacketIfNeeded();
    ASSERT_EQ(dimension.pendingMotions.entries.size(), 1u) << "0.09";
    EXPECT_EQ(dimension.pendingMotions.entries[0].motion, Vec3(0.3f, 0.0f, 0.0f));
    // Changes are measured from the last motion sent, 0.3, and not from the previous call: 0.19
    // squared is 0.0361. The limit lies between that and the 0.0441 reported below.
    cow->motion = Vec3(0.49f, 0.0f, 0.0f);
    cow->sendMotionPacketIfNeeded();
    EXPECT_EQ(dimension.pendingMotions.entries.size(), 1u) << "0.0361 from the motion last sent";
    cow->motion = Vec3(0.51f, 0.0f, 0.0f);
    cow->sendMotionPacketIfNeeded();
    EXPECT_EQ(dimension.pendingMotions.entries.size(), 2u) << "0.0441";
    // From 0.1 to rest is again only 0.01 squared, so this report comes from the rule for stopping
    // and not from the size of the change.
    cow->lastSentMotion = Vec3(0.1f, 0.0f, 0.0f);
    cow->motion = Vec3();
    cow->sendMotionPacketIfNeeded();
    ASSERT_EQ(dimension.pendingMotions.entries.size(), 3u) << "coming to rest is reported";
    EXPECT_EQ(dimension.pendingMotions.entries[2].motion, Vec3());

    // An entity without movement tracking reports nothing.
    TestEntity plain(w.region());
    // A change of 1 is far above the limit, so the silence is due to the missing tracking.
    plain.motion = Vec3(1.0f, 0.0f, 0.0f);
    plain.sendMotionPacketIfNeeded();
    EXPECT_EQ(dimension.pendingMotions.entries.size(), 3u);
}

TEST(EntityRidingTest, AClientBoatReportsAtOnceThroughTheLevelsSender) {
    RideWorld w(true);
    Boat boat(w.region());
    boat.setPos(Vec3(8.5f, 64.0f, 8.5f));
    boat.motion = Vec3(0.5f, 0.0f, 0.0f);
    boat.sendMotionPacketIfNeeded();
    EXPECT_TRUE(w.world.dimension.pendingMoves.entries.empty())
        << "a client copy no one steers reports nothing";
    // This call bypasses the dimension's pending lists and hands one move and one motion packet
    // straight to the sender.
    boat.sendClientMotionPacketIfNeeded();
    const auto moves = w.sender.of<MoveEntityPacket>();
    const auto motions = w.sender.of<SetEntityMotionPacket>();
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(motions.size(), 1u);
    EXPECT_EQ(moves[0]->as<MoveEntityPacket>()->entries[0].pos, boat.getPos());
    EXPECT_EQ(motions[0]->as<SetEntityMotionPacket>()->entries[0].motion, boat.motion);
    EXPECT_EQ(motions[0]->as<SetEntityMotionPacket>()->entries[0].id, boat.uniqueId);
    boat.sendClientMotionPacketIfNeeded();
    EXPECT_EQ(w.sender.sent.size(), 2u) << "nothing changed since";

    RideWorld host;
    Boat hosted(host.region());
    // On a host the client's route does nothing, even for a boat that has never reported.
    hosted.sendClientMotionPacketIfNeeded();
    EXPECT_TRUE(host.sender.sent.empty());
}

TEST(EntityRidingTest, ARiderThrownIntoADiscardedChunkLeavesTheLevelWithIt) {
    // Keeps its rider where it stands, so that the two are listed in
    // different chunks.
    class Cart : public TestEntity {
    public:
        using TestEntity::TestEntity;
        void positionRider(Entity&) override {}
    };
    RideWorld w;
    auto cart = std::make_unique<Cart>(w.region());
    // Chunk 0 ends at x 16, so the cart at 15.5 and the rider at 16.5 stand a block apart but in
    // different chunks.
    cart->setPos(Vec3(15.5f, 64.0f, 8.5f));
    // The reference is taken before the level receives ownership and serves for the checks
    // afterwards.
    Cart& vehicle = *cart;
    ASSERT_TRUE(w.world.level.addEntity(std::move(cart)));
    auto owned = std::make_unique<Rider>(w.region());
    owned->setPos(Vec3(16.5f, 64.0f, 8.5f));
    Rider& rider = *owned;
    ASSERT_TRUE(w.world.level.addEntity(std::move(owned)));
    ASSERT_TRUE(rider.startRiding(vehicle));
    // Mounting did not move the rider, so discarding chunk (0, 0) starts with only the cart in its
    // list.
    ASSERT_EQ(rider.chunkPos, ChunkPos(1, 0));

    // Thrown off onto the cart, the rider moves into the leaving chunk.
    LevelChunk& leaving = w.world.chunk(0, 0);
    w.world.level.onChunkDiscarded(leaving);
    EXPECT_EQ(rider.riding, nullptr);
    // The list grows while the chunk is being discarded: the thrown rider is added behind the
    // cart. Both must be taken out of the level, or it would keep finding an entity whose chunk is
    // gone.
    ASSERT_EQ(leaving.entities.size(), 2u);
    // The discarded chunk still holds both entities, which keeps the two references valid here.
    EXPECT_EQ(leaving.entities[1].get(), &rider);
    EXPECT_TRUE(w.world.chunk(1, 0).entities.empty());
    EXPECT_EQ(w.world.level.getEntity(rider.uniqueId, true), nullptr);
    EXPECT_EQ(w.world.level.getEntity(vehicle.uniqueId, true), nullptr);
    EXPECT_FALSE(rider.added);
}
