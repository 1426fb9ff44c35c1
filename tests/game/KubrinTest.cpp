/*
 * Runs the game object through its life: sizing the worker pool, ticking, creating levels,
 * hosting, joining, suspending and leaving. The fixture supplies a storage folder, platform
 * settings and an in-memory world, and a manual clock decides how many ticks a frame owes. Tests
 * of play call init() first, then either hostGame(), or setupClientGame() followed by setLevel()
 * and setGameMode(). The tests that build a plain Kubrin use the process-wide WorkerPool and end
 * with teardown(), so that the next one starts without a pool.
 */
#include "game/Kubrin.h"

#include "Core/Resources/TextureAtlas.h"
#include "Core/Threading/ThreadPriority.h"
#include "Core/Threading/WorkerPool.h"
#include "RakNet/LoopbackPolicy.h"
#include "game/CommandRegistry.h"
#include "game/CreativeMode.h"
#include "game/GameSession.h"
#include "game/SurvivalMode.h"
#include "network/IRakNetInstance.h"
#include "network/NetEventCallback.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "support/FileFixtures.h"
#include "support/HeldPort.h"
#include "support/MemoryLevelStorage.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the frames it is pumped in.
class FrameCountingHandler : public NetEventCallback {
public:
    void onFrame() override { ++frames; }
    int32_t frames = 0;
};

class KubrinTest : public testing::Test {
protected:
    // The clock is shared by the whole process. Starting each test at zero lets the tests give
    // absolute times.
    void SetUp() override { ManualClock::now() = 0.0; }

    // The storage works on the fixture's world, so a test can change how writes behave after the
    // level has been handed to the game.
    std::unique_ptr<ServerLevel> memoryLevel(const LevelSettings& settings = LevelSettings()) {
        return std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(),
                                             std::make_unique<MemoryLevelStorage>(world), "World", settings);
    }
    // The game joined to a session of its own: a client handler that counts
    // frames, a level over memory and a survival mode.
    FrameCountingHandler& join(TestGame& game) {
        auto handler = std::make_unique<FrameCountingHandler>();
        // Taken before the move; the reference is good only while the session keeps the handler.
        FrameCountingHandler& frames = *handler;
        game.setupClientGame(std::move(handler));
        game.setLevel(memoryLevel());
        // Comes after setupClientGame() because setting a mode without a session does nothing.
        game.setGameMode(0);
        return frames;
    }
    // Moves the clock on and runs one frame.
    static void frameAt(TestGame& game, double seconds) {
        // An absolute time, not a step: frameAt(game, 0.6) followed by frameAt(game, 0.675) makes
        // a second frame of 0.075 seconds.
        ManualClock::now() = seconds;
        game.update();
    }

    // Declared before platform, which is built from its path; members are initialised in the order
    // of declaration.
    TempFolder storage;
    StorageAppPlatform platform{storage.path};
    MemoryWorld world;
};

} // namespace

TEST(KubrinWorkersTest, CoresSetsTheWorkerCountElseOnePerCoreTheProcessMayUse) {
    // Asked of the process, not written as a number, so the expected default follows the machine
    // the tests run on. The cases also cap it at kMaxWorkerCount, show that "cores" is found
    // behind other arguments, and show that a value which is no number falls back to the default.
    const int32_t hardware = allowedCoreCount();
    const struct {
        std::vector<const char*> arguments;
        int32_t count;
    } cases[] = {
        {{"kubrin", "cores", "2"}, 2},
        {{"kubrin", "My", "World", "cores", "3"}, 3},
        {{"kubrin"}, std::min(hardware, WorkerPool::kMaxWorkerCount)},
        {{"kubrin", "cores", "many"}, std::min(hardware, WorkerPool::kMaxWorkerCount)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Kubrin game(static_cast<int>(c.arguments.size()), c.arguments.data());
        ASSERT_NE(WorkerPool::instance(), nullptr);
        // The main thread, the streaming workers, the IO and usage-report
        // workers; with one worker the main thread also streams.
        const size_t streaming = c.count == 1 ? 0 : static_cast<size_t>(c.count - 1);
        // For "cores 3" that is two streaming workers and three others, five in all; for "cores 2"
        // it is the four named below.
        EXPECT_EQ(WorkerPool::instance()->getAllWorkers().size(), streaming + 3);
        if (c.count == 2) {
            std::vector<std::string> names;
            for (const auto& worker : WorkerPool::instance()->getAllWorkers()) {
                names.push_back(worker->getName());
            }
            EXPECT_EQ(names,
                      (std::vector<std::string>{"Main Thread", "Streaming 1", "IO Thread", "SnoopClient"}));
        }
        // Removes the process-wide pool, so the next case gets one sized by its own arguments.
        game.teardown();
        EXPECT_EQ(WorkerPool::instance(), nullptr);
    }
}

// Narrowed to two cores (as a container or `taskset` narrows it), the game
// makes two workers, however many the machine has.
TEST(KubrinWorkersTest, AProcessNarrowedToTwoCoresMakesTwoWorkers) {
    // Kept whole, both to choose from and to restore at the end.
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "the tests run on one core";
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two cores the process may use, which need not be 0 and 1: from a mask of 4,
    // 6 and 7 it picks 4 and 6.
    for (int32_t core = 0, taken = 0; core < CPU_SETSIZE && taken < 2; ++core) {
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &two);
            ++taken;
        }
    }
    // Must come before the game is built, since the constructor sizes the pool.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const std::vector<const char*> arguments{"kubrin"};
    {
        Kubrin game(static_cast<int>(arguments.size()), arguments.data());
        // The main thread counts as one of the two workers, which leaves one streaming worker.
        EXPECT_EQ(WorkerPool::instance()->getWorkers(WorkerRole::Streaming).size(), 1u);
        game.teardown();
    }
    // Without this the tests that run later in the same process would stay on two cores.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST_F(KubrinTest, AStallRunsTenTicksAndDropsTheRestAndEveryFramePumpsAndRenders) {
    TestGame game;
    game.init();
    FrameCountingHandler& handler = join(game);
    // Times are compared with this start, so the test does not depend on where a new level's clock
    // begins.
    const int32_t start = game.getLevel()->getTime();

    // A tick lasts 0.05 seconds, so 0.6 seconds owe 12; a frame runs ten at most.
    frameAt(game, 0.6); // 12 ticks due
    EXPECT_EQ(game.ticks, 10);
    EXPECT_EQ(game.tickIndices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Each of the ten ticks is also told the index of the frame's last one, 9.
    EXPECT_EQ(game.lastTickIndices, std::vector<int32_t>(10, 9));
    EXPECT_EQ(game.getLevel()->getTime(), start + 10);
    // The frame delta is the whole time passed, not the 0.5 seconds that were ticked.
    EXPECT_DOUBLE_EQ(game.getFrameDelta(), 0.6);

    // 0.075 seconds are 1.5 ticks: one runs and half is kept. Had the two dropped ticks been
    // carried over, three would run here.
    frameAt(game, 0.675); // one and a half: the two dropped are not carried
    EXPECT_EQ(game.ticks, 11);
    // The kept half and this tenth make 0.6 of a tick, still short of one. The handler is pumped
    // and the frame drawn all the same, which is why both counts below reach three.
    frameAt(game, 0.68); // a tenth of a tick more: none due
    EXPECT_EQ(game.ticks, 11);
    EXPECT_EQ(handler.frames, 3);
    EXPECT_EQ(game.rendered, 3);
    EXPECT_EQ(game.getLevel()->getTime(), start + 11);
    // Compared with a tolerance because 0.68 - 0.675 is not exact in binary floating point.
    EXPECT_NEAR(game.getFrameDelta(), 0.005, 1e-9);
}

TEST_F(KubrinTest, TheTickRunsTheGameModeAndTheLevelOfASessionWithoutHandlers) {
    TestGame game;
    game.init();
    // A null handler still makes a session; the frame must then run with nothing to pump.
    game.setupClientGame(nullptr);
    game.setLevel(memoryLevel());
    game.setGameMode(0);
    GameMode& mode = *game.getSession()->getGameMode();
    // A value the mode does not start with: finding it in lastDestroyProgress after the frame
    // shows that the mode was ticked.
    mode.destroyProgress = 0.5f;
    const int32_t start = game.getLevel()->getTime();
    // 0.1 seconds owe two ticks, both run within one rendered frame.
    frameAt(game, 0.1);
    EXPECT_EQ(game.ticks, 2);
    EXPECT_EQ(game.rendered, 1);
    EXPECT_EQ(mode.lastDestroyProgress, 0.5f);
    EXPECT_EQ(game.getLevel()->getTime(), start + 2);
}

// The frame that sees the damage completes; the next tick leaves the game.
TEST_F(KubrinTest, ADamagedStorageIsLeftAtTheStartOfTheNextTick) {
    TestGame game;
    game.init();
    game.hostGame(memoryLevel(), game._createGameMode(0, nullptr));
    ASSERT_TRUE(game.isHosting());
    // Set after hosting, so that only the save below meets the failure. That failed save is what
    // marks the storage as corrupted.
    world.failingWrites = StorageStatus::ioError("no space left");
    ASSERT_FALSE(game.getLevel()->saveGameData().isOk());
    ASSERT_TRUE(game.getLevel()->getLevelStorage()->isCorrupted());

    // Exactly one tick. It requests the leave but does not carry it out, so the level is still
    // there after the frame.
    frameAt(game, 0.05);
    EXPECT_EQ(game.ticks, 1);
    EXPECT_NE(game.getLevel(), nullptr) << "the frame that saw the damage ticked the level";
    EXPECT_TRUE(game.isLeaveRequested());
    frameAt(game, 0.055); // no tick due: the game stays
    EXPECT_NE(game.getLevel(), nullptr);
    // 0.055 left a tenth of a tick over, and 0.05 seconds more make one tick due. That tick begins
    // by leaving, which also clears the request.
    frameAt(game, 0.105);
    EXPECT_EQ(game.getSession(), nullptr);
    EXPECT_EQ(game.getCommandRegistry(), nullptr);
    EXPECT_FALSE(game.isHosting());
    EXPECT_FALSE(game.isLeaveRequested());
}

TEST_F(KubrinTest, CreateLevelAnswersWithTheStoragesState) {
    TestGame game;
    game.init();
    const std::string worlds = storage.path + ExternalFileLevelStorageSource::kWorldsFolder;
    LevelSettings survival;
    survival.seed = 1234;
    LevelSettings creative = survival;
    creative.gameType = 1;
    // Declared outside the loop so the world stays open while createLevel() tries to open it too.
    std::unique_ptr<DBStorage> holder; // keeps a world open elsewhere
    // Each prepare step runs just before createLevel() and sets up one outcome. The "unsaved" case
    // puts a folder where the save wants to write level.dat_new, so the world opens but its first
    // save fails.
    const struct {
        std::string name;
        std::function<void()> prepare;
        LevelSettings settings;
        LevelStorageState state;
        // Part of the expected message: it is searched for, not compared whole, as the rest may
        // hold paths or system text.
        std::string message;
    } cases[] = {
        {"new", [] {}, survival, LevelStorageState::Ok, "OK"},
        {"creative", [] {}, creative, LevelStorageState::Ok, "OK"},
        {"damaged",
         [&] {
             writeFile(worlds + "/damaged/level.dat", "damaged");
             writeFile(worlds + "/damaged/level.dat_old", "damaged too");
         },
         survival, LevelStorageState::Corrupted, "level.dat"},
        {"held", [&] { holder = std::make_unique<DBStorage>("held", worlds + "/held"); }, survival,
         LevelStorageState::IOError, "held by another open"},
        {"unsaved", [&] { makeFolder(worlds + "/unsaved/level.dat_new"); }, survival,
         LevelStorageState::IOError, "its first save failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // A level of another type that the caller already holds. Its address shows whether
        // createLevel() replaced it, which it may do only on success.
        auto before = std::make_unique<TestLevel>();
        const Level* given = before.get();
        std::unique_ptr<Level> level = std::move(before);
        const LevelStorageResult result = game.createLevel(c.name, "The " + c.name, c.settings, level);
        EXPECT_EQ(result.state, c.state);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        if (c.state != LevelStorageState::Ok) {
            EXPECT_EQ(level.get(), given) << "the caller's level is left as it was";
            continue;
        }
        ASSERT_NE(level.get(), given);
        EXPECT_NE(dynamic_cast<ServerLevel*>(level.get()), nullptr);
        // Saved before it was handed out, as made.
        LevelData saved;
        // Read straight from the folder, with no save asked for by the test, so the data can only
        // come from createLevel() itself.
        ASSERT_TRUE(LevelStorage::_readLevelDat(worlds + "/" + c.name, saved).isOk());
        EXPECT_EQ(saved.levelName, "The " + c.name);
        EXPECT_EQ(saved.seed, 1234);
        // The flag follows the game type at creation: true for the "creative" case, false for
        // "new".
        EXPECT_EQ(saved.hasBeenLoadedInCreative, c.settings.gameType == 1);
    }
}

TEST_F(KubrinTest, HostingMakesTheSessionTheHandlerAndAnEmptyCommandRegistry) {
    TestGame game;
    game.init();
    EXPECT_EQ(game.getPlayerName(), "Dedicated Server");
    game.setGameMode(1); // no session: nothing
    EXPECT_EQ(game.getSession(), nullptr);

    auto level = memoryLevel();
    Level* hosted = level.get();
    // The mode is made with the raw pointer because level is moved away in the same call.
    game.hostGame(std::move(level), game._createGameMode(0, hosted));
    EXPECT_TRUE(game.isHosting());
    EXPECT_TRUE(game.getPeer().isServer());
    GameSession* session = game.getSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(game.getLevel(), hosted);
    ServerNetworkHandler* handler = session->getServerHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(session->getActiveHandler(), handler);
    EXPECT_EQ(handler->level, hosted);
    EXPECT_EQ(handler->gameMode, session->getGameMode());
    EXPECT_NE(dynamic_cast<SurvivalMode*>(session->getGameMode()), nullptr);
    // Hosting alone lets nobody in; logins wait for onLocalPlayerReady() with the host's own
    // player.
    EXPECT_FALSE(handler->incomingAllowed);
    EXPECT_EQ(hosted->packetSender, &game.getPacketSender());
    // Cast to NetEventCallback first: a base part can lie at another address than the whole
    // handler, and a direct cast to void* would compare the wrong one.
    EXPECT_EQ(hosted->netHandler, static_cast<void*>(static_cast<NetEventCallback*>(handler)));
    ASSERT_NE(game.getCommandRegistry(), nullptr);
    // Hosting announced one registry, the same one the game now returns.
    EXPECT_EQ(game.registries, std::vector<CommandRegistry*>{game.getCommandRegistry()});
    // The registry exists but holds no commands yet, so even a well-formed line is answered with
    // an error.
    EXPECT_EQ(game.getCommandRegistry()->execute("/time set 100"), "\u00a7cError: Command time not found");

    game.setGameMode(1);
    EXPECT_NE(dynamic_cast<CreativeMode*>(session->getGameMode()), nullptr);
    // The session owns the mode and has just replaced it, so the handler must be given the new
    // one; its old pointer would dangle.
    EXPECT_EQ(handler->gameMode, session->getGameMode());

    // Leaving undoes all that hosting set up: the peer stops serving, and session and registry go.
    game.leaveGame(false);
    EXPECT_FALSE(game.isHosting());
    EXPECT_FALSE(game.getPeer().isServer());
    EXPECT_EQ(game.getSession(), nullptr);
    EXPECT_EQ(game.getCommandRegistry(), nullptr);
}

TEST_F(KubrinTest, TheHostsOwnPlayerReadyOpensTheGameToLogins) {
    TestGame game;
    game.init();
    auto level = memoryLevel();
    Level* hosted = level.get();
    game.hostGame(std::move(level), game._createGameMode(0, hosted));
    ServerNetworkHandler* handler = game.getSession()->getServerHandler();
    ASSERT_NE(handler, nullptr);
    auto remote = TestPlayer::make(*hosted, "Tova", 5);
    game.onLocalPlayerReady(*remote);
    EXPECT_FALSE(handler->incomingAllowed) << "another player's readiness opens nothing";
    // The last argument sets this player apart from the remote one above: the game takes it for
    // the host's own.
    auto own = TestPlayer::make(*hosted, "Host", 6, true);
    game.onLocalPlayerReady(*own);
    EXPECT_TRUE(handler->incomingAllowed);
    // The name announced is the one init() gave the game.
    EXPECT_EQ(handler->serverName, "Dedicated Server");
    game.leaveGame(false);
}

TEST_F(KubrinTest, JoiningKeepsTheHandlerUntilTheWorldArrives) {
    TestGame game;
    game.init();
    auto handler = std::make_unique<FrameCountingHandler>();
    NetEventCallback* joining = handler.get();
    game.setupClientGame(std::move(handler));
    ASSERT_NE(game.getSession(), nullptr);
    // A joining session starts without a level, and so without a command registry: both come with
    // setLevel().
    EXPECT_EQ(game.getLevel(), nullptr);
    EXPECT_EQ(game.getSession()->getActiveHandler(), joining);
    EXPECT_EQ(game.getCommandRegistry(), nullptr);
    EXPECT_FALSE(game.isHosting());

    game.setLevel(memoryLevel());
    ASSERT_NE(game.getLevel(), nullptr);
    // The session, not the caller, links the arriving level to the handler it has kept since the
    // join began.
    EXPECT_EQ(game.getLevel()->netHandler, static_cast<void*>(joining));
    EXPECT_EQ(game.getLevel()->packetSender, &game.getPacketSender());
    EXPECT_EQ(game.registries.size(), 1u);
    EXPECT_EQ(game.getCommandRegistry(), game.registries.back());
}

TEST_F(KubrinTest, TheNameIsTheServersOnceInitialised) {
    TestGame game;
    // The name before init() is a placeholder, which init() replaces.
    EXPECT_EQ(game.getPlayerName(), "wrong_name!");
    game.init();
    EXPECT_EQ(game.getPlayerName(), "Dedicated Server");
    EXPECT_EQ(game.getStorageRoot(), storage.path);
    EXPECT_NE(Tile::tiles[1], nullptr);
    // The atlas metadata comes from the package, not from the storage root.
    ASSERT_NE(Tile::textureAtlas, nullptr);
    EXPECT_EQ(Tile::textureAtlas->metaFileName, "images/terrain.meta");
    EXPECT_FALSE(Tile::textureAtlas->items.empty());
    // The name passed here replaces the one from init(), so this call must come after that check.
    game._initStaticRegistries("Bruno");
    EXPECT_EQ(game.getPlayerName(), "Bruno");

    std::unique_ptr<SkinInfoData> skin = game.createSkinInfoData(1);
    // The factory returns the base type; the cast shows that this game makes the server's kind of
    // skin data, carrying the argument as slim.
    const auto* server = dynamic_cast<ServerSkinInfoData*>(skin.get());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->slim, 1);
    EXPECT_EQ(server->skin, "");
}

// Suspension pauses the threaded streaming workers and leaves the IO worker
// running; resumption lets them run again.
TEST(KubrinSuspendTest, SuspensionPausesEveryWorkerButTheIOWorker) {
    // Three workers: the main thread and two streaming ones, so there is more than one threaded
    // worker to pause.
    const std::vector<const char*> arguments{"kubrin", "cores", "3"};
    Kubrin game(static_cast<int>(arguments.size()), arguments.data());
    game.onAppSuspended();
    for (const auto& worker : WorkerPool::instance()->getAllWorkers()) {
        SCOPED_TRACE(worker->getName());
        // A worker without a thread of its own has nothing to pause and stays Running, as the main
        // thread's does.
        const bool paused = worker->isThreaded() && worker->getName() != "IO Thread";
        // Read at once, without waiting, so the state must be settled by the time onAppSuspended()
        // returns.
        EXPECT_EQ(worker->getState(), paused ? BackgroundWorker::Paused : BackgroundWorker::Running);
    }
    game.onAppResumed();
    for (const auto& worker : WorkerPool::instance()->getAllWorkers()) {
        EXPECT_EQ(worker->getState(), BackgroundWorker::Running) << worker->getName();
    }
    game.teardown();
}

// Another program on the game's port: the world is still served locally,
// and the game says in one line, naming the port, that nobody can join.
TEST_F(KubrinTest, AHostPortInUseServesLocallyAndSaysSo) {
    TestGame game;
    game.init();
    // Holds a UDP port for the rest of the test, so that hosting on it cannot succeed.
    HeldPort held;
    ASSERT_NE(held.port, 0);
    // Set before hosting, which is when the port is opened.
    game.setHostPort(held.port);
    game.hostGame(memoryLevel(), game._createGameMode(0, nullptr));
    EXPECT_TRUE(game.isHosting());
    ASSERT_NE(game.getSession(), nullptr);
    EXPECT_NE(game.getSession()->getServerHandler(), nullptr) << "local play goes on";
    EXPECT_EQ(game.getHostingProblem(),
              "the game port " + std::to_string(held.port) + " (UDP) is in use by another program");
    game.leaveGame(false);
    // The problem belongs to one hosting and is cleared on leaving.
    EXPECT_EQ(game.getHostingProblem(), "");

    // Port 0 lets the system choose a free port, so this second hosting works while the first port
    // is still held.
    game.setHostPort(0);
    game.hostGame(memoryLevel(), game._createGameMode(0, nullptr));
    EXPECT_EQ(game.getHostingProblem(), "");
    game.leaveGame(false);
}

// The platform's game port setting names the port games are hosted on; a
// port a test gives comes first, and a setting that names no port leaves
// the game's own.
TEST_F(KubrinTest, TheGamePortComesFromThePlatformsSetting) {
    // The setting must be a plain decimal number from 0 to 65535 as a whole; signs, spaces, hex
    // and trailing letters fall back to kHostPort. So does "0019200", although its value would be
    // in range.
    const struct {
        const char* setting;
        int32_t port;
    } cases[] = {
        {"", Kubrin::kHostPort},
        {"0", 0},
        {"19200", 19200},
        {"65535", 65535},
        {"65536", Kubrin::kHostPort},
        {"-1", Kubrin::kHostPort},
        {"12a", Kubrin::kHostPort},
        {" 80", Kubrin::kHostPort},
        {"0x50", Kubrin::kHostPort},
        {"0019200", Kubrin::kHostPort},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kubrin::gamePortFrom(c.setting), c.port) << c.setting;
    }

    TestGame game;
    game.init();
    // A negative port means none was given, which lets the platform's setting through.
    game.setHostPort(-1); // none given: the setting's
    const HeldPort held;
    ASSERT_NE(held.port, 0);
    platform.gamePort = std::to_string(held.port);
    // The setting was changed after init(), so it is read when asked for and not kept from the
    // start.
    EXPECT_EQ(game.getHostPort(), held.port);
    game.hostGame(memoryLevel(), game._createGameMode(0, nullptr));
    EXPECT_EQ(game.getHostingProblem(),
              "the game port " + std::to_string(held.port) + " (UDP) is in use by another program")
        << "hosted on the setting's port";
    game.leaveGame(false);

    platform.gamePort = "";
    EXPECT_EQ(game.getHostPort(), Kubrin::kHostPort);
    platform.gamePort = std::to_string(held.port);
    // Zero is a given port, unlike -1, so it wins even though the setting names another.
    game.setHostPort(0);
    EXPECT_EQ(game.getHostPort(), 0) << "a test's port comes first";
}

// The platform's facilitator setting reaches the peer when a game is hosted;
// under KUBRIN_LOOPBACK_ONLY only a loopback facilitator is used.
TEST_F(KubrinTest, TheFacilitatorComesFromThePlatformsSetting) {
    ASSERT_TRUE(RakNet::LoopbackPolicy::isLoopbackOnly()) << "tests run with KUBRIN_LOOPBACK_ONLY=1";
    TestGame game;
    game.init();
    auto& peer = dynamic_cast<RakNetInstance&>(game.getPeer());
    // A host without a port gets kNatFacilitatorPort. An empty port, 0, a number above 65535 or a
    // missing host refuses the whole setting, leaving the host empty.
    const struct {
        const char* setting;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"", "", RakNetInstance::kNatFacilitatorPort},
        {"localhost", "localhost", RakNetInstance::kNatFacilitatorPort},
        {"127.0.0.1:4000", "127.0.0.1", 4000},
        {"127.0.0.2:", "", RakNetInstance::kNatFacilitatorPort},
        {"127.0.0.1:70000", "", RakNetInstance::kNatFacilitatorPort},
        {"127.0.0.1:0", "", RakNetInstance::kNatFacilitatorPort},
        {":4000", "", RakNetInstance::kNatFacilitatorPort},
        {"10.1.2.3:4000", "", 4000},
        {"nat.example.org", "", RakNetInstance::kNatFacilitatorPort},
    };
    for (const auto& c : cases) {
        // Puts in values no case expects, so an empty host afterwards shows that the setting
        // cleared the old one.
        peer.setNatFacilitator("left over", 1);
        platform.natFacilitator = c.setting;
        game.applyNatFacilitatorSetting();
        EXPECT_EQ(peer.getNatFacilitatorHost(), c.host) << c.setting;
        if (*c.host != '\0') {
            EXPECT_EQ(peer.getNatFacilitatorPort(), c.port) << c.setting;
        }
    }
    platform.natFacilitator = "127.0.0.1:4000";
    // Clears what the loop left, so the host found below can only have been applied by hostGame().
    peer.setNatFacilitator("", RakNetInstance::kNatFacilitatorPort);
    game.hostGame(memoryLevel(), game._createGameMode(0, nullptr));
    EXPECT_EQ(peer.getNatFacilitatorHost(), "127.0.0.1");
    game.leaveGame(false);
}
