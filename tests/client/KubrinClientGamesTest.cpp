// Starting a local world and hosting it, preparing a join, leaving and the
// host's restart, on a client whose screens are written down.

#include "client/KubrinClient.h"

#include "Core/Resources/I18n.h"
#include "Core/Threading/WorkerPool.h"
#include "RakNet/RakPeerInterface.h"
#include "client/Options.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/LevelRenderer.h"
#include "game/GameSession.h"
#include "network/IRakNetInstance.h"
#include "network/MultiplayerService.h"
#include "network/ServerNetworkHandler.h"
#include "support/Deadline.h"
#include "support/InputClient.h"
#include "support/TestPlayer.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Shown {
    std::vector<std::string> screens;
    std::vector<std::function<void()>> tasks;
};

class GamesChooser : public ScreenChooser {
public:
    GamesChooser(Shown& shown, KubrinClient& client, SetScreen set)
        : ScreenChooser(client, std::move(set), false, 1), shown(shown) {}
    void showStartMenuScreen() override { shown.screens.push_back("start menu"); }
    void showProgressScreen(int32_t kind, std::function<void()> completion) override {
        shown.screens.push_back("progress " + std::to_string(kind));
        shown.tasks.push_back(std::move(completion));
    }
    void showDisconnectionScreen(const std::string& messageKey) override {
        shown.screens.push_back("disconnection " + messageKey);
    }
    Shown& shown;
};

class GamesFactory : public InputClientFactory {
public:
    GamesFactory(InputClientRecord& record, Shown& shown) : InputClientFactory(record), shown(shown) {}
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        return std::make_unique<GamesChooser>(shown, client, std::move(set));
    }
    Shown& shown;
};

class GamesClient : public KubrinClient {
public:
    GamesClient(InputClientRecord& record, Shown& shown)
        : KubrinClient(1, kArguments, std::make_unique<GamesFactory>(record, shown), &ManualClock::read) {}
    using KubrinClient::_restartHosting;
    static constexpr const char* kArguments[] = {"kubrin"};
};

class KubrinClientGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder.platform = &platform;
        client = std::make_unique<GamesClient>(record, shown);
        client->setPlatformHolder(&holder);
        client->init();
        I18n::setCurrent(nullptr);
        client->_initStaticRegistries("Host");
        shown.screens.clear();
    }
    void TearDown() override {
        client.reset();
        I18n::setCurrent(nullptr);
    }

    std::string worlds() const { return storage.path + ExternalFileLevelStorageSource::kWorldsFolder; }

    // startGame, then the progress screen's task.
    void start(const std::string& id, const std::string& name, int32_t gameType = 0) {
        LevelSettings settings;
        settings.seed = 77;
        settings.gameType = gameType;
        settings.generator = GeneratorType::Flat;
        client->startGame(id, name, settings);
        ASSERT_EQ(shown.screens.back(), "progress 1");
        ASSERT_TRUE(shown.tasks.back());
        shown.tasks.back()();
    }
    ServerNetworkHandler* server() const {
        return client->getSession() != nullptr ? client->getSession()->getServerHandler() : nullptr;
    }

    TempFolder storage;
    InputStoragePlatform platform{storage.path};
    AppPlatformHolder holder;
    InputClientRecord record;
    Shown shown;
    std::unique_ptr<GamesClient> client;
};

TEST_F(KubrinClientGamesTest, StartingAFreshWorldMakesTheLocalPlayerAndHostsIt) {
    start("fresh", "Fresh");
    Level* level = client->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->isClientSide());
    auto* player = dynamic_cast<LocalPlayer*>(client->getLocalPlayer());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(level->players.size(), 1u);
    EXPECT_EQ(level->players[0].get(), player);
    EXPECT_EQ(player->name, "Host");
    EXPECT_EQ(player->clientId, static_cast<int64_t>(client->getClientId()));
    EXPECT_EQ(player->clientUUID, client->getClientUUID());
    EXPECT_EQ(player->owner, client->getPeer().getPeer()->GetMyGUID());
    EXPECT_NE(player->uniqueId, -1) << "an id from the level's counter";
    EXPECT_EQ(level->getNewUniqueID(), player->uniqueId + 1);
    EXPECT_EQ(player->loadingState, LocalPlayer::kWaitingForWorld);

    EXPECT_EQ(client->getCameraEntity(), player);
    EXPECT_EQ(client->getLevelRenderer()->level, level);
    EXPECT_TRUE(client->isHosting());
    ASSERT_NE(server(), nullptr);
    EXPECT_EQ(server()->localPlayer, player);
    EXPECT_FALSE(server()->incomingAllowed) << "not before the player is ready";
    RakNet::RakPeerInterface& peer = *client->getPeer().getPeer();
    EXPECT_EQ(peer.GetMaximumIncomingConnections(), Kubrin::kMaxHostedPlayers);
    if (peer.IsActive()) { // another test may hold the port
        EXPECT_EQ(peer.GetMyBoundAddress().GetPort(), Kubrin::kHostPort);
        EXPECT_EQ(peer.GetMyBoundAddress().ToString().rfind("127.0.0.1", 0), 0u) << "loopback only in tests";
    }
    const std::array<std::string, 4>& info = client->getMultiplayerService()->hostInfo;
    EXPECT_EQ(info[0], "fresh");
    EXPECT_EQ(info[1], "Fresh");
    EXPECT_EQ(info[2], "survival");
}

// The whole road: the level's ticks load the surroundings, the host places
// its own player (a respawn packet to itself that the local observer sees),
// the player starts and the host takes logins.
TEST_F(KubrinClientGamesTest, AHostedWorldTicksUntilItsPlayerStartsAndThenTakesLogins) {
    start("road", "Road");
    auto* player = dynamic_cast<LocalPlayer*>(client->getLocalPlayer());
    ASSERT_NE(player, nullptr);
    Deadline::waitUntil([&] { return player->loadingState == LocalPlayer::kReady; },
                        [&] {
                            client->getLevel()->tick();
                            WorkerPool::instance()->processMainThread();
                        });
    EXPECT_TRUE(player->ready);
    EXPECT_GE(player->loadingProgress, 105.0f / 114.0f);
    ASSERT_NE(server(), nullptr);
    EXPECT_TRUE(server()->incomingAllowed);
    client->leaveGame(false);
}

TEST_F(KubrinClientGamesTest, AWorldThatCannotOpenShowsItsErrorWithTheWorldName) {
    DBStorage held("held", worlds() + "/held"); // another open holds it
    start("held", "My \"World\"");
    EXPECT_EQ(shown.screens.back(), "disconnection \"My \"World\"\" worldError.IO");
    EXPECT_EQ(client->getSession(), nullptr);
    EXPECT_EQ(client->getLocalPlayer(), nullptr);
    EXPECT_FALSE(client->isHosting());
}

TEST_F(KubrinClientGamesTest, TheReadyLocalPlayerOpensTheHostWhileTheGameIsVisible) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        client->getOptions().serverVisible = visible;
        start(visible ? "shown" : "hidden", "World");
        ASSERT_NE(server(), nullptr);
        client->onLocalPlayerReady(*client->getLocalPlayer());
        EXPECT_EQ(server()->incomingAllowed, visible);
        if (visible) {
            EXPECT_EQ(server()->serverName, "Host");
        }
        client->leaveGame(false);
        EXPECT_EQ(client->getSession(), nullptr);
        EXPECT_EQ(client->getLocalPlayer(), nullptr);
        EXPECT_EQ(client->getCameraEntity(), nullptr);
        EXPECT_EQ(client->getLevelRenderer()->level, nullptr);
        EXPECT_FALSE(client->isHosting());
    }
}

TEST_F(KubrinClientGamesTest, RestartingTheHostKeepsTheLocalPlayerAndDropsTheOthers) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        client->getOptions().serverVisible = visible;
        start(visible ? "shown" : "hidden", "World");
        Level& level = *client->getLevel();
        Player* local = client->getLocalPlayer();
        Player& remote = level.addPlayer(TestPlayer::make(level, "Guest", 9));
        server()->disallowIncomingConnections();

        client->_restartHosting();
        EXPECT_EQ(client->getLocalPlayer(), local);
        EXPECT_FALSE(local->removed);
        EXPECT_TRUE(remote.removed);
        EXPECT_EQ(server()->incomingAllowed, visible) << "announced again only while visible";
        EXPECT_TRUE(client->isHosting());
        client->leaveGame(false);
    }
}

TEST_F(KubrinClientGamesTest, OnePreparationAllowsOneConnectionAttempt) {
    EXPECT_FALSE(client->joinMultiplayer("127.0.0.1", 19999)) << "not prepared";
    EXPECT_FALSE(client->joinMultiplayerViaNAT("127.0.0.1", 19999, "42")) << "not prepared: not a success";

    client->startMultiplayerDiscovery();
    ASSERT_NE(client->getSession(), nullptr);
    EXPECT_NE(client->getSession()->getClientHandler(), nullptr);
    EXPECT_EQ(client->getLevel(), nullptr);
    EXPECT_TRUE(client->isJoinAllowed());
    EXPECT_TRUE(client->joinMultiplayer("127.0.0.1", 19999));
    EXPECT_FALSE(client->isJoinAllowed());
    EXPECT_FALSE(client->joinMultiplayer("127.0.0.1", 19999)) << "a second attempt needs a new preparation";

    client->startMultiplayerDiscovery();
    EXPECT_TRUE(client->joinMultiplayer("localhost", 19999));
}

} // namespace
