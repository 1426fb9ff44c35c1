#pragma once

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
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
#include <utility>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

// Include this header last: Xlib's macros would clash with the game's names.
//
// A real headless kubrin host (its world in hostStorage) and two real kubrin
// windows, Ada's and Bruno's, each under an X server of its own, all on a
// port of their own; the windows join the host from their Network tab. The
// pictures stay in the build tree (under `folder`/<test name>).
// Header-only; for the program suite.
class JoinedWindowsTest : public testing::Test {
protected:
    using Picture = XScreen::Picture;

    explicit JoinedWindowsTest(std::string folder) : folder(std::move(folder)) {}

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

    // The client id and device id (which make the UUID a saved record
    // belongs to) that a window's program reads when it starts, and its
    // player's name.
    static void setIdentity(const TempFolder& storage, const std::string& name, uint64_t clientId,
                            const std::string& device) {
        const std::string folder = storage.path + "/games/com.lumeno/kubrinmobi/";
        writeFile(folder + "options.txt", "mp_username:" + name + "\n");
        writeFile(folder + "clientId.txt", std::to_string(static_cast<int64_t>(clientId)));
        writeFile(folder + "deviceid.txt", device);
    }

    // Honest play is never put back: the host logs every put-back.
    void TearDown() override {
        if (host != nullptr) {
            EXPECT_EQ(host->err.find(" back at ("), std::string::npos) << "a put-back:\n" << host->err;
        }
    }

    // The headless host on its world, logging (every put-back is in its
    // error output).
    void startHost() {
        KubrinProcess::Environment logged = environment(hostHome, display.getName());
        for (auto& [name, value] : logged) {
            if (name == "KUBRIN_LOG") {
                value = "1";
            }
        }
        host =
            std::make_unique<KubrinProcess>(std::vector<std::string>{"--headless"}, hostStorage.path, logged);
        ASSERT_TRUE(host->waitFor("Opened the world \"World\"")) << host->finish() << "\n"
                                                                 << host->out << host->err;
    }

    // Pictures of the window on `on` until `good` accepts one (saved as
    // NAME.png); after the deadline the test fails and stops there, saving
    // the last. The programs' output is taken meanwhile.
    template <typename Good>
    Picture waitFor(XScreen& on, const std::string& name, Good good) {
        Picture last;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && host->isRunning() &&
               (adaGame == nullptr || adaGame->isRunning()) &&
               (brunoGame == nullptr || brunoGame->isRunning())) {
            host->pump();
            for (KubrinProcess* program : {adaGame.get(), brunoGame.get(), joining.get()}) {
                if (program != nullptr) {
                    program->pump();
                }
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
                      << ")\nhost stdout:\n"
                      << host->out << "\nhost stderr:\n"
                      << host->err << "\nAda's stderr:\n"
                      << (adaGame != nullptr ? adaGame->err : std::string()) << "\nBruno's stdout:\n"
                      << (brunoGame != nullptr ? brunoGame->out : std::string()) << "\nBruno's stderr:\n"
                      << (brunoGame != nullptr ? brunoGame->err : std::string());
        throw Deadline::Passed(name + ": the expected picture never came");
    }

    void clickAt(XScreen& on, int32_t x, int32_t y) {
        moveTo(on, x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        on.click(1);
        lastClick = std::chrono::steady_clock::now();
    }
    void moveTo(XScreen& on, int32_t x, int32_t y) {
        const Window window = on.findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        on.originOf(window, left, top);
        on.moveMouse(left + x, top + y);
    }

    // A window's program starts (storage and home its own) and joins the
    // host's game from its Play screen's Network tab, the pointer then in
    // the middle of its window; `step` names the pictures.
    std::unique_ptr<KubrinProcess> joins(XScreen& on, const XvfbDisplay& at, const TempFolder& storage,
                                         const TempFolder& home, const std::string& step) {
        joining = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path,
                                                  environment(home, at.getName()));
        EXPECT_TRUE(joining->waitFor("The game window is open")) << joining->err;
        waitFor(on, step + "-start", [](const Picture& p) { return p.countColours() > 500; });
        clickAt(on, 427, 200);
        waitFor(on, step + "-play", [](const Picture& p) { return playScreen(p); });
        clickAt(on, 540, 108);
        waitFor(on, step + "-listed", [](const Picture& p) {
            return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) >
                   0.002;
        });
        clickAt(on, 427, 170);
        moveTo(on, 427, 240);
        return std::move(joining);
    }

    static bool playScreen(const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
    }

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
    TempFolder hostStorage;
    TempFolder hostHome;
    TempFolder adaStorage;
    TempFolder adaHome;
    TempFolder brunoStorage;
    TempFolder brunoHome;
    std::unique_ptr<KubrinProcess> host;
    std::unique_ptr<KubrinProcess> adaGame;
    std::unique_ptr<KubrinProcess> brunoGame;
    // A program on its way in (joins), pumped meanwhile.
    std::unique_ptr<KubrinProcess> joining;
    std::chrono::steady_clock::time_point lastClick;
    std::filesystem::path pictures;
};
