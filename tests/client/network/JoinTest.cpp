// A host and clients in one process over the loopback transport: the host's
// handler over a hosted world, a client game object joining it, and bare
// peers that log in by hand.

#include "client/network/LegacyClientNetworkHandler.h"

#include "Core/Threading/WorkerPool.h"
#include "client/KubrinClient.h"
#include "client/gui/Gui.h"
#include "game/GameSession.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "network/ServerPlayer.h"
#include "support/Deadline.h"
#include "support/MemoryLevelStorage.h"
#include "support/NetworkPeers.h"
#include "support/TestLevel.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelSettings.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/ServerLevel.h"
#include "world/level/net/ConnectionPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A HUD that writes down its translated lines.
class RecordingHud : public Gui {
public:
    using Gui::Gui;
    // Keeps the key and, after a space, the first parameter; further ones are dropped. The key "k"
    // with parameters "a" and "b" is stored as "k a". The base class is not called.
    void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) override {
        lines.push_back(key + (parameters.empty() ? "" : " " + parameters[0]));
    }
    std::vector<std::string> lines;
};

class HudFactory : public WidgetClientFactory {
public:
    using WidgetClientFactory::WidgetClientFactory;
    std::unique_ptr<Gui> makeGui(KubrinClient& client) override {
        auto made = std::make_unique<RecordingHud>(client);
        // Ownership passes to the caller, so this pointer is good only while the returned HUD
        // lives.
        hud = made.get();
        return made;
    }
    RecordingHud* hud = nullptr;
};

// Runs a host and its clients from the test's own thread. SetUp() starts the client object and a
// hosted level with its network handler, but no join; the tests do that. Received packets are
// handled when step() pumps the peers, so a test waits with runUntil(), which repeats step() until
// its condition holds.
class JoinTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // 64 x 32 skins (the default one depends on the client id).
        images->images["mob/rowan.png"] = blankImage(64, 32);
        images->images["mob/wren.png"] = blankImage(64, 32);
        makeFont();
        images->storagePath = storage.path;
        auto factory = std::make_unique<HudFactory>(fontSheet);
        // Taken before the unique_ptr is moved away, because the HUD and the chooser are read from
        // the factory after start().
        HudFactory& made = *factory;
        client = std::make_unique<RecordingClient>(std::move(factory), &clock);
        client->start(platformHolder, *images, 854, 480);
        client->_initStaticRegistries("Tester");
        hud = made.hud;
        chooser = made.chooser;

        LevelSettings settings;
        // The join test looks for this seed in the client's own level data.
        settings.seed = 4321;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        hostLevel = std::make_unique<ServerLevel>(sounds, std::make_unique<MemoryLevelStorage>(world),
                                                  "World", settings);
        (void)hostPeer.host("World", 0, 5); // true only with a punch-through facilitator
        // The result of host() is ignored, so this is the check that the peer really started.
        ASSERT_TRUE(hostPeer.getPeer()->IsActive());
        hostSender = std::make_unique<RakNetPacketSender>(hostPeer);
        // The level holds a plain pointer to the sender, which TearDown() clears before it frees
        // the sender.
        hostLevel->packetSender = hostSender.get();
        server = std::make_unique<ServerNetworkHandler>(*client, *hostLevel, nullptr, hostPeer, *hostSender,
                                                        *client, nullptr);
        server->allowIncomingConnections("World");
    }
    void TearDown() override {
        if (client != nullptr) {
            client->_clearGameSession();
        }
        // The order matters: senders were built on the instances inside bare, and peers points at
        // the same objects, so both lists are emptied before bare destroys them.
        senders.clear();
        peers.clear();
        bare.clear();
        server.reset();
        // The level outlives its sender by a few lines, so its pointer is cleared first. The peer
        // is disconnected once the handler and the sender that use it are gone.
        hostLevel->packetSender = nullptr;
        hostSender.reset();
        hostPeer.disconnect();
        hostLevel.reset();
        WidgetTestEnvironment::TearDown();
    }

    // Asks the peer for the port it bound, so no test depends on a fixed number.
    uint16_t port() { return hostPeer.getPeer()->GetMyBoundAddress().GetPort(); }

    // One round: the host's pump and tick, the client's pump, the bare
    // peers, the main thread's jobs.
    void step() {
        hostPeer.runEvents(*server);
        // Session and handler are looked up again in each round, as either can be missing.
        if (GameSession* session = client->getSession()) {
            if (NetEventCallback* handler = session->getActiveHandler()) {
                client->getPeer().runEvents(*handler);
            }
        }
        for (NetworkPeer* peer : peers) {
            peer->pump();
        }
        hostLevel->tick();
        WorkerPool::instance()->processMainThread();
    }
    // The default argument is evaluated at the call, so where names the test's line and not this
    // helper.
    template <typename Done>
    void runUntil(Done done, const std::source_location& where = std::source_location::current()) {
        Deadline::waitUntil(
            done, [this] { step(); }, where);
    }

    // Gives null when there is no session, and also when the session's handler is missing or of
    // another type.
    LegacyClientNetworkHandler* joiningHandler() const {
        GameSession* session = client->getSession();
        return session != nullptr ? dynamic_cast<LegacyClientNetworkHandler*>(session->getClientHandler())
                                  : nullptr;
    }
    // A level alone is not enough: the player counts as spawned once the handler is also among
    // that level's listeners.
    bool spawned() const {
        LegacyClientNetworkHandler* handler = joiningHandler();
        if (handler == nullptr || handler->multiPlayerLevel == nullptr) {
            return false;
        }
        const std::vector<LevelListener*>& listeners = handler->multiPlayerLevel->listeners;
        return std::find(listeners.begin(), listeners.end(), handler) != listeners.end();
    }

    // A bare peer connected to the host that sends a login.
    NetworkPeer& bareLogin(const LoginPacket& login) {
        // The peers are held by pointer, so the returned reference stays valid when later logins
        // make the vector grow.
        bare.push_back(std::make_unique<NetworkPeer>());
        NetworkPeer& peer = *bare.back();
        // Listed before connecting, because step() pumps the peers in this list and the wait below
        // depends on that.
        peers.push_back(&peer);
        EXPECT_TRUE(peer.instance.connect("127.0.0.1", port()));
        runUntil([&] { return peer.callback.count("connect") == 1; });
        // The sender stays: a long login goes out as a batch when its
        // compression completes.
        senders.push_back(std::make_unique<RakNetPacketSender>(peer.instance));
        // login is const, so a modifiable copy goes to send().
        LoginPacket copy = login;
        senders.back()->send(copy);
        return peer;
    }

    MemoryWorld world;
    RecordingSoundPlayer sounds;
    std::unique_ptr<ServerLevel> hostLevel;
    RakNetInstance hostPeer;
    std::unique_ptr<RakNetPacketSender> hostSender;
    std::unique_ptr<ServerNetworkHandler> server;
    RecordingHud* hud = nullptr;
    std::vector<std::unique_ptr<NetworkPeer>> bare;
    std::vector<std::unique_ptr<RakNetPacketSender>> senders;
    std::vector<NetworkPeer*> peers;
};

TEST_F(JoinTest, AClientLogsInGetsItsWorldAndSpawnsWithTheJoinedLine) {
    client->startMultiplayerDiscovery();
    // The qualified name turns off virtual dispatch, so KubrinClient's own join runs whatever
    // RecordingClient may override.
    ASSERT_TRUE(client->KubrinClient::joinMultiplayer("127.0.0.1", port()));
    runUntil([&] { return spawned(); });

    ASSERT_EQ(hostLevel->players.size(), 1u);
    auto* remote = dynamic_cast<ServerPlayer*>(hostLevel->players[0].get());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->name, "Tester");
    EXPECT_EQ(remote->clientUUID, client->getClientUUID());
    // 64 x 32 pixels at 4 bytes each make 8192, the size of the skins set up for this client.
    EXPECT_EQ(remote->skin.size(), 8192u);
    EXPECT_FALSE(remote->waitingToStart);

    Level* level = client->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isClientSide());
    EXPECT_EQ(level->getLevelData().seed, 4321);
    ASSERT_NE(client->getLocalPlayer(), nullptr);
    EXPECT_EQ(client->getLocalPlayer()->uniqueId, remote->uniqueId) << "one id on both sides";
    // The line may come after the spawn, so it gets a wait of its own.
    runUntil([&] { return !hud->lines.empty(); });
    EXPECT_EQ(hud->lines.front(), "\u00a7e%multiplayer.player.joined Tester");
}

TEST_F(JoinTest, TheSameNameAndUuidAsAClientStillThereAndBadLoginsAreTurnedAway) {
    client->startMultiplayerDiscovery();
    ASSERT_TRUE(client->KubrinClient::joinMultiplayer("127.0.0.1", port()));
    runUntil([&] { return spawned(); });

    // Each of these three logins breaks one rule: a dash in the name, a skin of 100 bytes, and a
    // protocol2 of 29. The first two get a goodbye with a reason, the third a status 2. They are
    // waited for together, so their order does not matter.
    NetworkPeer& badName = bareLogin(LoginPacket("no-dashes", 5, UUID(5, 5), false, std::string(8192, 'a')));
    NetworkPeer& badSkin = bareLogin(LoginPacket("Skinny", 6, UUID(6, 6), false, std::string(100, 'a')));
    LoginPacket future("Future", 7, UUID(7, 7), false, std::string(8192, 'a'));
    future.protocol2 = 29;
    NetworkPeer& tooNew = bareLogin(future);
    runUntil([&] {
        return badName.callback.count("goodbye disconnectionScreen.invalidName") == 1 &&
               badSkin.callback.count("goodbye disconnectionScreen.invalidSkin") == 1 &&
               tooNew.callback.count("status 2") == 1;
    });

    // Name, client id and UUID are those of the client already in the game; only the skin differs.
    NetworkPeer& again = bareLogin(LoginPacket("Tester", client->getClientId(), client->getClientUUID(),
                                               false, std::string(16384, 'b')));
    runUntil([&] { return again.callback.count("goodbye disconnectionScreen.loggedinOtherLocation") == 1; });
    EXPECT_EQ(again.callback.count("status 0"), 0u);
    EXPECT_FALSE(client->isLeaveRequested()) << "the first client, still heard from, stays";
    // Players flagged as removed may still be in the list, so they are left out of the count.
    EXPECT_EQ(std::count_if(hostLevel->players.begin(), hostLevel->players.end(),
                            [](const std::unique_ptr<Player>& p) { return !p->removed; }),
              1);
}

} // namespace
