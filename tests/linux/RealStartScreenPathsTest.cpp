// The real kubrin's start screen after every way back to it: each of its
// buttons still opens its screen after coming back from Settings, Skins,
// Language, the Play list (and the create screen) and a played world; its
// Settings' last caption wrapped.

#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;
using Shown = std::function<bool(const Picture&)>;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

bool isYellow(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b < 80;
}
bool isGreen(uint8_t r, uint8_t g, uint8_t b) {
    return g > 150 && r < 120 && b < 120;
}
// The language list's chosen entry.
bool isLanguageEntry(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 126) < 14 && std::abs(g - 142) < 14 && std::abs(b - 184) < 14;
}
// A settings row's caption.
bool isCaption(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 187) < 12 && std::abs(g - 187) < 12 && std::abs(b - 187) < 12;
}
// The orange shirt of the skin list's last figure.
bool isOrangeShirt(uint8_t r, uint8_t g, uint8_t b) {
    return r > 120 && r < 190 && g > 60 && g < 110 && b < 55;
}

// Each screen by what only it shows.
bool settingsShown(const Picture& p) {
    return in(p, isCategoryColumn, 0, 240, 12, 480) > 0.3;
}
bool skinsShown(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 48) > 0.3 && !settingsShown(p) &&
           in(p, isOrangeShirt, 660, 80, 800, 280) > 0.02;
}
bool languageShown(const Picture& p) {
    return in(p, isLanguageEntry, 160, 100, 700, 160) > 0.5;
}
// The Play list: its red close button at the top right.
bool playShown(const Picture& p) {
    return in(p, isRedFace, 742, 47, 776, 78) > 0.3;
}
// The create screen: the add-server button's green cross in its header.
bool createShown(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 48) > 0.3 && in(p, isGreen, 555, 15, 605, 60) > 0.05 && !playShown(p);
}
bool startShown(const Picture& p) {
    return in(p, isYellow, 427, 0, 854, 240) > 0.002 && in(p, isPanel, 0, 0, 854, 48) < 0.3 && !playShown(p);
}
bool inWorld(const Picture& p) {
    return in(p, isSky, 0, 0, 854, 96) > 0.5 && in(p, isPanel, 213, 120, 640, 360) < 0.05;
}
bool pauseShown(const Picture& p) {
    return in(p, isWhite, 0, 120, 427, 360) > 0.005 && in(p, isSky, 0, 0, 854, 96) < 0.5;
}

// One click and the screen it must bring.
struct Step {
    int32_t x;
    int32_t y;
    const char* screen;
    Shown shown;
};
struct Trip {
    const char* name;
    std::vector<Step> steps;
};

const Step kBack{74, 38, "start", startShown};

// Out from the start screen through each of its buttons, and back.
const std::vector<Trip> kTrips = {
    {"settings", {{267, 272, "settings", settingsShown}, kBack}},
    {"skins", {{587, 272, "skins", skinsShown}, kBack}},
    {"language", {{267, 344, "language", languageShown}, kBack}},
    {"play",
     {{427, 200, "play", playShown},
      {263, 373, "create", createShown},
      {74, 38, "play", playShown},
      {760, 63, "start", startShown}}},
};

class RealStartScreenPathsTest : public RealWindowTest {
protected:
    RealStartScreenPathsTest() : RealWindowTest("real-start-paths") {}

    // As a player clicks: the pointer there, the button held 0.15 s. Presses
    // stay further apart than a double press (250 ms).
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
        lastPress = std::chrono::steady_clock::now();
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        screen->button(1, false);
    }

    void take(KubrinProcess& game, const std::string& label, const Trip& trip) {
        for (size_t i = 0; i < trip.steps.size(); ++i) {
            const Step& step = trip.steps[i];
            press(step.x, step.y);
            waitForPicture(game, label + "-" + trip.name + "-" + std::to_string(i + 1) + "-" + step.screen,
                           step.shown);
        }
    }

    std::chrono::steady_clock::time_point lastPress;
};

} // namespace

TEST_F(RealStartScreenPathsTest, EveryStartButtonOpensItsScreenAfterEveryWayBack) {
    {
        HeadlessTestWorld world(storage.path, {.worldName = "Field"});
        ASSERT_EQ(world.open(), "");
        world.host.getLevel()->getLevelData().time = 6000;
        world.host.tickNow(2);
        ASSERT_TRUE(world.host.close().isOk());
    }
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "0-start", startShown);
    // Settings from here list the name too, so at this size the last row
    // shows when the list is scrolled to its end by the scroll bar: its
    // caption wraps left of the toggle, as in the game's Settings.
    press(267, 272);
    waitForPicture(game, "0-settings", settingsShown);
    moveTo(838, 120);
    screen->button(1, true);
    for (int32_t y = 130; y <= 476; y += 20) {
        moveTo(838, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    screen->button(1, false);
    waitForPicture(game, "0-settings-end", [](const Picture& p) {
        return settingsShown(p) && in(p, isCaption, 170, 408, 610, 436) > 0.15 &&
               in(p, isCaption, 170, 440, 350, 466) > 0.2;
    });
    press(kBack.x, kBack.y);
    waitForPicture(game, "0-back", startShown);

    // The world trip: into the listed world, then Save and Quit.
    const Trip played = {"world",
                         {{427, 200, "play", playShown},
                          {427, 170, "world", inWorld},
                          {-1, -1, "pause", pauseShown},
                          {210, 374, "start", startShown}}};
    std::vector<Trip> ways = kTrips;
    ways.push_back(played);
    for (const Trip& way : ways) {
        SCOPED_TRACE(way.name);
        for (size_t i = 0; i < way.steps.size(); ++i) {
            const Step& step = way.steps[i];
            if (step.x < 0) {
                screen->tap(XK_Escape);
            } else {
                press(step.x, step.y);
            }
            waitForPicture(game,
                           std::string("after-") + way.name + "-" + std::to_string(i + 1) + "-" + step.screen,
                           step.shown);
        }
        // Back at the start screen: every button opens its screen.
        for (const Trip& trip : kTrips) {
            take(game, std::string("after-") + way.name, trip);
        }
    }
    quit(game);
}

// Three starts, each with the splash its start chose, the window at 854 x
// 480, 640 x 360 and 1280 x 720: no yellow of the splash on the Play
// button, which spans 210 by 20 GUI units from 22 above the window's middle.
TEST_F(RealStartScreenPathsTest, TheSplashKeepsOffThePlayButton) {
    struct Size {
        int32_t width;
        int32_t height;
        int32_t scale;
    };
    const Size sizes[] = {{854, 480, 3}, {640, 360, 2}, {1280, 720, 4}};
    for (int32_t start = 0; start < 3; ++start) {
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        for (const Size& size : sizes) {
            const Window window = screen->findWindow("Kubrin");
            ASSERT_NE(window, 0u);
            screen->place(window, 0, 0, static_cast<uint32_t>(size.width),
                          static_cast<uint32_t>(size.height));
            const int32_t w = size.width / size.scale;
            const int32_t h = size.height / size.scale;
            const int32_t x0 = (w / 2 - 105) * size.scale;
            const int32_t x1 = (w / 2 + 105) * size.scale;
            const int32_t y0 = (h / 2 - 22) * size.scale;
            const int32_t y1 = (h / 2 - 2) * size.scale;
            const std::string name = std::to_string(start) + "-" + std::to_string(size.width);
            // Two pictures in a row of that size: the first after a resize
            // may still be drawn at the old one.
            int32_t seen = 0;
            const Picture shown = waitForPicture(game, name, [&](const Picture& p) {
                const bool ok = p.width == size.width && p.height == size.height &&
                                p.share(isYellow, 0, 0, p.width, p.height / 2) > 0.001;
                seen = ok ? seen + 1 : 0;
                return seen >= 2;
            });
            EXPECT_EQ(shown.share(isYellow, x0, y0, x1, y1), 0.0) << name;
        }
        quit(game);
    }
}
