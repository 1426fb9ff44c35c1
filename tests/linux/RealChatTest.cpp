// The chat in the real kubrin window: a coloured line long enough to wrap
// and a plain one, typed on the chat screen with real keys, shown there and
// over the world, and kept off the pause screen, whose players' pane lists
// the player on a row as wide as the pane.

#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// The window's GUI unit at its first size, 854 x 480.
constexpr int32_t kUnit = 3;

bool isBlack(uint8_t r, uint8_t g, uint8_t b) {
    return r < 8 && g < 8 && b < 8;
}
// The red of the colour code "c" (its shadow is far darker).
bool isChatRed(uint8_t r, uint8_t g, uint8_t b) {
    return r > 180 && g < 130 && b < 130;
}

void makeWorld(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Talk"});
    ASSERT_EQ(world.open(), "");
    world.host.getLevel()->getLevelData().time = 6000; // noon
    world.host.tickNow(2);
    ASSERT_TRUE(world.host.close().isOk());
}

// Rows of the picture (from the top) that hold a pixel of the colour in the
// columns x0..x1 and rows y0..y1.
std::vector<int32_t> rowsWith(const Picture& p, bool (*colour)(uint8_t, uint8_t, uint8_t), int32_t x0,
                              int32_t y0, int32_t x1, int32_t y1) {
    std::vector<int32_t> rows;
    for (int32_t y = y0; y < y1; ++y) {
        if (p.share(colour, x0, y, x1, y + 1) > 0.0) {
            rows.push_back(y);
        }
    }
    return rows;
}

// The HUD's chat piece k (1 the top one) in pixels.
double hudPiece(const Picture& p, bool (*colour)(uint8_t, uint8_t, uint8_t), int32_t k) {
    return p.share(colour, 2 * kUnit, (9 * k + 18) * kUnit, p.width / 2, (9 * k + 26) * kUnit);
}

class RealChatTest : public RealWindowTest {
protected:
    RealChatTest() : RealWindowTest("real-chat") {}
};

const auto inWorld = [](const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 &&
           p.share(isPanel, p.width / 4, p.height / 4, p.width * 3 / 4, p.height * 3 / 4) < 0.05;
};

} // namespace

TEST_F(RealChatTest, AWrappedLineKeepsItsColourAndNoLineCrossesThePauseScreen) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-world", inWorld);

    // A red line wrapped over several rows, then a plain one.
    screen->tap(XK_t);
    waitForPicture(game, "2-chat-open", [](const Picture& p) {
        return p.share(isBlack, 0, p.height * 96 / 100, p.width / 8, p.height) > 0.9;
    });
    // A command the game does not know: its answer, "Error: Command ...
    // not found", comes back in red, as long as the name.
    screen->tap(XK_slash);
    screen->type(std::string(110, 'w'));
    waitForPicture(game, "3-typed", [](const Picture& p) {
        return p.share(isWhite, 0, p.height / 2, p.width, p.height) > 0.01;
    });
    screen->tap(XK_Return);
    waitForPicture(game, "4-red-line", [](const Picture& p) {
        return rowsWith(p, isChatRed, 0, 0, p.width * 2 / 3, p.height).size() >
               static_cast<size_t>(18 * kUnit);
    });
    screen->type("plain line");
    screen->tap(XK_Return);
    // On the chat screen the plain line lies under the red one's last
    // piece, not over it: no red in the plain line's rows.
    const Picture chat = waitForPicture(game, "5-chat-lines", [](const Picture& p) {
        const std::vector<int32_t> red = rowsWith(p, isChatRed, 0, 0, p.width * 2 / 3, p.height);
        const std::vector<int32_t> white = rowsWith(p, isWhite, 0, 0, p.width * 2 / 3, p.height);
        return red.size() > static_cast<size_t>(18 * kUnit) && !white.empty() && white.back() > red.back();
    });
    {
        const std::vector<int32_t> white = rowsWith(chat, isWhite, 0, 0, chat.width * 2 / 3, chat.height);
        const int32_t plainBottom = white.back();
        EXPECT_EQ(chat.share(isChatRed, 0, plainBottom - 8 * kUnit, chat.width, plainBottom + 1), 0.0)
            << "the red line's last piece runs into the plain line";
    }

    // Over the world every piece of the red line is red; the plain line
    // follows in white.
    screen->tap(XK_Escape);
    int32_t plain = 0; // the plain line's piece
    const Picture hud = waitForPicture(game, "6-hud-lines", [&](const Picture& p) {
        plain = 0;
        for (int32_t k = 1; k <= 10; ++k) {
            plain = hudPiece(p, isWhite, k) > 0.005 ? k : plain;
        }
        return plain >= 3;
    });
    for (int32_t k = 1; k < plain; ++k) {
        EXPECT_GT(hudPiece(hud, isChatRed, k), 0.005) << "piece " << k;
    }
    EXPECT_EQ(hudPiece(hud, isChatRed, plain), 0.0);

    // The pause screen: no chat line over its heading's corner and none of
    // the red across it.
    screen->tap(XK_Escape);
    // A key just after a screen closed may be lost: pressed again while the
    // world still shows.
    int32_t looks = 0;
    const Picture pause = waitForPicture(game, "7-paused", [&](const Picture& p) {
        const bool paused =
            p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
        if (!paused && ++looks % 20 == 0 && p.share(isPanel, 490, 150, 800, 420) < 0.1) {
            screen->tap(XK_Escape);
        }
        return paused;
    });
    EXPECT_EQ(pause.share(isWhite, 0, 26 * kUnit, 12 * kUnit, 46 * kUnit), 0.0);
    EXPECT_EQ(pause.share(isChatRed, 0, 0, pause.width, pause.height / 2), 0.0);
    // The players' pane (x 158 to 270, y 16 in GUI units): the player's row,
    // 15 high, has its own shade from the icon to the pane's right edge, the
    // name on it; below it the pane's. Both shades are see-through, so how
    // far apart they are follows the world behind (a dim sky brings them
    // close): apart by more than one shade's own spread along the row.
    const auto difference = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const uint8_t* a = pause.at(x0, y0);
        const uint8_t* b = pause.at(x1, y1);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const int32_t rowMiddle = (16 + 7) * kUnit;
    const int32_t belowRow = (16 + 25) * kUnit;
    constexpr int32_t kSameShade = 3;
    EXPECT_LE(difference(267 * kUnit, rowMiddle, 175 * kUnit, rowMiddle), kSameShade)
        << "the row ends short of the pane's edge";
    EXPECT_GT(difference(267 * kUnit, rowMiddle, 267 * kUnit, belowRow), kSameShade);
    quit(game);
}

// Settings opened from the pause screen stand on the menu background: the
// world (the sky, another player) does not show through behind the rows.
TEST_F(RealChatTest, TheSettingsOfARunningWorldHideTheWorld) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(storage.path));
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const Picture world = waitForPicture(game, "1-world", inWorld);
    screen->tap(XK_Escape);
    waitForPicture(game, "2-paused", [](const Picture& p) {
        return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
    });
    int32_t looks = 0;
    const Picture settings = waitForPicture(game, "3-settings", [&](const Picture& p) {
        const bool shown = p.share(isCategoryColumn, 0, 100, 12, 470) > 0.5;
        if (!shown && looks++ % 20 == 0) {
            clickAt(210, 279); // Settings
        }
        return shown;
    });
    // Behind the rows: where the world showed its sky (blue, or the grey
    // of the clouds drifting over it), now no trace of it.
    const auto skyish = [](uint8_t r, uint8_t g, uint8_t b) { return b > r + 25 && b > g + 10; };
    const auto cloud = [](uint8_t r, uint8_t g, uint8_t b) {
        return r > 140 && g > 140 && b >= g && b < r + 30;
    };
    EXPECT_GT(world.share([&](uint8_t r, uint8_t g, uint8_t b) { return skyish(r, g, b) || cloud(r, g, b); },
                          150, 0, 854, 100),
              0.9);
    EXPECT_LT(settings.share(skyish, 150, 90, 854, 200), 0.01);
    quit(game);
}
