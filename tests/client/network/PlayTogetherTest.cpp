// A host and two client game objects in one process over the loopback
// transport: each client sees the other move, break and place tiles, and
// the host's world keeps what they did.

#include "client/network/LegacyClientNetworkHandler.h"

#include "Core/File/File.h"
#include "Core/Threading/WorkerPool.h"
#include "RakNet/RakPeerInterface.h"
#include "client/KubrinClient.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/LevelRenderer.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "game/Vibration.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "network/ServerPlayer.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/RemotePlayer.h"
#include "world/level/LevelSettings.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

class PlayTogetherTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        // 64 x 32 skins (the default one depends on the client id).
        images->images["mob/rowan.png"] = blankImage(64, 32);
        images->images["mob/wren.png"] = blankImage(64, 32);
        makeFont();
        // Client ids of their own: the ids two clients make in the same
        // second are the same, and so would be their UUIDs, which the host
        // takes from one player at a time.
        tova = startClient("Tova", tovaFolder, 7101);
        sam = startClient("Sam", samFolder, 7102);

        LevelSettings settings;
        settings.seed = 4321;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        storageSource = std::make_unique<ExternalFileLevelStorageSource>(hostFolder.path);
        hostLevel = std::make_unique<ServerLevel>(sounds, storageSource->createLevelStorage("world"), "World",
                                                  settings);
        (void)hostPeer.host("World", 0, 5); // true only with a punch-through facilitator
        ASSERT_TRUE(hostPeer.getPeer()->IsActive());
        hostSender = std::make_unique<RakNetPacketSender>(hostPeer);
        hostLevel->packetSender = hostSender.get();
        hostMode = std::make_unique<GameMode>(*hostSender, hostLevel.get(), sounds, vibration);
        server = std::make_unique<ServerNetworkHandler>(*tova, *hostLevel, hostMode.get(), hostPeer,
                                                        *hostSender, *tova, nullptr);
        server->allowIncomingConnections("World");
        // The host's time runs as the real one, so that its login deadline
        // is the real game's; a dig winds it on by a tick a round.
        const auto start = std::chrono::steady_clock::now();
        server->clock = [this, start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         start)
                       .count() +
                   hostMsAhead;
        };
    }
    void TearDown() override {
        for (RecordingClient* each : {tova.get(), sam.get()}) {
            if (each != nullptr) {
                each->_clearGameSession();
            }
        }
        server.reset();
        hostMode.reset();
        if (hostLevel != nullptr) {
            hostLevel->packetSender = nullptr;
        }
        hostSender.reset();
        hostPeer.disconnect();
        hostLevel.reset();
        sam.reset();
        tova.reset();
        WidgetTestEnvironment::TearDown();
    }

    std::unique_ptr<RecordingClient> startClient(const std::string& name, TempFolder& folder,
                                                 uint64_t clientId) {
        images->storagePath = folder.path;
        (void)File::createDirectories(folder.path + KubrinClient::kStorageFolder);
        writeFile(folder.path + KubrinClient::kStorageFolder + "/clientId.txt", std::to_string(clientId));
        auto made =
            std::make_unique<RecordingClient>(std::make_unique<WidgetClientFactory>(fontSheet), &clock);
        made->start(platformHolder, *images, 854, 480);
        made->_initStaticRegistries(name);
        return made;
    }

    uint16_t port() { return hostPeer.getPeer()->GetMyBoundAddress().GetPort(); }

    // One round: the host's flush, pump and tick; each client's pump and
    // tick; the main thread's jobs.
    void step() {
        server->onFrame();
        hostPeer.runEvents(*server);
        for (RecordingClient* each : {tova.get(), sam.get()}) {
            if (GameSession* session = each->getSession()) {
                if (NetEventCallback* handler = session->getActiveHandler()) {
                    each->getPeer().runEvents(*handler);
                }
                if (Level* level = session->getLevel()) {
                    level->tick();
                }
            }
        }
        hostLevel->tick();
        WorkerPool::instance()->processMainThread();
    }
    template <typename Done>
    void runUntil(Done done, const std::source_location& where = std::source_location::current()) {
        Deadline::waitUntil(
            done, [this] { step(); }, where);
    }

    static bool spawned(RecordingClient& client) {
        GameSession* session = client.getSession();
        auto* handler = session != nullptr
                            ? dynamic_cast<LegacyClientNetworkHandler*>(session->getClientHandler())
                            : nullptr;
        if (handler == nullptr || handler->multiPlayerLevel == nullptr) {
            return false;
        }
        const std::vector<LevelListener*>& listeners = handler->multiPlayerLevel->listeners;
        return std::find(listeners.begin(), listeners.end(), handler) != listeners.end();
    }
    // The client's copy of the other player named.
    static RemotePlayer* copyOf(RecordingClient& client, const std::string& name) {
        Level* level = client.getLevel();
        if (level == nullptr) {
            return nullptr;
        }
        for (const std::unique_ptr<Player>& player : level->players) {
            if (auto* remote = dynamic_cast<RemotePlayer*>(player.get());
                remote != nullptr && !remote->removed && remote->name == name) {
                return remote;
            }
        }
        return nullptr;
    }
    static TileID tileAt(RecordingClient& client, const TilePos& pos) {
        Player* player = client.getLocalPlayer();
        return player != nullptr && player->region != nullptr ? player->region->getTile(pos) : 0xFF;
    }
    // How far apart two places are over the ground: a player put above the
    // ground falls to it, and its copies with it.
    static float across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Moves the client's player as its input would, and tells the host,
    // whose time runs on by what a walk there takes (4 blocks a second).
    void walk(RecordingClient& client, const Vec3& to) {
        Player& player = *client.getLocalPlayer();
        hostMsAhead += static_cast<int64_t>(across(player.getPos(), to) / 4.0f * 1000.0f);
        player.setPos(to);
        MovePlayerPacket move;
        move.id = player.uniqueId;
        move.pos = to;
        move.onGround = true;
        client.getPacketSender().send(move);
    }

    TempFolder tovaFolder;
    TempFolder samFolder;
    std::unique_ptr<RecordingClient> tova;
    std::unique_ptr<RecordingClient> sam;
    TempFolder hostFolder;
    std::unique_ptr<LevelStorageSource> storageSource;
    RecordingSoundPlayer sounds;
    NullVibration vibration;
    std::unique_ptr<ServerLevel> hostLevel;
    RakNetInstance hostPeer;
    std::unique_ptr<RakNetPacketSender> hostSender;
    std::unique_ptr<GameMode> hostMode;
    std::unique_ptr<ServerNetworkHandler> server;
    int64_t hostMsAhead = 0;
};

TEST_F(PlayTogetherTest, TwoClientsSeeEachOtherMoveBreakAndPlaceAndTheHostKeepsIt) {
    tova->startMultiplayerDiscovery();
    ASSERT_TRUE(tova->KubrinClient::joinMultiplayer("127.0.0.1", port()));
    runUntil([&] { return spawned(*tova); });
    sam->startMultiplayerDiscovery();
    ASSERT_TRUE(sam->KubrinClient::joinMultiplayer("127.0.0.1", port()));
    runUntil(
        [&] { return spawned(*sam) && copyOf(*tova, "Sam") != nullptr && copyOf(*sam, "Tova") != nullptr; });

    // Each sees the other walk.
    const Vec3 tovaTo = tova->getLocalPlayer()->getPos() + Vec3(3.0f, 0.0f, 0.0f);
    walk(*tova, tovaTo);
    runUntil([&] { return across(copyOf(*sam, "Tova")->getPos(), tovaTo) < 0.01f; });
    const Vec3 samTo = sam->getLocalPlayer()->getPos() + Vec3(0.0f, 0.0f, -2.0f);
    walk(*sam, samTo);
    runUntil([&] { return across(copyOf(*tova, "Sam")->getPos(), samTo) < 0.01f; });

    // The ground under them: the top layer of the flat world.
    const TilePos broken(10, 3, 8);
    const TilePos placedOn(10, 3, 10);
    const TilePos placed = placedOn.above();
    runUntil([&] {
        return tileAt(*tova, broken) != 0 && tileAt(*tova, broken) != 0xFF &&
               tileAt(*sam, broken) == tileAt(*tova, broken) && tileAt(*sam, placedOn) != 0 &&
               tileAt(*sam, placedOn) != 0xFF;
    });
    const TileID ground = tileAt(*tova, broken);

    // Tova digs it as a survival player's held button does, a tick a round:
    // the host allows the break once the tile's digging time has passed.
    GameMode& tovaMode = *tova->getSession()->getGameMode();
    tovaMode.startDestroyBlock(*tova->getLocalPlayer(), broken.x, broken.y, broken.z, 1);
    runUntil([&] {
        tovaMode.continueDestroyBlock(*tova->getLocalPlayer(), broken.x, broken.y, broken.z, 1);
        hostMsAhead += 50;
        return tileAt(*tova, broken) == 0;
    });
    runUntil([&] { return tileAt(*sam, broken) == 0; });

    // Sam places dirt the host gave it, held in its hand.
    Player* samOnHost = nullptr;
    for (const std::unique_ptr<Player>& each : hostLevel->players) {
        samOnHost = each->name == "Sam" ? each.get() : samOnHost;
    }
    ASSERT_NE(samOnHost, nullptr);
    ItemInstance given(*Tile::dirt, 1, 0);
    samOnHost->inventory.setItem(Inventory::kLinkCount, &given);
    samOnHost->inventory.linkSlot(0, Inventory::kLinkCount);
    samOnHost->inventory.selectedSlot = 0;
    samOnHost->sendInventory();
    Player& samPlayer = *sam->getLocalPlayer();
    runUntil([&] {
        const ItemInstance* held = samPlayer.getSelectedItem();
        return held != nullptr && held->tile == Tile::dirt;
    });
    GameMode& samMode = *sam->getSession()->getGameMode();
    ASSERT_TRUE(samMode.useItemOn(samPlayer, samPlayer.getSelectedItem(), placedOn, 1,
                                  Vec3(placedOn.x + 0.5f, placedOn.y + 1.0f, placedOn.z + 0.5f)));
    runUntil([&] { return tileAt(*tova, placed) == Tile::dirt->id; });
    EXPECT_EQ(samOnHost->inventory.getItem(Inventory::kLinkCount), nullptr) << "the host used it up";

    EXPECT_EQ(hostLevel->getDimension(0)->tileSource->getTile(broken), 0);
    EXPECT_EQ(hostLevel->getDimension(0)->tileSource->getTile(placed), Tile::dirt->id);

    // The host's world, opened again from what it saved.
    for (RecordingClient* each : {tova.get(), sam.get()}) {
        each->_clearGameSession();
    }
    server.reset();
    hostMode.reset();
    hostLevel->packetSender = nullptr;
    hostLevel.reset();
    ServerLevel reopened(sounds, storageSource->createLevelStorage("world"), "World", LevelSettings());
    Dimension* overworld = reopened.createDimension(0);
    ASSERT_NE(overworld, nullptr);
    auto viewer = TestPlayer::make(reopened, "viewer", 9);
    viewer->viewRadius = 32;
    viewer->setPos(Vec3(10.5f, 4.0f, 9.5f));
    Player& added = reopened.addPlayer(std::move(viewer));
    added.prepareRegion(overworld->getChunkSource());
    Deadline::waitUntil([&] { return added.region->hasChunksAt(10, 3, 9, 4); },
                        [] { WorkerPool::instance()->processMainThread(); });
    EXPECT_EQ(added.region->getTile(broken), 0) << "the broken tile stays broken";
    EXPECT_EQ(added.region->getTile(placed), Tile::dirt->id) << "the placed tile stays";
    EXPECT_EQ(added.region->getTile(TilePos(11, 3, 8)), ground);
}

// The host sends a joined player to the nether: the client's player
// carries the change out in its copy of the level, its level renderer
// follows the new dimension, and it starts again once the nether around it
// has arrived.
TEST_F(PlayTogetherTest, AJoinedPlayerSentToTheNetherArrivesThereWithItsRenderersFollowing) {
    tova->startMultiplayerDiscovery();
    ASSERT_TRUE(tova->KubrinClient::joinMultiplayer("127.0.0.1", port()));
    const auto local = [&] { return dynamic_cast<LocalPlayer*>(tova->getLocalPlayer()); };
    runUntil(
        [&] { return spawned(*tova) && local() != nullptr && local()->loadingState == LocalPlayer::kReady; });
    ServerPlayer* onHost = nullptr;
    for (const std::unique_ptr<Player>& player : hostLevel->players) {
        if (player->name == "Tova") {
            onHost = dynamic_cast<ServerPlayer*>(player.get());
        }
    }
    ASSERT_NE(onHost, nullptr);
    Level& copy = *tova->getLevel();
    ASSERT_EQ(tova->getLevelRenderer()->dimension, copy.getDimension(0));

    onHost->changeDimension(1);
    EXPECT_EQ(onHost->portalCooldown, Player::kTripPortalCooldown);
    runUntil([&] { return local()->getDimensionId() == 1; });
    EXPECT_EQ(local()->loadingState, LocalPlayer::kWaitingAfterDimensionChange);
    ASSERT_NE(copy.getDimension(1), nullptr);
    EXPECT_EQ(tova->getLevelRenderer()->dimension, copy.getDimension(1));
    EXPECT_EQ(tova->getCameraEntity(), local());
    runUntil([&] {
        return local()->loadingState == LocalPlayer::kReady &&
               local()->dimensionChangeState == Player::kNoChange &&
               onHost->dimensionChangeState == Player::kNoChange;
    });
    EXPECT_EQ(onHost->getDimensionId(), 1);
    EXPECT_FALSE(local()->respawnAfterChange) << "the host heard that the player is there";
}

} // namespace
