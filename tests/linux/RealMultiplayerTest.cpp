// Two real kubrin programs on this machine: one hosts a world without a
// window, the other, in its window under an X server of the test's own,
// finds that game in the Play screen's list, joins it and plays on it, as a
// player does, looked at through pictures of the screen.

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"
#include "support/Deadline.h"
#include "support/GamePortLock.h"
#include "support/KubrinProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/level/ServerLevel.h"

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

class RealMultiplayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        screen = std::make_unique<XScreen>(display.getName());
        ASSERT_TRUE(screen->isOpen());
        pictures =
            fs::current_path() / "real-multiplayer" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(pictures);
    }

    // Each program has a home of its own; see RealGameTest for the leak
    // check.
    KubrinProcess::Environment environment(const TempFolder& home) const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr}};
    }

    // Pictures of the window until `good` accepts one (saved as NAME.png);
    // fails the test after the deadline, saving the last. The host's output
    // is taken meanwhile, so that it never blocks on a full pipe.
    template <typename Good>
    XScreen::Picture waitForPicture(KubrinProcess& game, KubrinProcess* host, const std::string& name, Good good) {
        XScreen::Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && game.isRunning()) {
            game.pump();
            if (host != nullptr) {
                host->pump();
            }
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
                      << ")\nwindow stdout:\n"
                      << game.out << "\nwindow stderr:\n"
                      << game.err << "\nhost stdout:\n"
                      << (host != nullptr ? host->out : std::string()) << "\nhost stderr:\n"
                      << (host != nullptr ? host->err : std::string());
        return last;
    }

    // A quick click at a place of the window, in window units.
    void clickAt(int32_t x, int32_t y) {
        const Window window = screen->findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        screen->originOf(window, left, top);
        screen->moveMouse(left + x, top + y);
        screen->click(1);
    }

    // Stops a program as the desktop would, and checks it stopped cleanly.
    static void quit(KubrinProcess& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_EQ(program.err.find("Assertion failed"), std::string::npos) << program.err;
    }

    // The host takes the game's port.
    const GamePortLock port;
    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0";
    XvfbDisplay display;
    std::unique_ptr<XScreen> screen;
    TempFolder hostStorage;
    TempFolder hostHome;
    TempFolder playerStorage;
    TempFolder playerHome;
    fs::path pictures;
};

bool isSky(uint8_t r, uint8_t g, uint8_t b) {
    return b > 150 && b > r + 20 && b > g;
}
bool isGround(uint8_t r, uint8_t g, uint8_t b) {
    return !isSky(r, g, b) && (r > 20 || g > 20 || b > 20);
}
bool isHeart(uint8_t r, uint8_t g, uint8_t b) {
    return r > 170 && g < 70 && b < 70;
}
bool isWhite(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b > 200;
}
// The host's announcements (a player joined).
bool isYellow(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b < 90;
}
// The panels of the menus.
bool isPanel(uint8_t r, uint8_t g, uint8_t b) {
    return r > 20 && r < 90 && std::abs(r - g) < 10 && b >= r && b - r < 25;
}

// The hosted world: flat, at noon, made before the host starts.
void makeWorld(const std::string& storageRoot) {
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = storageRoot;
    AppPlatform_Linux platform(settings);
    HeadlessHost::Options options;
    options.workerCount = 2;
    options.generator = GeneratorType::Flat;
    options.port = 0;
    HeadlessHost host(platform, options);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    host.getLevel()->getLevelData().time = 6000;
    host.tickNow(1);
    ASSERT_TRUE(host.close().isOk());
}

// The world drawn around the joined player: sky above (pale towards the
// sun), ground below, the hearts of the HUD.
bool inWorld(const XScreen::Picture& p) {
    const int32_t w = p.width;
    const int32_t h = p.height;
    return p.share(isSky, 0, 0, w, h / 3) > 0.25 && p.share(isGround, 0, h * 3 / 5, w, h * 3 / 4) > 0.5 &&
           p.share(isHeart, w / 4, h * 3 / 4, w * 3 / 4, h) > 0.002;
}

// Where the chat screen shows the last lines: above its text field.
double chatShare(const XScreen::Picture& p, bool (*colour)(uint8_t, uint8_t, uint8_t)) {
    return p.share(colour, 0, p.height * 3 / 4, p.width * 2 / 3, p.height * 7 / 8);
}

} // namespace

// A window finds a headless host's game in the Play screen's list and joins
// it; the host's announcement and the player's own chat line come back to
// the window; the player leaves to the start screen.
TEST_F(RealMultiplayerTest, AWindowJoinsAHeadlessHostChatsAndLeaves) {
    makeWorld(hostStorage.path);
    KubrinProcess host({"--headless"}, hostStorage.path, environment(hostHome));
    if (!host.waitFor("Opened the world \"World\"")) {
        FAIL() << "the host did not start: " << host.finish() << "\n" << host.out << host.err;
    }
    KubrinProcess game({}, playerStorage.path, environment(playerHome));
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, &host, "1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });

    // Play, its Network tab: the host's game is the list's only row.
    const auto join = [&](const std::string& step) {
        clickAt(427, 200); // Play
        waitForPicture(game, &host, step + "-play", [](const XScreen::Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(540, 108); // Network
        waitForPicture(game, &host, step + "-listed", [](const XScreen::Picture& p) {
            return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) > 0.002;
        });
        clickAt(427, 170); // the host's game
        waitForPicture(game, &host, step + "-joined", inWorld);
    };
    join("2");
    ASSERT_FALSE(HasFailure());

    // T, a line, Enter: the host sends it back to every player, this one
    // too, under its own line that the player joined.
    screen->tap(XK_t);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screen->type("hello from Bruno");
    screen->tap(XK_Return);
    waitForPicture(game, &host, "3-chat", [](const XScreen::Picture& p) {
        return chatShare(p, isWhite) > 0.005 && chatShare(p, isYellow) > 0.005;
    });
    ASSERT_FALSE(HasFailure());
    screen->tap(XK_Escape);
    waitForPicture(game, &host, "3-chat-closed", inWorld);
    ASSERT_FALSE(HasFailure());

    // The pause screen's Save and Quit leads to the start screen.
    screen->tap(XK_Escape);
    waitForPicture(game, &host, "4-paused", [](const XScreen::Picture& p) {
        return p.share(isWhite, 0, p.height / 5, p.width / 2, p.height * 3 / 5) > 0.005;
    });
    ASSERT_FALSE(HasFailure());
    clickAt(210, 375); // Save and Quit
    // The start screen: the word on its Play button, where the pause
    // screen has its list of players.
    waitForPicture(game, &host, "5-start-again", [](const XScreen::Picture& p) {
        return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100, p.height * 45 / 100) >
               0.03;
    });
    quit(game);
    quit(host);
    EXPECT_NE(host.out.find("Saved \"World\" (tick "), std::string::npos) << host.out;
}
