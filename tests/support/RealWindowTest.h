#pragma once

#include "support/Deadline.h"
#include "support/KubrinProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

// Include this header last: Xlib's macros would clash with the game's names.
//
// A fixture for tests that drive the real kubrin window: an X server, the
// game's storage and home, and the pictures, which stay in the build tree
// (under `folder`/<test name>) for a person to look at. Header-only; for the
// program suite.
class RealWindowTest : public testing::Test {
protected:
    explicit RealWindowTest(std::string folder) : folder(std::move(folder)) {}

    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        screen = std::make_unique<XScreen>(display.getName());
        ASSERT_TRUE(screen->isOpen());
        pictures = std::filesystem::current_path() / folder /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(pictures);
    }

    // Under the leak checker the program's exit would report what Mesa's
    // unloaded driver and D-Bus keep for the process; the in-process window
    // tests check this code for leaks instead.
    KubrinProcess::Environment environment() const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr},
                {"KUBRIN_GAME_PORT", gamePort.c_str()}};
    }

    std::string optionsFile() const { return storage.path + "/games/com.lumeno/kubrinmobi/options.txt"; }
    std::string worldsFolder() const { return storage.path + "/games/com.lumeno/kubrinWorlds"; }

    // Pictures of the game's window until `good` accepts one (then it is
    // saved as NAME.png). After the deadline, or when the program has ended,
    // the test fails and stops there (Deadline::Passed), the last picture
    // saved as NAME-last.png: the later steps would only wait in turn.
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
        throw Deadline::Passed(name + ": the expected picture never came");
    }

    // The pointer to a place of the game's window, in window units.
    void moveTo(int32_t x, int32_t y) {
        const Window window = screen->findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        screen->originOf(window, left, top);
        screen->moveMouse(left + x, top + y);
    }

    // A quick click (press and release in one request) there.
    void clickAt(int32_t x, int32_t y, unsigned int button = 1) {
        moveTo(x, y);
        screen->click(button);
    }

    // Quits the game as the desktop would, and checks it quit cleanly.
    void quit(KubrinProcess& game) {
        game.signal(SIGTERM);
        EXPECT_EQ(game.finish(), 0) << game.err;
        EXPECT_EQ(game.err.find("Assertion failed"), std::string::npos) << game.err;
    }

    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0";
    const std::string folder;
    // The port the program hosts on and looks for games on: by default any
    // free one, as nobody joins its worlds; see GamePortLock for tests that
    // join.
    std::string gamePort = "0";
    XvfbDisplay display;
    std::unique_ptr<XScreen> screen;
    TempFolder storage;
    TempFolder home;
    std::filesystem::path pictures;
};
