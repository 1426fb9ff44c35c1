#include "linux/AppMain_Linux.h"

#include "client/gui/screens/ChatScreen.h"
#include "client/gui/screens/StartMenuScreen.h"

#include "Core/Threading/UIThreadQueue.h"
#include "game/Kubrin.h"
#include "linux/AppPlatform_Linux.h"
#include "linux/PlatformInput_Linux.h"
#include "support/MemoryLevelStorage.h"
#include "support/RecordingNetEventCallback.h"
#include "support/TempFolder.h"
#include "support/TestLevel.h"
#include "world/level/LevelSettings.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/ServerLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class NoGamePad : public GamePadStateSource {
public:
    bool read(GamePadState& /*state*/) override { return false; }
};

// An application that notes every call the host makes.
class RecordingApp : public App {
public:
    explicit RecordingApp(Log& log) : App(0, nullptr), log(log) {}
    ~RecordingApp() override {
        log.push_back(AppPlatform::instance() != nullptr ? "gone before the platform"
                                                         : "gone after the platform");
    }
    void init() override { log.push_back(getPlatform() != nullptr ? "init with platform" : "init"); }
    void update() override {
        log.push_back("update");
        if (quitInUpdate) {
            quit();
        }
    }
    void setSize(int32_t width, int32_t height, float scale) override {
        log.push_back("size " + std::to_string(width) + " " + std::to_string(height) + " " +
                      std::to_string(static_cast<int>(scale)));
    }
    bool handleBack(bool isDown) override {
        log.push_back(isDown ? "back down" : "back up");
        return true;
    }
    void onAppSuspended() override { log.push_back("suspended"); }
    void onAppResumed() override { log.push_back("resumed"); }
    void onAppFocusLost() override { log.push_back("focus lost"); }
    void onAppFocusGained() override { log.push_back("focus gained"); }

    Log& log;
    bool quitInUpdate = false;
};

class AppMain_LinuxTest : public ::testing::Test {
protected:
    AppMain_LinuxTest()
        : main(
              std::make_unique<AppPlatform_Linux>(AppPlatform_Linux::Settings{tmp / "data", tmp / "storage"}),
              std::make_unique<PlatformInput_Linux>(std::make_unique<NoGamePad>()),
              [this] {
                  auto made = std::make_unique<RecordingApp>(log);
                  app = made.get();
                  return made;
              },
              &queue, [this] { return nowMs; }) {
        main.getPlatform().setNetworkCheck([this](AppPlatform_Linux::NetworkState&) {
            ++networkChecks;
            return false;
        });
    }
    ~AppMain_LinuxTest() override { main.getPlatform().waitForNetworkCheck(); }

    TempFolder tmp;
    Log log;
    RecordingApp* app = nullptr;
    UIThreadQueue queue;
    uint64_t nowMs = 0;
    int networkChecks = 0;
    AppMain_Linux main;
};

} // namespace

// The client is made with the platform in its holder, started, and heard
// first of every listener.
TEST_F(AppMain_LinuxTest, TheClientStartsOverThePlatformAndListensFirst) {
    EXPECT_EQ(log, (Log{"init with platform"}));
    EXPECT_TRUE(app->isInitialised());
    const auto& listeners = main.getPlatform().getListeners();
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners.begin()->first, 0.0f);
    EXPECT_EQ(listeners.begin()->second, app);
}

// A frame: the window's records (a back press here), the game pad and the
// network check, then the UI-thread queue, then the client's update. No
// frame runs before the window is ready.
TEST_F(AppMain_LinuxTest, AFrameRunsInputThenTheQueueThenTheUpdate) {
    log.clear();
    main.getInput()._pushInputEvent(PlatformInputRecord::back());
    queue.push([this] { log.push_back("queued"); });
    EXPECT_FALSE(main.update());
    EXPECT_EQ(log, Log{}) << "not ready";
    EXPECT_EQ(networkChecks, 0);

    main.setReady();
    EXPECT_TRUE(main.update());
    EXPECT_EQ(log, (Log{"back down", "back up", "queued", "update"}));
    main.getPlatform().waitForNetworkCheck();
    EXPECT_EQ(networkChecks, 1) << "the first check is due on the first frame";
}

// A quit asked for during a frame ends the loop after that frame, which
// still completes.
TEST_F(AppMain_LinuxTest, AQuitEndsTheLoopAfterItsFrame) {
    main.setReady();
    app->quitInUpdate = true;
    log.clear();
    EXPECT_FALSE(main.update());
    EXPECT_EQ(log, (Log{"update"}));
    log.clear();
    main.quit();
    EXPECT_FALSE(main.update());
}

TEST_F(AppMain_LinuxTest, WindowEventsReachTheListeners) {
    log.clear();
    main.onSuspending();
    EXPECT_EQ(log, Log{}) << "before the window is ready nothing is suspended";
    main.setReady();
    main.onSuspending();
    main.onResuming();
    main.onVisibilityChanged(false);
    main.onVisibilityChanged(true);
    EXPECT_EQ(log, (Log{"suspended", "resumed", "focus lost", "focus gained"}));
    EXPECT_TRUE(main.getPlatform().isMouseGrabbed());
    main.onFocusLost();
    EXPECT_FALSE(main.getPlatform().isMouseGrabbed()) << "losing the focus lets the mouse go";
}

TEST_F(AppMain_LinuxTest, PixelSizesOfTheWindow) {
    const struct {
        float logical;
        float scale;
        int32_t pixels;
    } cases[] = {
        {1365.6f, 1.5f, 2049},    {854.0f, 1.0f, 854},
        {854.0f, 2.0f, 1709},     {0.0f, 1.0f, 0},
        {0.0f, 2.0f, 1},          {-10.0f, 1.0f, 0},
        {std::nanf(""), 1.0f, 0}, {1e30f, 1.0f, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppMain_Linux::pixelsOf(c.logical, c.scale), c.pixels) << c.logical << " x " << c.scale;
    }
    log.clear();
    main.onWindowSizeChanged(1365.6f, 700.0f, 1.5f, 1.5f);
    EXPECT_EQ(log, (Log{"size 2049 1050 0"})) << "the client chooses its GUI scale";
    EXPECT_EQ(main.getPlatform().getScreenWidth(), 2049);
    EXPECT_EQ(main.getPlatform().getScreenHeight(), 1050);
}

TEST(AppMain_LinuxOrderTest, TheClientGoesBeforeThePlatform) {
    TempFolder tmp;
    Log log;
    {
        AppMain_Linux main(
            std::make_unique<AppPlatform_Linux>(AppPlatform_Linux::Settings{tmp / "data", tmp / "storage"}),
            std::make_unique<PlatformInput_Linux>(std::make_unique<NoGamePad>()),
            [&] { return std::make_unique<RecordingApp>(log); });
    }
    EXPECT_EQ(log.back(), "gone before the platform");
}

// A game over the Linux host, with a world of its own in memory to host.
class AppMain_LinuxSaveTest : public ::testing::Test {
protected:
    ~AppMain_LinuxSaveTest() override { game->teardown(); }

    void hostWorld() {
        game->setupClientGame(std::make_unique<RecordingNetEventCallback>());
        game->setLevel(std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(),
                                                     std::make_unique<MemoryLevelStorage>(world), "World",
                                                     LevelSettings()));
    }

    TempFolder tmp;
    MemoryWorld world;
    Kubrin* game = nullptr;
    AppMain_Linux main{std::make_unique<AppPlatform_Linux>(AppPlatform_Linux::Settings{"", tmp / "storage"}),
                       std::make_unique<PlatformInput_Linux>(std::make_unique<NoGamePad>()), [this] {
                           auto made = std::make_unique<Kubrin>(0, nullptr);
                           game = made.get();
                           return made;
                       }};
};

// Once the frames stop, the host saves the world in play and reports a
// failed save; without a world there is nothing to save.
TEST_F(AppMain_LinuxSaveTest, TheWorldInPlayIsSavedWhenTheWindowCloses) {
    EXPECT_TRUE(main.saveWorld().isOk());
    hostWorld();
    const int32_t before = world.levelDataSaves;
    EXPECT_TRUE(main.saveWorld().isOk());
    EXPECT_GT(world.levelDataSaves, before);
    world.failingWrites = StorageStatus::ioError("disk full");
    EXPECT_FALSE(main.saveWorld().isOk());
    world.failingWrites.reset();
}

// The line the player reads at the close names the world saved and its tick;
// a joined game's copy of the host's world is not saved here, and nothing is
// said of a save.
TEST_F(AppMain_LinuxSaveTest, OnlyAHostedWorldIsSavedAndSaidToBe) {
    hostWorld();
    std::string line;
    EXPECT_TRUE(main.saveWorld(&line).isOk());
    EXPECT_EQ(line.rfind("Saved \"World\" (tick ", 0), 0u) << line;

    game->setLevel(
        std::make_unique<MultiPlayerLevel>(RecordingSoundPlayer::shared(), "temp", LevelSettings()));
    line.clear();
    const int32_t before = world.levelDataSaves;
    EXPECT_TRUE(main.saveWorld(&line).isOk());
    EXPECT_TRUE(line.empty()) << line;
    EXPECT_EQ(world.levelDataSaves, before);
}

// A full disk in play: the game leaves the world, and the save at the
// close reports the failure although there is no world left to save.
TEST_F(AppMain_LinuxSaveTest, AWorldLeftAfterAFullDiskIsAFailedSaveAtTheClose) {
    main.setReady();
    hostWorld();
    world.failingWrites = StorageStatus::ioError("/w/level.dat_new: No space left on device");
    (void)game->getLevel()->saveGameData();
    EXPECT_TRUE(main.update());
    // As the game does at its next tick.
    game->leaveGame(false);
    ASSERT_EQ(game->getLevel(), nullptr);
    world.failingWrites.reset();
    const StorageStatus saved = main.saveWorld();
    EXPECT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find("/w/level.dat_new: No space left on device"), std::string::npos)
        << saved.message();
}

TEST(AppMain_LinuxStartMenuTest, BackIsIgnoredOnlyOnTheStartMenu) {
    EXPECT_TRUE(AppMain_Linux::isStartMenuScreen(Touch::StartMenuScreen()));
    EXPECT_FALSE(AppMain_Linux::isStartMenuScreen(ChatScreen(false)));
}
