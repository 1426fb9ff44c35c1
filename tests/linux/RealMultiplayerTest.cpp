// Two real kubrin programs on this machine: one hosts a world without a
// window, the other, in its window under an X server of the test's own,
// finds that game in the Play screen's list, joins it and plays on it, as a
// player does, looked at through pictures of the screen.

#include "support/Deadline.h"
#include "support/GamePortLock.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/level/ServerLevel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // `displayName`: the X server of its window, when not the fixture's.
    KubrinProcess::Environment environment(const TempFolder& home, const char* displayName = nullptr) const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"DISPLAY", displayName != nullptr ? displayName : display.getName().c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr},
                // Where the host hosts and the joining window looks.
                {"KUBRIN_GAME_PORT", port.text.c_str()}};
    }

    // Pictures of the window until `good` accepts one (saved as NAME.png);
    // after the deadline the test fails and stops there, saving the last.
    // The host's output is taken meanwhile, so that it never blocks on a
    // full pipe.
    template <typename Good>
    XScreen::Picture waitForPicture(KubrinProcess& game, KubrinProcess* host, const std::string& name, Good good) {
        return waitForPicture(*screen, game, host, name, good);
    }
    // The same on the X server `on`.
    template <typename Good>
    XScreen::Picture waitForPicture(XScreen& on, KubrinProcess& game, KubrinProcess* host, const std::string& name,
                                    Good good) {
        XScreen::Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && game.isRunning()) {
            game.pump();
            if (host != nullptr) {
                host->pump();
            }
            const Window window = on.findWindow("Kubrin");
            if (window != 0) {
                last = on.grab(window);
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
        throw Deadline::Passed(name + ": the expected picture never came");
    }

    // A quick click at a place of the window, in window units. The game
    // takes a second press soon after the first for a double press, which
    // a button does not answer: clicks are kept further apart than that.
    void clickAt(int32_t x, int32_t y) { clickAt(*screen, x, y); }
    void clickAt(XScreen& on, int32_t x, int32_t y) {
        moveTo(on, x, y);
        std::this_thread::sleep_until(lastClick + kClickSpacing);
        on.click(1);
        lastClick = std::chrono::steady_clock::now();
    }
    // The pointer to a place of the window on `on`, in window units.
    static void moveTo(XScreen& on, int32_t x, int32_t y) {
        const Window window = on.findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        on.originOf(window, left, top);
        on.moveMouse(left + x, top + y);
    }

    // From the start screen on `on`: Play, its Network tab, and the host's
    // game, the list's only row, until the world is drawn.
    void join(XScreen& on, KubrinProcess& game, KubrinProcess* host, const std::string& step);

    // The player's name in the options of the program on `storageRoot`.
    static void nameThePlayer(const std::string& storageRoot, const std::string& name) {
        const fs::path folder = fs::path(storageRoot) / "games/com.lumeno/kubrinmobi";
        fs::create_directories(folder);
        std::ofstream(folder / "options.txt") << "mp_username:" << name << "\n";
    }

    // Stops a program as the desktop would, and checks it stopped cleanly.
    static void quit(KubrinProcess& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_EQ(program.err.find("Assertion failed"), std::string::npos) << program.err;
    }

    static constexpr std::chrono::milliseconds kClickSpacing{600};
    std::chrono::steady_clock::time_point lastClick;

    // The game port of both programs.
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

// The host's announcements (a player joined).
bool isYellow(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b < 90;
}
// A player's shirt, in the daylight.
bool isShirt(uint8_t r, uint8_t g, uint8_t b) {
    return b > 80 && b < 150 && b > r + 30 && r > g;
}

// The hosted world: flat, at noon, made before the host starts.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot);
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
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

// The start screen: the word on its Play button, where the pause screen
// has its list of players.
bool startScreen(const XScreen::Picture& p) {
    return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100, p.height * 45 / 100) > 0.03;
}

// The disconnection screen: its message in a third of the height, over the
// dark earth pattern, and no sky.
bool disconnected(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
           p.share(isWhite, p.width / 8, p.height * 28 / 100, p.width * 7 / 8, p.height * 37 / 100) > 0.03;
}

// The chat screen: its text field's black bar along the bottom, where the
// world shows in the corner otherwise.
bool isBlack(uint8_t r, uint8_t g, uint8_t b) {
    return r < 8 && g < 8 && b < 8;
}
bool chatOpen(const XScreen::Picture& p) {
    return p.share(isBlack, 0, p.height * 96 / 100, p.width / 8, p.height) > 0.9;
}

// Where the chat screen shows the last lines: above its text field.
double chatShare(const XScreen::Picture& p, bool (*colour)(uint8_t, uint8_t, uint8_t)) {
    return p.share(colour, 0, p.height * 3 / 4, p.width * 2 / 3, p.height * 7 / 8);
}

void RealMultiplayerTest::join(XScreen& on, KubrinProcess& game, KubrinProcess* host, const std::string& step) {
    clickAt(on, 427, 200); // Play
    waitForPicture(on, game, host, step + "-play", [](const XScreen::Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
    });
    clickAt(on, 540, 108); // Network
    waitForPicture(on, game, host, step + "-listed", [](const XScreen::Picture& p) {
        return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) > 0.002;
    });
    clickAt(on, 427, 170); // the host's game
    moveTo(on, 427, 240);  // the pointer rests in the middle before the world holds it
    waitForPicture(on, game, host, step + "-joined", inWorld);
}

// The share of pixels of the view's middle, below the horizon and above the
// chat lines, that differ between two pictures: what moved there.
double movedShare(const XScreen::Picture& a, const XScreen::Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    size_t moved = 0;
    size_t all = 0;
    for (int32_t y = a.height * 45 / 100; y < a.height * 70 / 100; ++y) {
        for (int32_t x = a.width / 4; x < a.width * 3 / 4; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / static_cast<double>(all);
}

} // namespace

// The other player in the middle of the view, moved from where `before`
// had it.
bool seesTheOtherMove(const XScreen::Picture& before, const XScreen::Picture& p) {
    return p.share(isShirt, p.width / 4, p.height / 3, p.width * 3 / 4, p.height * 3 / 4) > 0.01 &&
           movedShare(before, p) > 0.003;
}

// A window finds a headless host's game in the Play screen's list and joins
// it; the host's announcement and the player's own chat line come back to
// the window; the player leaves to the start screen and joins again; the
// host stops, and the window says so.
TEST_F(RealMultiplayerTest, AWindowJoinsAHeadlessHostChatsLeavesJoinsAgainAndSeesTheHostGo) {
    makeWorld(hostStorage.path);
    KubrinProcess host({"--headless"}, hostStorage.path, environment(hostHome));
    if (!host.waitFor("Opened the world \"World\"")) {
        FAIL() << "the host did not start: " << host.finish() << "\n" << host.out << host.err;
    }
    KubrinProcess game({}, playerStorage.path, environment(playerHome));
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, &host, "1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });

    join(*screen, game, &host, "2");
    ASSERT_FALSE(HasFailure());

    // T, a line, Enter: the host sends it back to every player, this one
    // too, under its own line that the player joined.
    screen->tap(XK_t);
    waitForPicture(game, &host, "3-chat-open", chatOpen);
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
    const auto leave = [&](const std::string& step) {
        screen->tap(XK_Escape);
        // Its heading and the players' pane: the chat's white lines, still
        // shown over the world, are no pause screen.
        waitForPicture(game, &host, step + "-paused", [](const XScreen::Picture& p) {
            return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
        });
        clickAt(210, 375); // Save and Quit
        // The start screen: the word on its Play button, where the pause
        // screen has its list of players.
        waitForPicture(game, &host, step + "-start-again", startScreen);
    };
    leave("4");
    ASSERT_FALSE(HasFailure());

    // The same way in again.
    join(*screen, game, &host, "5");
    ASSERT_FALSE(HasFailure());

    // The host goes: the window says so, and its button leads to the start
    // screen.
    quit(host);
    EXPECT_NE(host.out.find("Saved \"World\" (tick "), std::string::npos) << host.out;
    waitForPicture(game, nullptr, "6-disconnected", disconnected);
    ASSERT_FALSE(HasFailure());
    clickAt(427, 278); // OK
    waitForPicture(game, nullptr, "7-start-again", startScreen);
    quit(game);
}

// Two windows, each under an X server of its own: Ada opens a world from
// her Play screen, which puts it on the local network, and Bruno joins it
// from his. Each sees the other's player walk.
TEST_F(RealMultiplayerTest, TwoWindowsOneHostingEachSeesTheOtherWalk) {
    makeWorld(hostStorage.path);
    nameThePlayer(hostStorage.path, "Ada");
    nameThePlayer(playerStorage.path, "Bruno");
    const XvfbDisplay otherDisplay;
    ASSERT_TRUE(otherDisplay.isRunning());
    XScreen otherScreen(otherDisplay.getName());
    ASSERT_TRUE(otherScreen.isOpen());

    KubrinProcess host({}, hostStorage.path, environment(hostHome));
    ASSERT_TRUE(host.waitFor("The game window is open")) << host.err;
    waitForPicture(*screen, host, nullptr, "1-host-start", [](const XScreen::Picture& p) {
        return p.countColours() > 500;
    });
    clickAt(*screen, 427, 200); // Play
    waitForPicture(*screen, host, nullptr, "1-host-play", [](const XScreen::Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
    });
    clickAt(*screen, 427, 170); // the world, the list's only row
    moveTo(*screen, 427, 240);  // the pointer rests in the middle
    waitForPicture(*screen, host, nullptr, "2-host-world", inWorld);
    ASSERT_FALSE(HasFailure());

    KubrinProcess player({}, playerStorage.path, environment(playerHome, otherDisplay.getName().c_str()));
    ASSERT_TRUE(player.waitFor("The game window is open")) << player.err;
    waitForPicture(otherScreen, player, &host, "3-start", [](const XScreen::Picture& p) {
        return p.countColours() > 500;
    });
    join(otherScreen, player, &host, "3");
    ASSERT_FALSE(HasFailure());

    // A view that has come to rest: the same in two pictures running.
    const auto still = [&](XScreen& on, KubrinProcess& game, KubrinProcess& other, const std::string& name) {
        XScreen::Picture before;
        return waitForPicture(on, game, &other, name, [&](const XScreen::Picture& p) {
            const bool same = !before.empty() && movedShare(before, p) < 0.0005;
            before = p;
            return same;
        });
    };
    // A walk forward on `on`, its key held a while.
    const auto walk = [&](XScreen& on, std::chrono::milliseconds hold) {
        on.key(XK_w, true);
        std::this_thread::sleep_for(hold);
        on.key(XK_w, false);
    };

    // Ada walks ahead of Bruno, who looks the same way: he sees her go.
    const XScreen::Picture bruno = still(otherScreen, player, host, "4-bruno-still");
    ASSERT_FALSE(HasFailure());
    walk(*screen, std::chrono::milliseconds(1000));
    waitForPicture(otherScreen, player, &host, "5-bruno-sees-ada-walk",
                   [&](const XScreen::Picture& p) { return seesTheOtherMove(bruno, p); });
    ASSERT_FALSE(HasFailure());

    // Bruno walks past her: she sees him come into her view.
    const XScreen::Picture ada = still(*screen, host, player, "6-ada-still");
    ASSERT_FALSE(HasFailure());
    const XScreen::Picture brunoBefore = still(otherScreen, player, host, "6-bruno-still");
    walk(otherScreen, std::chrono::milliseconds(2000));
    waitForPicture(otherScreen, player, &host, "7-bruno-walked",
                   [&](const XScreen::Picture& p) { return movedShare(brunoBefore, p) > 0.003; });
    waitForPicture(*screen, host, &player, "8-ada-sees-bruno-walk",
                   [&](const XScreen::Picture& p) { return seesTheOtherMove(ada, p); });

    quit(player);
    // The joined window keeps no copy of Ada's world and says nothing of a
    // save.
    EXPECT_EQ(player.out.find("Saved \""), std::string::npos) << player.out;
    quit(host);
}
