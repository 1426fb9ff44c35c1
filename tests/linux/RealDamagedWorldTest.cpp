// The real kubrin in its window with a world whose files were repaired: what
// the repair lost is shown once the world is ready, on a message screen whose
// OK goes back to the game, and the world's report of it is cleared then.

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/KubrinProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

namespace {

namespace fs = std::filesystem;

class RealDamagedWorldTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        screen = std::make_unique<XScreen>(display.getName());
        ASSERT_TRUE(screen->isOpen());
        pictures = fs::current_path() / "real-game" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(pictures);
    }

    KubrinProcess::Environment environment() const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr}};
    }

    std::string optionsFile() const { return storage.path + "/games/com.lumeno/kubrinmobi/options.txt"; }
    std::string worldFolder() const { return storage.path + "/games/com.lumeno/kubrinWorlds/Ada"; }

    // A flat world made by the headless host, closed again.
    void makeWorld() {
        AppPlatform_Linux::Settings settings;
        settings.storageRoot = storage.path;
        AppPlatform_Linux platform(settings);
        HeadlessHost::Options options;
        options.worldName = "Ada";
        options.workerCount = 2;
        options.generator = GeneratorType::Flat;
        options.port = 0;
        HeadlessHost host(platform, options);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        host.getLevel()->getLevelData().time = 6000;
        host.tickNow(2);
        ASSERT_TRUE(host.close().isOk());
    }

    // Pictures of the game's window until `good` accepts one (saved as
    // NAME.png); fails the test after the deadline, saving the last.
    template <typename Good>
    XScreen::Picture waitForPicture(KubrinProcess& game, const std::string& name, Good good) {
        XScreen::Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && game.isRunning()) {
            game.pump();
            const Window window = screen->findWindow("Kubrin");
            if (window != 0) {
                last = screen->grab(window);
                if (!last.empty() && good(last)) {
                    EXPECT_TRUE(last.writePng((pictures / (name + ".png")).string()));
                    return last;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!last.empty()) {
            last.writePng((pictures / (name + "-last.png")).string());
        }
        ADD_FAILURE() << name << ": the expected picture never came (" << (pictures / (name + "-last.png"))
                      << ")\nstdout:\n"
                      << game.out << "\nstderr:\n"
                      << game.err;
        return last;
    }

    const GamePortLock port;
    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0";
    XvfbDisplay display;
    std::unique_ptr<XScreen> screen;
    TempFolder storage;
    TempFolder home;
    fs::path pictures;
};

bool isSky(uint8_t r, uint8_t g, uint8_t b) {
    return b > 150 && b > r + 20 && b > g;
}
bool isWhite(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b > 200;
}
// The darkened dirt behind the message screen.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 70 && b < 70 && r > b;
}

// The message screen: white text on the dirt a third of the way down, where
// the progress screen has none; no sky.
bool isMessageScreen(const XScreen::Picture& p) {
    return p.share(isDirt, 0, 0, p.width, p.height / 10) > 0.5 && p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
           p.share(isWhite, p.width / 20, p.height * 34 / 100, p.width * 19 / 20, p.height * 40 / 100) > 0.005;
}

bool inWorld(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
}

} // namespace

TEST_F(RealDamagedWorldTest, ARepairIsShownOnceWhenTheWorldOpensThenCleared) {
    makeWorld();
    // A repair whose report no one saw: the host was killed before it.
    const std::string report = worldFolder() + DBStorage::kRepairReport;
    writeFile(report, "the database in " + worldFolder() +
                          "/db was repaired: Table #12: 817 entries Corruption: block checksum mismatch; "
                          "Archiving " +
                          worldFolder() + "/db/000012.ldb: OK; Table #12: 817 entries repaired; the damaged "
                                          "files were moved to " +
                          worldFolder() + "/db/lost\n");
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    {
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        waitForPicture(game, "1-notice", isMessageScreen);
        EXPECT_FALSE(fs::exists(report)) << "shown: cleared";
        screen->tap(XK_Escape); // back, as OK: to the game
        waitForPicture(game, "2-world", inWorld);
        game.signal(SIGTERM);
        EXPECT_EQ(game.finish(), 0) << game.err;
    }
    // Shown once: the next open goes straight into the world.
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    bool noticed = false;
    waitForPicture(game, "3-world-again", [&](const XScreen::Picture& p) {
        noticed = noticed || isMessageScreen(p);
        return inWorld(p);
    });
    EXPECT_FALSE(noticed);
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish(), 0) << game.err;
}
