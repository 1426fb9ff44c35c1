// Starting a local world and hosting it, preparing a join, leaving and the
// host's restart, on a client whose screens are written down.

#include "client/KubrinClient.h"

#include "Core/Resources/I18n.h"
#include "Core/Threading/WorkerPool.h"
#include "RakNet/RakPeerInterface.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/OffsetPosTranslator.h"
#include "client/gui/screens/DisconnectionScreen.h"
#include "client/online/UserManager.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/LevelRenderer.h"
#include "game/GameSession.h"
#include "network/IRakNetInstance.h"
#include "network/MPGame.h"
#include "network/MultiplayerService.h"
#include "network/ServerNetworkHandler.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeldPort.h"
#include "support/InputClient.h"
#include "support/TelemetryLog.h"
#include "support/TestPlayer.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Inventory.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One record shared by the fake chooser, the multiplayer service and the Gui. Because screens and
// join requests go into the same list, a test can check their order across these objects. They
// hold it by reference, so it has to outlive the client.
struct Shown {
    std::vector<std::string> screens;
    std::vector<std::function<void()>> tasks;
    std::vector<std::string> chat;
};

class GamesChooser : public ScreenChooser {
public:
    GamesChooser(Shown& shown, KubrinClient& client, SetScreen set)
        : ScreenChooser(client, std::move(set), false, 1), shown(shown) {}
    void showStartMenuScreen() override { shown.screens.push_back("start menu"); }
    // Only stores the completion and runs nothing. The work behind a progress screen therefore
    // waits until the test calls the task itself.
    void showProgressScreen(int32_t kind, std::function<void()> completion) override {
        shown.screens.push_back("progress " + std::to_string(kind));
        shown.tasks.push_back(std::move(completion));
    }
    void showDisconnectionScreen(const std::string& messageKey) override {
        shown.screens.push_back("disconnection " + messageKey);
    }
    void showWorldNoticeScreen(const std::string& messageKey) override {
        shown.screens.push_back("notice " + messageKey);
    }
    Shown& shown;
};

// A signed-in user.
class SignedInUsers : public Social::UserManager {
public:
    using UserManager::UserManager;
    // Answers true whatever the state of the profile, so hosting and joining never wait for a
    // sign-in here.
    bool isSignedIn() const override { return true; }
};

// Offline: every join fails at once; the handles asked for are kept.
class JoinNotingService : public Social::MultiplayerService {
public:
    explicit JoinNotingService(Shown& shown) : shown(shown) {}
    // Calls the completion before it returns, so the failure is handled inside the same client
    // tick and its screen comes right after the "join" entry.
    void joinGame(const Social::MPGame& game, std::function<void(bool)> completion) override {
        shown.screens.push_back("join " + game.extraText2);
        completion(false);
    }
    Shown& shown;
};

// Keeps every chat line, with or without a font to draw it.
class NotingGui : public Gui {
public:
    NotingGui(KubrinClient& client, Shown& shown) : Gui(client), shown(shown) {}
    // Notes the text first, then lets the real Gui handle the line as usual. The sender is not
    // kept.
    void addMessage(const std::string& sender, const std::string& text) override {
        shown.chat.push_back(text);
        Gui::addMessage(sender, text);
    }
    Shown& shown;
};

// Swaps in the fakes as the client asks for its parts, and gives the same Shown to the Gui, the
// chooser and the multiplayer service. Whatever it does not override comes from
// InputClientFactory.
class GamesFactory : public InputClientFactory {
public:
    GamesFactory(InputClientRecord& record, Shown& shown) : InputClientFactory(record), shown(shown) {}
    std::unique_ptr<Gui> makeGui(KubrinClient& client) override {
        return std::make_unique<NotingGui>(client, shown);
    }
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        return std::make_unique<GamesChooser>(shown, client, std::move(set));
    }
    std::unique_ptr<Social::UserManager> makeUserManager(Social::LocalProfile::Source profile) override {
        return std::make_unique<SignedInUsers>(std::move(profile));
    }
    std::unique_ptr<Social::MultiplayerService> makeMultiplayerService(Social::UserManager&) override {
        return std::make_unique<JoinNotingService>(shown);
    }
    Shown& shown;
};

// Builds a client on the fakes and the manual clock and makes _restartHosting callable from the
// tests. The argument list is static, so it exists before the base constructor that receives it
// runs.
class GamesClient : public KubrinClient {
public:
    GamesClient(InputClientRecord& record, Shown& shown)
        : KubrinClient(1, kArguments, std::make_unique<GamesFactory>(record, shown), &ManualClock::read) {}
    using KubrinClient::_restartHosting;
    static constexpr const char* kArguments[] = {"kubrin"};
};

// Each test gets an initialised client with its own temporary storage. The member order matters:
// the platform is built from the storage path, and the client is declared last, so it would be
// destroyed before the record, the holder and the Shown it refers to.
class KubrinClientGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder.platform = &platform;
        client = std::make_unique<GamesClient>(record, shown);
        client->setPlatformHolder(&holder);
        // Read before the port is overwritten, so one test can still check the port a game uses by
        // default.
        gamePort = client->getHostPort();
        client->setHostPort(0); // any free port: tests never hold the game's
        client->init();
        // Tests start without a current language. Those that check translated text set their own
        // and clear it again.
        I18n::setCurrent(nullptr);
        client->_initStaticRegistries("Host");
        // Drops what the start of the client showed, so the lists hold only what a test causes.
        shown.screens.clear();
    }
    void TearDown() override {
        // The client goes first, while its storage folder and platform still exist.
        client.reset();
        I18n::setCurrent(nullptr);
    }

    // Each world has a folder named by its id below this one, which lets tests place files in a
    // world before it is opened.
    std::string worlds() const { return storage.path + ExternalFileLevelStorageSource::kWorldsFolder; }

    // startGame, then the progress screen's task.
    void start(const std::string& id, const std::string& name, int32_t gameType = 0) {
        // The seed is fixed and the world flat, so each run starts from the same terrain.
        LevelSettings settings;
        settings.seed = 77;
        settings.gameType = gameType;
        settings.generator = GeneratorType::Flat;
        client->startGame(id, name, settings);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the level or the player again before they use them.
        ASSERT_EQ(shown.screens.back(), "progress 1");
        ASSERT_TRUE(shown.tasks.back());
        // Opens the world within this call. If that fails, a disconnection screen follows the
        // progress entry, so on return the last screen tells the outcome.
        shown.tasks.back()();
    }
    // Null without a session and whatever the session reports otherwise, so tests assert on the
    // result before they follow it.
    ServerNetworkHandler* server() const {
        return client->getSession() != nullptr ? client->getSession()->getServerHandler() : nullptr;
    }

    int32_t gamePort = 0;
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
    // This call draws an id itself. Getting the one right after the player's shows that the player
    // took the last id drawn: a player with id 5 makes the counter answer 6.
    EXPECT_EQ(level->getNewUniqueID(), player->uniqueId + 1);
    EXPECT_EQ(player->loadingState, LocalPlayer::kWaitingForWorld);

    EXPECT_EQ(client->getCameraEntity(), player);
    EXPECT_EQ(client->getLevelRenderer()->level, level);
    EXPECT_TRUE(client->isHosting());
    ASSERT_NE(server(), nullptr);
    EXPECT_EQ(server()->localPlayer, player);
    // The player is only waiting for the world at this point, as no tick has run since the start.
    EXPECT_FALSE(server()->incomingAllowed) << "not before the player is ready";
    RakNet::RakPeerInterface& peer = *client->getPeer().getPeer();
    EXPECT_EQ(client->getPeer().getMaxPlayers(), Kubrin::kMaxHostedPlayers);
    EXPECT_GT(peer.GetMaximumIncomingConnections(), Kubrin::kMaxHostedPlayers) << "room for logins too";
    // Compares the value saved in SetUp, since the client's own setting was replaced by 0 there.
    EXPECT_EQ(gamePort, Kubrin::kHostPort) << "the port a game is hosted on";
    ASSERT_TRUE(peer.IsActive());
    // The client asked for port 0, meaning any free one, so the system must have chosen a real
    // port by now.
    EXPECT_NE(peer.GetMyBoundAddress().GetPort(), 0);
    // Searching backwards from position 0 can match only at the start of the string. It serves as
    // a prefix test, because the text may go on after the address.
    EXPECT_EQ(peer.GetMyBoundAddress().ToString().rfind("127.0.0.1", 0), 0u) << "loopback only in tests";
    EXPECT_TRUE(client->getHostingProblem().empty());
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
    // Each round ticks the level and then runs what the worker pool has waiting for the main
    // thread. Loading needs both, so a loop with the ticks alone could wait until the deadline.
    Deadline::waitUntil([&] { return player->loadingState == LocalPlayer::kReady; },
                        [&] {
                            client->getLevel()->tick();
                            WorkerPool::instance()->processMainThread();
                        });
    EXPECT_TRUE(player->ready);
    // 105 / 114 is about 0.92. The check does not ask for 1, so the player may start before the
    // progress is full.
    EXPECT_GE(player->loadingProgress, 105.0f / 114.0f);
    ASSERT_NE(server(), nullptr);
    EXPECT_TRUE(server()->incomingAllowed);
    client->leaveGame(false);
}

// Through a portal on the host: the level carries the player into the
// nether, the level renderer lets go of the overworld and follows the
// player's new region, and the player plays on there.
TEST_F(KubrinClientGamesTest, AHostedPlayerThroughAPortalPlaysOnInTheNetherWithTheRenderersFollowing) {
    start("trip", "Trip");
    auto* player = dynamic_cast<LocalPlayer*>(client->getLocalPlayer());
    ASSERT_NE(player, nullptr);
    Level& level = *client->getLevel();
    // One round of play, used both for the first loading and for the arrival in the nether.
    const auto run = [&] {
        level.tick();
        WorkerPool::instance()->processMainThread();
    };
    Deadline::waitUntil([&] { return player->loadingState == LocalPlayer::kReady; }, run);
    LevelRenderer& renderer = *client->getLevelRenderer();
    // The starting point for the later check: without it, a renderer already on another dimension
    // could pass unnoticed.
    ASSERT_EQ(renderer.dimension, level.getDimension(0));

    player->changeDimension(1);
    // This and the renderer checks run before any further tick, so the change of dimension has to
    // reach the renderer inside changeDimension itself.
    EXPECT_EQ(player->getDimensionId(), 1);
    ASSERT_NE(level.getDimension(1), nullptr);
    EXPECT_EQ(renderer.dimension, level.getDimension(1)) << "re-pointed as the player arrived";
    EXPECT_EQ(renderer.level, &level);
    // The arrival itself takes ticks, as the new surroundings have to load. The region and its
    // chunks are checked only after the change is over.
    Deadline::waitUntil([&] { return player->dimensionChangeState == Player::kNoChange; }, run);
    ASSERT_NE(player->region, nullptr);
    const TilePos at(player->getPos());
    EXPECT_TRUE(player->region->hasChunksAt(at.x, at.y, at.z, 16));
    EXPECT_EQ(client->getCameraEntity(), player);
    // The change of dimension must not send the player back to the waiting state of a first start.
    EXPECT_EQ(player->loadingState, LocalPlayer::kReady);
    client->leaveGame(false);
}

// An invitation during play: the game is left with the start menu, a
// joining session is prepared on the next tick and the multiplayer service
// asked on the one after; offline it fails with "noReason".
TEST_F(KubrinClientGamesTest, AnInvitationLeavesTheGameThenPreparesAJoinAndAsksTheService) {
    start("played", "Played");
    // Only stores the handle. The ticks below act on it one step at a time, which is why the state
    // is checked between them.
    client->setInvitationHandle("invite-7");
    shown.screens.clear();
    client->tick(0, 0);
    EXPECT_EQ(shown.screens, (std::vector<std::string>{"start menu"}));
    EXPECT_EQ(client->getSession(), nullptr);
    EXPECT_EQ(client->getInvitationHandle(), "invite-7") << "still pending";

    client->tick(0, 0);
    // A session with a client handler but no level is one prepared for joining, not one being
    // played.
    ASSERT_NE(client->getSession(), nullptr);
    EXPECT_NE(client->getSession()->getClientHandler(), nullptr);
    EXPECT_EQ(client->getLevel(), nullptr);

    client->tick(0, 0);
    // The list has not been cleared since the first tick, so it shows the whole order. The request
    // and its failure both fall into this tick because the fake service answers at once.
    EXPECT_EQ(shown.screens, (std::vector<std::string>{"start menu", "join invite-7",
                                                       "disconnection disconnectionScreen.noReason"}));
    EXPECT_TRUE(client->getInvitationHandle().empty());
    EXPECT_FALSE(client->isJoinAllowed());
    client->tick(0, 0);
    EXPECT_EQ(shown.screens.size(), 3u) << "followed once";

    // An answer that names a host allows one attempt, made through NAT (no
    // facilitator here: straight to the address).
    Social::MPGame game;
    game.hostAddress = "127.0.0.1";
    game.port = 19999;
    game.hostId = "42";
    // Joining was disallowed after the failed request above. An answer with a host prepares anew
    // and uses that permission in the same call, so it reads false again afterwards.
    client->_onInvitationAnswer(true, game);
    EXPECT_EQ(shown.screens.back(), "progress 0");
    EXPECT_FALSE(client->isJoinAllowed()) << "the attempt used it";
    // With port 0 there is nowhere to connect, so the answer ends on the disconnection screen even
    // though it reports success.
    game.port = 0;
    client->_onInvitationAnswer(true, game);
    EXPECT_EQ(shown.screens.back(), "disconnection disconnectionScreen.noReason");
}

// The message names the world, then the text of the failure's key and, in
// brackets, the file and the system's cause; a "%" of the name survives the
// translation.
TEST_F(KubrinClientGamesTest, AWorldThatCannotOpenShowsItsErrorWithTheWorldName) {
    // Opens the same folder the client is about to use and keeps it open until the test ends, so
    // the client's own open meets a lock that is held.
    DBStorage held("held", worlds() + "/held"); // another open holds it
    start("held", "My \"World\" 100%");
    ASSERT_TRUE(shown.screens.back().starts_with("disconnection ")) << shown.screens.back();
    const std::string key = shown.screens.back().substr(std::string("disconnection ").size());
    // The "100%" of the name is stored as "100%%", so the translation takes it for a plain percent
    // sign. The translated message below shows a single one again.
    EXPECT_TRUE(key.starts_with("\"My \"World\" 100%%\" %worldError.inUse (")) << key;
    EXPECT_NE(key.find(worlds() + "/held/db/LOCK"), std::string::npos) << key;
    // A failed open leaves nothing half made: no session, no player and no hosting.
    EXPECT_EQ(client->getSession(), nullptr);
    EXPECT_EQ(client->getLocalPlayer(), nullptr);
    EXPECT_FALSE(client->isHosting());

    // A local object that the global setting points to, so the setting is cleared before the test
    // ends.
    Language english("en_US", &platform);
    I18n::setCurrent(&english);
    EXPECT_TRUE(DisconnectionScreen(key).message.starts_with(
        "\"My \"World\" 100%\" The world is in use by another program ("));

    // Settings that cannot be read: damaged, not in use.
    writeFile(worlds() + "/broken/level.dat", "not a world");
    // The older copy is made unreadable too, so neither file can supply the settings.
    writeFile(worlds() + "/broken/level.dat_old", "not a world");
    start("broken", "Broken");
    const std::string broken =
        DisconnectionScreen(shown.screens.back().substr(std::string("disconnection ").size())).message;
    EXPECT_TRUE(broken.starts_with("\"Broken\" The world is damaged and could not be opened (")) << broken;
    EXPECT_NE(broken.find(worlds() + "/broken/level.dat"), std::string::npos) << broken;
    I18n::setCurrent(nullptr);
}

// A repair's report that the host never showed (a kill before it, or a
// repair as the world closed) is shown once the world is ready, on a screen
// that goes back to the game; only then is it cleared.
TEST_F(KubrinClientGamesTest, ARepairReportIsShownOnceTheWorldIsReadyThenCleared) {
    // The first visit creates the world's folder. After leaving, the report is written into it by
    // hand, as if an earlier run had left it behind.
    start("mended", "Mended");
    client->leaveGame(false);
    const std::string folder = worlds() + "/mended";
    writeFile(folder + DBStorage::kRepairReport,
              "the database in " + folder + "/db was repaired: Table #9: 3 entries Corruption: bad\n");
    start("mended", "Mended");
    ASSERT_NE(client->getLevel(), nullptr);
    // Opening the world must not use up the report, or it would be lost if the game ended before
    // the player saw it.
    EXPECT_FALSE(DBStorage::readRepairReport(folder).empty()) << "kept until shown";
    shown.screens.clear();
    ASSERT_TRUE(client->showWorldNotice());
    ASSERT_EQ(shown.screens.size(), 1u);
    const std::string key = shown.screens.back().substr(std::string("notice ").size());
    // The notice is shorter than the file: the folder's full path is cut down to "db" and the line
    // break at the end is gone.
    EXPECT_EQ(key, "\"Mended\" %worldError.repaired (the database in db was repaired: Table #9: 3 entries "
                   "Corruption: bad)");
    EXPECT_EQ(DBStorage::readRepairReport(folder), "");
    // Returns false when there is nothing to show, which also proves that the call above cleared
    // the report.
    EXPECT_FALSE(client->showWorldNotice()) << "shown once";
    Language english("en_US", &platform);
    I18n::setCurrent(&english);
    EXPECT_TRUE(DisconnectionScreen(key).message.starts_with(
        "\"Mended\" The world's files were found damaged (the database in db"));
    I18n::setCurrent(nullptr);

    // Opens the world once more, so the report must be gone from the disk and not merely from the
    // running client.
    client->leaveGame(false);
    start("mended", "Mended");
    EXPECT_FALSE(client->showWorldNotice());
}

// A full disk in play: the game leaves the world at its next tick and shows
// why, naming the file and the cause; the world's settings are as saved
// before.
TEST_F(KubrinClientGamesTest, AWorldWhoseSaveFailsIsLeftWithAMessage) {
    start("full", "Full");
    Level* level = client->getLevel();
    ASSERT_NE(level, nullptr);
    // A first good save gives the world valid settings, which the end of the test expects to find
    // unharmed.
    ASSERT_TRUE(level->saveGameData().isOk());
    const std::string newFile = worlds() + "/full/level.dat_new";
    // On Linux every write to /dev/full fails for lack of space. The save goes through
    // level.dat_new, so linking that name there makes it fail before the good level.dat is
    // replaced.
    std::filesystem::create_symlink("/dev/full", newFile);
    EXPECT_FALSE(level->saveGameData().isOk());
    shown.screens.clear();
    // The first frame only notices the failure and still finishes with its level. The second one
    // leaves the world, so nothing is torn down in the middle of a frame.
    client->runFrame(0); // sees the failed storage
    EXPECT_NE(client->getLevel(), nullptr) << "the frame completes";
    client->runFrame(1);
    EXPECT_EQ(client->getLevel(), nullptr);
    EXPECT_EQ(client->getLocalPlayer(), nullptr);
    ASSERT_EQ(shown.screens.size(), 1u) << "no start menu over it";
    const std::string& message = shown.screens.back();
    EXPECT_TRUE(message.starts_with("disconnection \"Full\" %worldError.leftWorld (")) << message;
    // The message names the file without its folder and ends with the system's own text for the
    // error.
    EXPECT_TRUE(message.ends_with("(level.dat_new: No space left on device)")) << message;
    LevelData saved;
    // Reads the settings from the disk again, as the level that held them in memory is gone.
    EXPECT_TRUE(LevelStorage::_readLevelDat(worlds() + "/full", saved).isOk());
    EXPECT_EQ(saved.levelName, "Full");
}

TEST_F(KubrinClientGamesTest, TheHostsPickUpsReachItsInventoryAndAreReported) {
    start("pickup", "World");
    Level* level = client->getLevel();
    Player* player = client->getLocalPlayer();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(player, nullptr);
    const Vec3 at = player->getPos();
    // Places five stone bricks exactly where the player stands.
    auto made = std::make_unique<ItemEntity>(*player->region, at.x, at.y, at.z,
                                             ItemInstance(*Tile::stoneBrick, 5, 0));
    ItemEntity& item = *made;
    // Without this, the item could refuse the touch until its delay had run out.
    item.pickupDelay = 0;
    // The level takes ownership, but the entity itself stays where it is, so the reference taken
    // above is still good.
    ASSERT_TRUE(level->addEntity(std::move(made)));
    const auto bricks = [&] {
        int n = 0;
        // Starts at kLinkCount, so the link slots before it add nothing to the sum.
        for (int32_t slot = Inventory::kLinkCount; slot < player->inventory.getContainerSize(); ++slot) {
            const ItemInstance* stack = player->inventory.getItem(slot);
            n += stack != nullptr && stack->getId() == Tile::stoneBrick->id ? stack->count : 0;
        }
        return n;
    };
    const int before = bricks();
    item.playerTouch(*player);
    // Compares with the count before the touch, so bricks the player may already have do not
    // matter.
    EXPECT_EQ(bricks(), before + 5);
    // Pick-ups are looked up only after the flush, which brings the player's pending events into
    // the log.
    TelemetryLog::flush(*player);
    EXPECT_TRUE(
        TelemetryLog::has("ItemAcquired", {{"Type", Tile::stoneBrick->id},
                                           {"AcquisitionMethodID", TelemetryEvents::kAcquiredPickedUp},
                                           {"Count", 5}}));
}

TEST_F(KubrinClientGamesTest, TheReadyLocalPlayerOpensTheHostWhileTheGameIsVisible) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        // Set before the start, because the host reads it when the player becomes ready.
        client->getOptions().serverVisible = visible;
        start(visible ? "shown" : "hidden", "World");
        ASSERT_NE(server(), nullptr);
        // A wrong offset put in on purpose. If the ready player did not replace it, the shown
        // position below would be off.
        OffsetPosTranslator::instance() = OffsetPosTranslator(5.0f, 5.0f, 5.0f);
        client->onLocalPlayerReady(*client->getLocalPlayer());
        EXPECT_EQ(server()->incomingAllowed, visible);
        // Shown positions count from the level's origin.
        const TilePos origin = client->getLevel()->getLevelData().limitedWorldOrigin;
        // The origin has to be a real position before anything can be counted from it.
        ASSERT_NE(origin, LevelSettings::UNSET_POS);
        // Takes a point three tiles along z from the origin. Counted from the origin, (x, y, z +
        // 3) must come out as (0, 0, 3).
        int shownX = origin.x;
        int shownY = origin.y;
        int shownZ = origin.z + 3;
        OffsetPosTranslator::instance().translate(shownX, shownY, shownZ);
        EXPECT_EQ(shownX, 0);
        EXPECT_EQ(shownY, 0);
        EXPECT_EQ(shownZ, 3);
        // The translator is shared by the whole program, so it is put back for the next round and
        // for other tests.
        OffsetPosTranslator::instance() = OffsetPosTranslator();
        if (visible) {
            EXPECT_EQ(server()->serverName, "Host");
        }
        client->leaveGame(false);
        // Leaving has to clear every link to the old game: session, player, camera, renderer level
        // and hosting.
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
        // Closes the host first, so an open host after the restart can only be the work of the
        // restart.
        server()->disallowIncomingConnections();

        client->_restartHosting();
        EXPECT_EQ(client->getLocalPlayer(), local);
        // The same player object must survive. A new one in its place would break whatever still
        // points to the old one.
        EXPECT_FALSE(local->removed);
        EXPECT_TRUE(remote.removed);
        EXPECT_EQ(server()->incomingAllowed, visible) << "announced again only while visible";
        EXPECT_TRUE(client->isHosting());
        client->leaveGame(false);
    }
}

// Another program on the game's port: the world is played locally and a chat
// line names the port that others cannot join on, also after a restart.
TEST_F(KubrinClientGamesTest, APortInUseKeepsLocalPlayAndSaysNobodyCanJoin) {
    HeldPort held;
    // Port 0 would ask for any free port, and the client would then meet no conflict at all.
    ASSERT_NE(held.port, 0);
    client->setHostPort(held.port);
    start("busy", "Busy");
    ASSERT_NE(client->getLevel(), nullptr);
    EXPECT_NE(client->getLocalPlayer(), nullptr);
    // Hosting counts as running even though the port could not be taken, so the world stays
    // playable for the local player.
    EXPECT_TRUE(client->isHosting());
    const std::string line = "\u00a7eOthers cannot join this game: the game port " +
                             std::to_string(held.port) + " (UDP) is in use by another program.";
    // Counts in the lines kept by NotingGui. The total is 1 after the start and 2 after the
    // restart, so each attempt tells the player once.
    auto lines = [&] { return static_cast<size_t>(std::count(shown.chat.begin(), shown.chat.end(), line)); };
    EXPECT_EQ(lines(), 1u);
    client->_restartHosting();
    EXPECT_EQ(lines(), 2u);
    client->leaveGame(false);
}

TEST_F(KubrinClientGamesTest, OnePreparationAllowsOneConnectionAttempt) {
    // No preparation has been made yet, so both ways of joining must refuse instead of claiming
    // success.
    EXPECT_FALSE(client->joinMultiplayer("127.0.0.1", 19999)) << "not prepared";
    EXPECT_FALSE(client->joinMultiplayerViaNAT("127.0.0.1", 19999, "42")) << "not prepared: not a success";

    client->startMultiplayerDiscovery();
    ASSERT_NE(client->getSession(), nullptr);
    EXPECT_NE(client->getSession()->getClientHandler(), nullptr);
    EXPECT_EQ(client->getLevel(), nullptr);
    EXPECT_TRUE(client->isJoinAllowed());
    // True means that an attempt was begun, not that a host answered: the test starts none on this
    // port. The permission is used up all the same.
    EXPECT_TRUE(client->joinMultiplayer("127.0.0.1", 19999));
    EXPECT_FALSE(client->isJoinAllowed());
    EXPECT_FALSE(client->joinMultiplayer("127.0.0.1", 19999)) << "a second attempt needs a new preparation";

    // A new preparation gives the permission back. This time the host is a name and not a numeric
    // address.
    client->startMultiplayerDiscovery();
    EXPECT_TRUE(client->joinMultiplayer("localhost", 19999));
}

} // namespace
