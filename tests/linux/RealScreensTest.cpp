// The real kubrin's menus at the window sizes players use: the window is
// dragged to 854 x 480, 1280 x 720 and 1920 x 1080 on each screen, and each
// picture is checked for controls that leave the window and for text that
// runs out of its control.

#include "world/level/ServerLevel.h"
#include "support/Deadline.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/XScreen.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

struct Size {
    int32_t width;
    int32_t height;
};
constexpr Size kSizes[] = {{854, 480}, {1280, 720}, {1920, 1080}};

// Pixels per GUI unit for a window width: the game's rule for a desktop
// screen of about 4 pixels a millimetre.
int32_t guiScaleOf(int32_t width) {
    return width >= 1000 ? 4 : width >= 800 ? 3 : width >= 400 ? 2 : 1;
}

bool isBlack(uint8_t r, uint8_t g, uint8_t b) {
    return r < 8 && g < 8 && b < 8;
}
// Drawn to its right and bottom edges: a window just made larger shows black
// there until the game has drawn a frame of the new size.
bool filled(const Picture& p) {
    const int32_t w = p.width;
    const int32_t h = p.height;
    return p.share(isBlack, w * 96 / 100, 0, w, h) < 0.5 && p.share(isBlack, 0, h * 96 / 100, w, h) < 0.5;
}

// Text: the captions' near-white and the chosen button's pale yellow.
bool isLight(uint8_t r, uint8_t g, uint8_t) {
    return r > 200 && g > 200;
}
bool isGreen(uint8_t r, uint8_t g, uint8_t b) {
    return g > 150 && r < 120 && b < 120;
}
// The window frame of the data-driven screens: a near-black outline one GUI
// unit wide, inside it a light bevel at the top and left and a dark one at
// the bottom and right.
bool isOutline(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 14) <= 4 && std::abs(g - 15) <= 4 && std::abs(b - 18) <= 4;
}
bool isBevelLight(uint8_t r, uint8_t g, uint8_t b) {
    return r > 110 && r < 150 && std::abs(r - g) < 8 && b >= r && b - r < 16;
}
bool isBevelDark(uint8_t r, uint8_t g, uint8_t b) {
    return r > 28 && r < 45 && std::abs(r - g) < 6 && b >= r && b - r < 10;
}

// Pixels of one GUI unit at the picture's size.
int32_t unitOf(const Picture& p) {
    return guiScaleOf(p.width);
}

template <typename Test>
bool pixelIs(const Picture& p, int32_t x, int32_t y, Test test) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
        return false;
    }
    const uint8_t* c = p.at(x, y);
    return test(c[0], c[1], c[2]);
}

// The data-driven window is whole: along the picture's middle row and column
// the first outline met from each side is about one unit wide and has the
// bevel of that side inside it, so no side of the frame lies outside the
// window.
bool frameWhole(const Picture& p) {
    const int32_t u = unitOf(p);
    const auto side = [&](int32_t x, int32_t y, int32_t dx, int32_t dy, auto bevel) {
        while (x >= 0 && y >= 0 && x < p.width && y < p.height && !pixelIs(p, x, y, isOutline)) {
            x += dx;
            y += dy;
        }
        int32_t run = 0;
        while (run <= u + 1 && pixelIs(p, x + run * dx, y + run * dy, isOutline)) {
            ++run;
        }
        return run >= u - 1 && run <= u + 1 && pixelIs(p, x + run * dx, y + run * dy, bevel);
    };
    const int32_t mx = p.width / 2;
    const int32_t my = p.height / 2;
    return side(mx, 0, 0, 1, isBevelLight) && side(mx, p.height - 1, 0, -1, isBevelDark) &&
           side(0, my, 1, 0, isBevelLight) && side(p.width - 1, my, -1, 0, isBevelDark);
}

// The share of text pixels in a rectangle given in GUI units.
double textIn(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t u = unitOf(p);
    return p.share(isLight, std::max(x0 * u, 0), std::max(y0 * u, 0), std::min(x1 * u, p.width),
                   std::min(y1 * u, p.height));
}

// The classic create screen (its layout in GUI units W x H): the title ends
// clear of the add-server button (found by its green cross), the game-mode
// captions stay apart inside their buttons, and the description stays above
// the Create button and inside the panel.
bool createFits(const Picture& p) {
    const int32_t u = unitOf(p);
    const int32_t w = p.width / u;
    const int32_t h = p.height / u;
    int32_t greenLeft = -1;
    for (int32_t x = p.width / 2; x < p.width && greenLeft < 0; ++x) {
        for (int32_t y = 4 * u; y < 22 * u && greenLeft < 0; ++y) {
            if (pixelIs(p, x, y, isGreen)) {
                greenLeft = x / u;
            }
        }
    }
    if (greenLeft < 0 || textIn(p, greenLeft - 9, 9, greenLeft, 17) > 0.0) {
        return false;
    }
    // The game-mode captions' row.
    const int32_t captionY = h / 2 + 10 + 9;
    int32_t first = -1;
    int32_t gap = 0;
    int32_t widest = 0;
    for (int32_t x = 0; x < p.width * 3 / 5; ++x) {
        const bool text = p.share(isLight, x, captionY * u, x + 1, (captionY + 8) * u) > 0.0;
        if (text) {
            first = first < 0 ? x : first;
            widest = std::max(widest, gap);
            gap = 0;
        } else if (first >= 0) {
            ++gap;
        }
    }
    if (first < 12 * u || widest < 6 * u) {
        return false;
    }
    // Nothing crosses the Create button's top edge or the panel's right edge.
    const int32_t actionY = h / 2 + 46;
    return textIn(p, w / 2, actionY - 2, w / 2 + w * 43 / 100, actionY + 2) == 0.0 &&
           textIn(p, w - 9, 40, w - 3, actionY) == 0.0;
}

// The classic options screen: the category column's face on the left (the
// column is 38 units wide), no text in its first three units, and none in
// the last three units of the header, where the title would leave the
// window (below the header the scroll bar takes that place).
bool optionsFits(const Picture& p) {
    const int32_t u = unitOf(p);
    const int32_t w = p.width / u;
    const int32_t h = p.height / u;
    return p.share(isCategoryColumn, 0, p.height / 2, 4 * u, p.height) > 0.3 &&
           p.share(isCategoryColumn, 40 * u, p.height / 2, 44 * u, p.height) < 0.3 && textIn(p, 0, 0, 3, h) == 0.0 &&
           textIn(p, w - 3, 0, w, 26) == 0.0;
}

// The start screen's splash text: yellow letters, none in the last three
// units of the window, where a long text would run past its edge.
bool isYellow(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b < 80;
}
bool splashFits(const Picture& p) {
    const int32_t u = unitOf(p);
    return p.share(isYellow, p.width / 2, 0, p.width, p.height / 2) > 0.002 &&
           p.share(isYellow, p.width - 3 * u, 0, p.width, p.height / 2) == 0.0;
}

// The classic pause screen: its three buttons at x = W/20, 8 W/20 wide, at
// y 48, 80 and 112, 26 high; each caption inside its button and away from
// its edges.
bool pauseFits(const Picture& p) {
    const int32_t u = unitOf(p);
    const int32_t b = p.width / u / 20;
    const int32_t c = 8 * b;
    for (const int32_t y : {48, 80, 112}) {
        if (textIn(p, b + 4, y + 6, b + c - 4, y + 20) < 0.02 || textIn(p, b - 3, y, b + 3, y + 26) > 0.0 ||
            textIn(p, b + c - 3, y, b + c + 3, y + 26) > 0.0) {
            return false;
        }
    }
    return true;
}

class RealScreensTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.isRunning());
        screen = std::make_unique<XScreen>(display.getName());
        ASSERT_TRUE(screen->isOpen());
        pictures = fs::current_path() / "real-screens" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(pictures);
    }

    KubrinProcess::Environment environment() const {
        return {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                {"HOME", home.path.c_str()},
                {"XDG_DATA_HOME", home.path.c_str()},
                {"ALSOFT_DRIVERS", "null"},
                {"LIBGL_ALWAYS_SOFTWARE", "1"},
                {"KUBRIN_LOG", nullptr},
                {"KUBRIN_GAME_PORT", "0"}};
    }

    // Pictures of the game's window until one of the expected size that
    // `good` accepts (saved as NAME.png); after the deadline the test fails
    // and stops there, saving the last.
    // Two pictures in a row must pass: the first frames after a resize may
    // still show the old size.
    Picture waitForPicture(KubrinProcess& game, const std::string& name, Size size,
                           const std::function<bool(const Picture&)>& good) {
        Picture last;
        int32_t passed = 0;
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (std::chrono::steady_clock::now() < until && game.isRunning()) {
            game.pump();
            const Window window = screen->findWindow("Kubrin");
            if (window != 0) {
                last = screen->grab(window);
                const bool ok = !last.empty() && last.width == size.width && last.height == size.height &&
                                filled(last) && good(last);
                passed = ok ? passed + 1 : 0;
                if (passed == 2) {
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

    // The window dragged to the screen's corner at that size.
    void resize(Size size) {
        const Window window = screen->findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        screen->place(window, 0, 0, static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height));
    }

    void clickAt(int32_t x, int32_t y) {
        const Window window = screen->findWindow("Kubrin");
        ASSERT_NE(window, 0u);
        int32_t left = 0;
        int32_t top = 0;
        screen->originOf(window, left, top);
        screen->moveMouse(left + x, top + y);
        screen->click(1);
    }

    void quit(KubrinProcess& game) {
        game.signal(SIGTERM);
        EXPECT_EQ(game.finish(), 0) << game.err;
    }

    const std::string noLeakCheck =
        std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0";
    XvfbDisplay display{"1920x1080x24"};
    std::unique_ptr<XScreen> screen;
    TempFolder storage;
    TempFolder home;
    fs::path pictures;
};

// A flat survival world, made without a window.
void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Meadow"});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    host.getLevel()->getLevelData().time = 6000; // noon
    host.tickNow(2);
    ASSERT_TRUE(host.close().isOk());
}

} // namespace

TEST_F(RealScreensTest, EveryMenuFitsTheWindowAtThreeSizes) {
    makeWorld(storage.path);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const Size small = kSizes[0];
    const auto atEverySize = [&](const std::string& name, const std::function<bool(const Picture&)>& shown) {
        for (const Size size : kSizes) {
            resize(size);
            const std::string picture = name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
            waitForPicture(game, picture, size, shown);
        }
        resize(small);
        waitForPicture(game, name + "-back", small, shown);
    };
    const auto anyMenu = [](const Picture& p) { return p.countColours() > 200; };

    waitForPicture(game, "start", small, anyMenu);
    atEverySize("start", [&](const Picture& p) { return anyMenu(p) && splashFits(p); });
    clickAt(427, 200); // Play
    const auto playShown = [](const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2;
    };
    waitForPicture(game, "play", small, playShown);
    atEverySize("play", [&](const Picture& p) { return playShown(p) && frameWhole(p); });
    clickAt(263, 373); // Create New
    const auto createShown = [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height / 10) > 0.3; };
    waitForPicture(game, "create", small, createShown);
    atEverySize("create", [&](const Picture& p) { return createShown(p) && createFits(p); });

    // Back to the list, into the world, its survival inventory, the pause
    // screen and the options.
    // The create screen's form covers the list's place too.
    screen->tap(XK_Escape);
    waitForPicture(game, "play-again", small, [&](const Picture& p) { return playShown(p) && !createShown(p); });
    clickAt(427, 170); // the world
    const auto inWorld = [](const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5 &&
               p.share(isPanel, p.width / 4, p.height / 4, p.width * 3 / 4, p.height * 3 / 4) < 0.05;
    };
    waitForPicture(game, "world", small, inWorld);
    screen->tap(XK_e);
    const auto inventoryShown = [](const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 2 / 3) > 0.2;
    };
    waitForPicture(game, "inventory", small, inventoryShown);
    atEverySize("inventory", [&](const Picture& p) { return inventoryShown(p) && frameWhole(p); });
    screen->tap(XK_Escape);
    waitForPicture(game, "world-again", small, inWorld);
    screen->tap(XK_Escape);
    const auto pauseShown = [](const Picture& p) {
        return p.share(isWhite, 0, p.height / 4, p.width / 2, p.height * 3 / 4) > 0.005;
    };
    waitForPicture(game, "pause", small, pauseShown);
    atEverySize("pause", [&](const Picture& p) { return pauseShown(p) && pauseFits(p); });
    clickAt(210, 279); // Options
    waitForPicture(game, "options", small, optionsFits);
    atEverySize("options", optionsFits);
    quit(game);
}
