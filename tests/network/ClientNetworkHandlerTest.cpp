/*
 * Hands a ClientNetworkHandler hand-built packets and disconnects, then checks what reached the
 * game object, the level's listener and the players. The game's client hooks each append a line of
 * text to one shared list, so comparing that list shows which hooks ran, in what order and with
 * which arguments. The fixture's handler starts with a null level, and joinWorld later gives it a
 * client level with a local and another player. Two tests build a handler over a ServerLevel
 * instead, where a disconnect or an attribute update must leave the players as they were.
 */
#include "network/ClientNetworkHandler.h"

#include "network/RakNetPacketSender.h"

#include "nbt/CompoundTag.h"

#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/TestGame.h"
#include "support/TestPlayer.h"
#include "support/TileBehaviourWorld.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/level/LevelSettings.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/ServerLevel.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The game object writing down what its client hooks are asked.
class HookedGame : public TestGame {
public:
    void onLocalPlayerReady(Player& player) override { shown.push_back("ready " + player.name); }
    void showDisconnectionScreen(const std::string& key) override { shown.push_back("screen " + key); }
    void clearChatMessages() override { shown.push_back("clear chat"); }
    void addChatMessage(const std::string& sender, const std::string& text) override {
        shown.push_back("chat <" + sender + "> " + text);
    }
    // Keeps just the first parameter, and adds no trailing space when there is none: a key "k"
    // with {"Tova"} is written as "translated k Tova", without parameters as "translated k".
    void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) override {
        shown.push_back("translated " + key + (parameters.empty() ? "" : " " + parameters[0]));
    }
    void showPopupNotice(const std::string& key) override { shown.push_back("popup " + key); }
    void showTipMessage(const std::string& text) override { shown.push_back("tip " + text); }
    // Null until a test joins a world, which is how the case of a spawn without a local player is
    // reached.
    Player* getLocalPlayer() override { return localPlayer; }

    // One entry for each hook call, oldest first. Tests clear it between steps so that a
    // comparison covers the last step alone.
    std::vector<std::string> shown;
    Player* localPlayer = nullptr;
};

class ClientNetworkHandlerTest : public testing::Test {
protected:
    void SetUp() override { ChunkNeighborhood::registerAll(); }
    // The listener is declared after the game, so it is destroyed first, while the game still
    // holds the level. It has to leave the level here, or the level would keep a listener that is
    // gone. Tests that never joined have no level.
    void TearDown() override {
        if (Level* level = game.getLevel()) {
            level->removeListener(listener);
        }
    }

    // A joining session whose level is a client level with the local player
    // and one other player; the handler holds that level.
    void joinWorld() {
        game.setupClientGame(nullptr);
        auto made = std::make_unique<MultiPlayerLevel>(sounds, "temp", LevelSettings());
        made->createDimension(0);
        Player& local = made->addPlayer(TestPlayer::make(*made, "Me", 1, true));
        other = &made->addPlayer(TestPlayer::make(*made, "Other", 2));
        // The player's address stays good after the move below: moving the unique_ptr hands over
        // the level without relocating it.
        game.localPlayer = &local;
        game.setLevel(std::move(made));
        // The handler was built with a null level and does not pick up the game's new one by
        // itself, so it is set by hand, after setLevel has taken ownership.
        handler.level = game.getLevel();
        game.getLevel()->addListener(listener);
    }

    HookedGame game;
    RecordingSoundPlayer sounds;
    // Built from the game and its packet sender, so it must stay declared after the game.
    ClientNetworkHandler handler{game.getPacketSender(), game, nullptr};
    RecordingListener listener;
    Player* other = nullptr;
    const RakNet::RakNetGUID host{9};
};

// Without a level an empty reason falls back to the "disconnected" text, and a given reason is
// shown as it is. There is no game to leave, so no leave is requested.
TEST_F(ClientNetworkHandlerTest, ADisconnectBeforeAnyLevelShowsItsReasonOrDisconnected) {
    handler.onDisconnect(host, "");
    EXPECT_EQ(game.shown,
              (std::vector<std::string>{"clear chat", "screen disconnectionScreen.disconnected"}));
    EXPECT_FALSE(game.isLeaveRequested());

    // The first handler has already dealt with its disconnect and would show no second screen, so
    // the given reason needs a new one.
    ClientNetworkHandler fresh(game.getPacketSender(), game, nullptr);
    game.shown.clear();
    fresh.onDisconnect(host, "disconnectionScreen.serverFull");
    EXPECT_EQ(game.shown.back(), "screen disconnectionScreen.serverFull");
}

// With a level an empty reason becomes "noReason", not "disconnected" as before joining. The other
// player is removed while the local one stays.
TEST_F(ClientNetworkHandlerTest, InGameADisconnectIsShownOnceAndLeavesTheGame) {
    joinWorld();
    handler.onDisconnect(host, "");
    EXPECT_EQ(game.shown, (std::vector<std::string>{"clear chat", "screen disconnectionScreen.noReason"}));
    EXPECT_TRUE(game.isLeaveRequested());
    EXPECT_TRUE(other->removed);
    EXPECT_FALSE(game.localPlayer->removed);

    game.shown.clear();
    // Put back by hand, so that the check below can tell whether the second disconnect removes the
    // player again.
    other->removed = false;
    handler.onDisconnect(host, "disconnectionScreen.disconnected");
    EXPECT_TRUE(game.shown.empty()) << "no second screen and no second clearing";
    EXPECT_TRUE(other->removed) << "the other players still leave";
}

// A handler over a ServerLevel shows nothing, removes nobody and does not even mark the disconnect
// as handled.
TEST_F(ClientNetworkHandlerTest, TheHostsOwnObserverIgnoresDisconnects) {
    ServerLevel hosted(sounds, nullptr, "World", LevelSettings());
    Level* level = &hosted;
    level->addPlayer(TestPlayer::make(*level, "Remote", 2));
    ClientNetworkHandler observer(game.getPacketSender(), game, level);
    observer.onDisconnect(host, "disconnectionScreen.disconnected");
    EXPECT_TRUE(game.shown.empty());
    EXPECT_FALSE(level->players[0]->removed);
    EXPECT_FALSE(observer.disconnectHandled);
}

TEST_F(ClientNetworkHandlerTest, PlayStatusesRefuseOrSpawnTheLocalPlayer) {
    PlayStatusPacket tooOld(PlayStatusPacket::LoginFailedClient);
    handler.handle(host, tooOld);
    EXPECT_EQ(game.shown.back(), "screen disconnectionScreen.outdatedClient");

    ClientNetworkHandler second(game.getPacketSender(), game, nullptr);
    PlayStatusPacket hostOld(PlayStatusPacket::LoginFailedServer);
    second.handle(host, hostOld);
    EXPECT_EQ(game.shown.back(), "screen disconnectionScreen.outdatedServer");

    game.shown.clear();
    PlayStatusPacket spawn(PlayStatusPacket::PlayerSpawn);
    second.handle(host, spawn);
    EXPECT_TRUE(game.shown.empty()) << "no local player: nothing";

    joinWorld();
    game.localPlayer->spawnVec = Vec3(3.5f, 70.0f, 4.5f);
    // The same handler took the outdated client refusal above. That does not stop it from spawning
    // the player once it has a level.
    handler.handle(host, spawn);
    EXPECT_EQ(game.shown, std::vector<std::string>{"ready Me"});
    EXPECT_FLOAT_EQ(game.localPlayer->getPos().x, 3.5f) << "respawned at its spawn point";
}

TEST_F(ClientNetworkHandlerTest, TextsReachTheHudByTheirType) {
    const std::vector<std::pair<TextPacket, std::string>> cases = {
        {TextPacket::createRaw("hello"), "chat <> hello"},
        {TextPacket::createChat("Tova", "hi"), "chat <Tova> hi"},
        {TextPacket::createTranslated("\u00a7e%multiplayer.player.joined", {"Tova"}),
         "translated \u00a7e%multiplayer.player.joined Tova"},
        {TextPacket(TextPacket::kPopup, "", "popup.key", {}), "popup popup.key"},
        {TextPacket(TextPacket::kTip, "", "a tip", {}), "tip a tip"},
    };
    // The cases are const, so each packet is copied and the handler gets one it may change.
    for (auto [packet, expected] : cases) {
        game.shown.clear();
        handler.handle(host, packet);
        EXPECT_EQ(game.shown, std::vector<std::string>{expected});
    }
    game.shown.clear();
    // Type 9 matches none of the known text types, and such a packet is dropped without reaching a
    // hook.
    TextPacket unknown(9, "", "x", {});
    handler.handle(host, unknown);
    EXPECT_TRUE(game.shown.empty());
}

TEST_F(ClientNetworkHandlerTest, ParticleEventsSkipTheListenersAndAllAsleepResetsTheSleepTimer) {
    LevelEventPacket ignored(Level::kEventAllSleeping, Vec3(), 0);
    handler.handle(host, ignored);
    EXPECT_TRUE(listener.events.empty()) << "no level yet";

    joinWorld();
    // The low part of the event id carries the particle type: 0x4001 arrives at the listener as a
    // particle of type 1, and not as a level event.
    LevelEventPacket particle(0x4001, Vec3(1, 2, 3), 7);
    handler.handle(host, particle);
    EXPECT_EQ(listener.particles, 1);
    EXPECT_EQ(listener.lastParticle.type, static_cast<ParticleType>(1));
    EXPECT_TRUE(listener.only("level event").empty());

    // A value other than zero, so that the reset shows.
    game.localPlayer->sleepTimer = 50;
    LevelEventPacket asleep(Level::kEventAllSleeping, Vec3(), 0);
    handler.handle(host, asleep);
    EXPECT_EQ(game.localPlayer->sleepTimer, 0);
    EXPECT_TRUE(game.localPlayer->allSleeping);
    // Unlike the particle, this event is also passed on to the listeners, once.
    EXPECT_EQ(listener.only("level event").size(), 1u);
}

TEST_F(ClientNetworkHandlerTest, AttributesChangeOnlyOnAClientLevel) {
    ServerLevel hosted(sounds, nullptr, "World", LevelSettings());
    Player& remote = hosted.addPlayer(TestPlayer::make(hosted, "Remote", 2));
    ClientNetworkHandler observer(game.getPacketSender(), game, &hosted);
    UpdateAttributesPacket update;
    update.id = remote.getOrCreateUniqueID();
    // The leading 7 is what becomes the current value. The attribute starts at 20, so 20
    // afterwards means the update was ignored and 7 that it was applied.
    update.attributes.push_back({7.0f, 0.0f, 20.0f, Player::hungerAttribute.getName()});
    observer.handle(host, update);
    EXPECT_FLOAT_EQ(remote.getAttribute(Player::hungerAttribute).getCurrentValue(), 20.0f);

    joinWorld();
    // The same update is sent again with just the id changed, so the different outcome comes from
    // the kind of level.
    update.id = game.localPlayer->getOrCreateUniqueID();
    handler.handle(host, update);
    EXPECT_FLOAT_EQ(game.localPlayer->getAttribute(Player::hungerAttribute).getCurrentValue(), 7.0f);
}

} // namespace

TEST(ClientNetworkHandlerTileEntityTest, TheHostsTileEntityStateReachesTheOneInTheLocalPlayersRegion) {
    TileBehaviourWorld world;
    world.addPlayer<TestPlayer>("local", 3, Vec3(0.5f, 64.0f, 0.5f), true);
    TestGame game;
    ClientNetworkHandler handler(world.sender, game, &world.world.level);
    // Placing the tile creates the sign's tile entity. The packet then loads its data into the one
    // that is already there.
    world.set({2, 64, 2}, {63, 0});
    CompoundTag data;
    data.putString("id", "Sign");
    data.putString("Text1", "from the host, cut here");
    TileEntityDataPacket packet({2, 64, 2}, std::move(data));
    handler.handle(RakNet::RakNetGUID(1), packet);
    const auto* sign = TileEntity::as<SignTileEntity>(world.region().getTileEntity({2, 64, 2}));
    ASSERT_NE(sign, nullptr);
    // A sign line holds 15 characters: the 23 sent are cut after "from the host, ", the trailing
    // blank included.
    EXPECT_EQ(sign->lines[0], "from the host, ");

    // No tile entity there, or no level: nothing happens.
    packet.pos = TilePos(5, 64, 5);
    handler.handle(RakNet::RakNetGUID(1), packet);
    ClientNetworkHandler unbound(world.sender, game, nullptr);
    unbound.handle(RakNet::RakNetGUID(1), packet);
}
