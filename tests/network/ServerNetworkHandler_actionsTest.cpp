// The host's handling of what joined players do to tiles and entities:
// breaking, hitting, their animations, events and actions.

#include "network/ServerNetworkHandler.h"

#include "support/ServerHandlerTest.h"
#include "world/entity/item/Boat.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class ServerActionPacketsTest : public ServerHandlerTest {};

TEST_F(ServerActionPacketsTest, RemovingATileNeedsReachAndTheHostsRules) {
    ServerPlayer& tova = loginAs("Tova", 1);
    tova.setPos(Vec3(0.0f, 3.0f, 0.0f));
    TileSource& region = *tova.region;
    const TileID stone = Tile::stone->id;
    for (const TilePos& pos : {TilePos(12, 3, 0), TilePos(13, 3, 0), TilePos(0, 3, 5)}) {
        region.setTileAndData(pos.x, pos.y, pos.z, FullTile(stone), 3);
    }
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(12, 3, 0)));
    EXPECT_EQ(region.getTile(12, 3, 0), 0) << "12 blocks away";
    tova.setPos(Vec3(0.0f, 3.0f, 0.01f));
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(12, 3, 0)));
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(13, 3, 0)));
    EXPECT_EQ(region.getTile(13, 3, 0), stone) << "past 12 blocks";
    from(2, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), stone) << "not the sender's player";

    level->adventureSettings.immutableWorld = true;
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), stone) << "the world's no-breaking rule holds for remote players";
    level->adventureSettings.immutableWorld = false;
    region.setTileAndData(0, 3, 4, FullTile(Tile::bedrock->id), 3);
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 4)));
    EXPECT_EQ(region.getTile(0, 3, 4), Tile::bedrock->id) << "a survival player cannot break bedrock";
    from(1, RemoveBlockPacket(tova.uniqueId, TilePos(0, 3, 5)));
    EXPECT_EQ(region.getTile(0, 3, 5), 0);
}

TEST_F(ServerActionPacketsTest, PaddlePhasesCountOnlyFromARiderOfThatBoat) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    auto made = std::make_unique<Boat>(*tova.region);
    made->setPos(Vec3(10.0f, 4.0f, 10.0f));
    Boat& boat = *made;
    ASSERT_TRUE(level->addEntity(std::move(made)));
    const EntityUniqueID id = boat.getOrCreateUniqueID();

    from(1, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.0f) << "Tova does not ride it";
    ASSERT_TRUE(tova.startRiding(boat));
    from(2, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.0f) << "Sam does not ride it";

    from(1, AnimatePacket(AnimatePacket::kPaddleRight, id, 0.5f));
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, id, 0.25f));
    EXPECT_EQ(boat.getPaddlePhase(0), 0.5f) << "129 is paddle 0";
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "128 is paddle 1";
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, id, std::nanf("")));
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "not a number";
    from(1, AnimatePacket(AnimatePacket::kPaddleLeft, tova.uniqueId, 0.75f));
    EXPECT_EQ(boat.getPaddlePhase(1), 0.25f) << "naming no boat";
}

TEST_F(ServerActionPacketsTest, TheActionTableSaysWhatIsRelayed) {
    ServerPlayer& tova = loginAs("Tova", 1);
    loginAs("Sam", 2);
    struct Case {
        int32_t action;
        bool relayed;
    };
    const std::vector<Case> cases = {{0, true},   {1, true},   {2, true},   {3, true}, {5, false},
                                     {6, true},   {7, false},  {8, false},  {9, true}, {10, true},
                                     {11, false}, {12, false}, {13, false}, {14, true}};
    for (const Case& c : cases) {
        sender.sent.clear();
        from(1, PlayerActionPacket(tova.uniqueId, c.action));
        EXPECT_EQ(sentTo<PlayerActionPacket>(2).size(), c.relayed ? 1u : 0u) << "action " << c.action;
        EXPECT_TRUE(sentTo<PlayerActionPacket>(1).empty()) << "action " << c.action;
    }
    EXPECT_TRUE(tova.isSneaking() == false);
    from(1, PlayerActionPacket(tova.uniqueId, PlayerActionPacket::StartSneak));
    EXPECT_TRUE(tova.isSneaking());
}

TEST_F(ServerActionPacketsTest, AnEntityEventComesBackToItsSenderButNotToTheHostsOwnPlayer) {
    auto host = TestPlayer::make(*level, "Host", 99, true);
    Player& local = level->addPlayer(std::move(host));
    handler->localPlayer = &local;
    ServerPlayer& tova = loginAs("Tova", 1);
    sender.sent.clear();
    from(1, EntityEventPacket(tova.uniqueId, 4));
    EXPECT_EQ(sentTo<EntityEventPacket>(1).size(), 1u);
    EXPECT_TRUE(sentTo<EntityEventPacket>(99).empty());
}

} // namespace
