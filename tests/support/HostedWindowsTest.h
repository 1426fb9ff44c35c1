#pragma once

#include "client/ClientId.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/entity/player/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

// Include this header last: Xlib's macros would clash with the game's names.
//
// Two real windows, each under an X server of its own: Ada opens the world
// in hostStorage from her Play screen, which hosts it, and Bruno joins it
// from his Play screen's Network tab. The pictures stay in the build tree
// (under `folder`/<test name>). Header-only; for the program suite.
class HostedWindowsTest : public testing::Test {
public:
    using Picture = XScreen::Picture;

    // Bruno's client id and the device id his program reads: with them his
    // saved record is his.
    static constexpr uint64_t kBrunoId = 730051;
    static constexpr const char* kBrunoDevice = "hosted-windows-test-device";

    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(otherDisplay.isRunning());
        ada = std::make_unique<XScreen>(display.getName());
        bruno = std::make_unique<XScreen>(otherDisplay.getName());
        ASSERT_TRUE(ada->isOpen());
        ASSERT_TRUE(bruno->isOpen());
        pictures = std::filesystem::current_path() / folder /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(pictures);
    }

    // Makes a player of the world Bruno's: his saved record then belongs to
    // his window's client id, UUID and name.
    static void bindToBruno(Player& player) {
        player.clientId = static_cast<int64_t>(kBrunoId);
        player.clientUUID = ClientId::makeUUID(kBrunoId, kBrunoDevice);
        player.setName("Bruno");
    }

protected:
    explicit HostedWindowsTest(std::string folder) : folder(std::move(folder)) {}

    // Starts Ada's program and opens the world (the Play screen's only
    // row), then Bruno's, which joins it. Fails the test where a program
    // does not start.
    void startBothAndJoin() {
        writeFile(hostStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Ada\n");
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/options.txt", "mp_username:Bruno\n");
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/clientId.txt", std::to_string(kBrunoId));
        writeFile(playerStorage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt", kBrunoDevice);
        host = std::make_unique<KubrinProcess>(std::vector<std::string>{}, hostStorage.path,
                                               environment(hostHome, display.getName()));
        ASSERT_TRUE(host->waitFor("The game window is open")) << host->err;
        waitFor(*ada, "1-ada-start", [](const Picture& p) { return p.countColours() > 500; });
        clickAt(*ada, 427, 200);
        waitFor(*ada, "1-ada-play", [](const Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(*ada, 427, 170);
        moveTo(*ada, 427, 240);
        waitFor(*ada, "2-ada-world", inWorld);

        player = std::make_unique<KubrinProcess>(std::vector<std::string>{}, playerStorage.path,
                                                 environment(playerHome, otherDisplay.getName()));
        ASSERT_TRUE(player->waitFor("The game window is open")) << player->err;
        waitFor(*bruno, "3-bruno-start", [](const Picture& p) { return p.countColours() > 500; });
        joinFromStartScreen("3-bruno");
        waitFor(*bruno, "4-bruno-joined", inWorld);
    }

    // Bruno's way in from his start screen: Play, the Network tab, the
    // host's game; the pointer then in the middle of his window.
    void joinFromStartScreen(const std::string& step) {
        clickAt(*bruno, 427, 200);
        waitFor(*bruno, step + "-play", [](const Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(*bruno, 540, 108);
        waitFor(*bruno, step + "-listed", [](const Picture& p) {
            return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) >
                   0.002;
        });
        clickAt(*bruno, 427, 170);
        moveTo(*bruno, 427, 240);
    }

    // Out through the pause screen's Save and Quit to the start screen.
    void saveAndQuit(XScreen& on, const std::string& step) {
        on.tap(XK_Escape);
        waitFor(on, step + "-paused", paused);
        clickAt(on, 210, 375);
        waitFor(on, step + "-start-again", startScreen);
    }

    // The world drawn around a player at 854 x 480, no screen over it: the
    // white frame of the hot bar's first cell, which no menu has there.
    static bool inWorld(const Picture& p) {
        return p.share(isWhite, 152, 410, 228, 478) > 0.05 && !paused(p);
    }
    // The pause screen at 854 x 480: its heading and the players' list.
    static bool paused(const Picture& p) {
        return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
    }
    // The start screen: the word on its Play button.
    static bool startScreen(const Picture& p) {
        return p.share(isWhite, p.width * 44 / 100, p.height * 39 / 100, p.width * 56 / 100,
                       p.height * 45 / 100) > 0.03;
    }

    KubrinProcess::Environment environment(const TempFolder& home, const std::string& displayName) const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"DISPLAY", displayName.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr},
                {"KUBRIN_GAME_PORT", port.text.c_str()}};
    }

    // Pictures of the window on `on` until `good` accepts one (saved as
    // NAME.png); after the deadline, or when a program has ended, the test
    // fails and stops there (Deadline::Passed), saving the last. Both
    // programs' output is taken meanwhile.
    template <typename Good>
    Picture waitFor(XScreen& on, const std::string& name, Good good) {
        Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && running()) {
            pump();
            last = grab(on);
            if (!last.empty() && good(last)) {
                EXPECT_TRUE(last.writePng((pictures / (name + ".png")).string()));
                return last;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!last.empty()) {
            last.writePng((pictures / (name + "-last.png")).string());
        }
        ADD_FAILURE() << name << ": the expected picture never came (" << (pictures / (name + "-last.png"))
                      << ")\nhost stdout:\n"
                      << host->out << "\nhost stderr:\n"
                      << host->err << "\nplayer stdout:\n"
                      << (player != nullptr ? player->out : std::string()) << "\nplayer stderr:\n"
                      << (player != nullptr ? player->err : std::string());
        throw Deadline::Passed(name + ": the expected picture never came");
    }
    // The window on `on` as shown now (empty when there is none).
    static Picture grab(XScreen& on) {
        const Window window = on.findWindow("Kubrin");
        return window != 0 ? on.grab(window) : Picture();
    }
    bool running() { return host->isRunning() && (player == nullptr || player->isRunning()); }
    void pump() {
        host->pump();
        if (player != nullptr) {
            player->pump();
        }
    }

    // A click at a place of the window on `on`, in window units, further
    // apart from the last than a double press.
    void clickAt(XScreen& on, int32_t x, int32_t y) {
        moveTo(on, x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        on.click(1);
        lastClick = std::chrono::steady_clock::now();
    }
    static void moveTo(XScreen& on, int32_t x, int32_t y) {
        const Window window = on.findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        on.originOf(window, left, top);
        on.moveMouse(left + x, top + y);
    }

    // Quits a program as the desktop would, and checks it quit cleanly.
    static void quit(KubrinProcess& program) {
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_EQ(program.err.find("Assertion failed"), std::string::npos) << program.err;
    }

    const std::string folder;
    const GamePortLock port;
    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") +
        ":detect_leaks=0";
    XvfbDisplay display;
    XvfbDisplay otherDisplay;
    std::unique_ptr<XScreen> ada;
    std::unique_ptr<XScreen> bruno;
    // Ada's storage holds the world.
    TempFolder hostStorage;
    TempFolder hostHome;
    TempFolder playerStorage;
    TempFolder playerHome;
    std::unique_ptr<KubrinProcess> host;
    std::unique_ptr<KubrinProcess> player;
    std::chrono::steady_clock::time_point lastClick;
    std::filesystem::path pictures;
};
