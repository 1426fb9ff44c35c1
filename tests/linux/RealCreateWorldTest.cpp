// The create screen of the real kubrin window: a world named in the name
// field and ended with Return keeps exactly the typed name in its files, the
// world list and the program's save line; with Advanced open the Create
// button stands clear of the game-mode buttons at 854 x 480 and 1280 x 720.

#include "support/FileFixtures.h"
#include "support/PictureColours.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/WorldSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

bool isStoneGrey(uint8_t r, uint8_t g, uint8_t b) {
    return r > 90 && r < 190 && std::abs(r - g) < 14 && std::abs(g - b) < 14;
}
bool isStartScreen(const Picture& p) {
    return p.share(isStoneGrey, 180, 75, 680, 165) > 0.2;
}
bool isCreateScreen(const Picture& p) {
    return p.share(isPanel, 0, 0, p.width, p.height / 10) > 0.3;
}
bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 &&
           p.share(isPanel, p.width / 4, p.height / 4, p.width * 3 / 4, p.height * 3 / 4) < 0.05;
}
bool isPaused(const Picture& p) {
    return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5;
}

// The chosen game mode's blue face.
bool isSelected(uint8_t r, uint8_t, uint8_t b) {
    return r > 90 && b > 140 && b > r + 30;
}
bool isOutline(uint8_t r, uint8_t g, uint8_t b) {
    return r < 30 && g < 30 && b < 35;
}

// With Advanced open the game-mode buttons and the Create button share a
// row (GUI y = H/2 + 60 at its middle). From the Create caption's first
// letter leftwards: the button's face, its outline, then the pixels of the
// panel before the next button (its outline or the chosen mode's blue
// face). Their count; 0 where the buttons touch or overlap.
int32_t gapBeforeCreate(const Picture& p, int32_t unit) {
    const int32_t y = (p.height / unit / 2 + 60) * unit;
    int32_t x = p.width / 2;
    while (x < p.width && !isWhite(p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2])) {
        ++x;
    }
    const auto is = [&](bool (*test)(uint8_t, uint8_t, uint8_t), int32_t at) {
        const uint8_t* c = p.at(at, y);
        return test(c[0], c[1], c[2]);
    };
    while (x > 0 && !is(isOutline, x)) {
        --x;
    }
    while (x > 0 && is(isOutline, x)) {
        --x;
    }
    int32_t gap = 0;
    while (x > 0 && !is(isOutline, x) && !is(isSelected, x)) {
        --x;
        ++gap;
    }
    return gap;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class RealCreateWorldTest : public RealWindowTest {
protected:
    RealCreateWorldTest() : RealWindowTest("real-create-world") {}

    void toCreateScreen(KubrinProcess& game) {
        waitForPicture(game, "01-start", isStartScreen);
        clickAt(427, 200); // Play
        waitForPicture(game, "02-play", [](const Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        clickAt(263, 373); // Create New
        waitForPicture(game, "03-create", isCreateScreen);
    }
};

} // namespace

TEST_F(RealCreateWorldTest, ANameEndedWithReturnIsSavedAsTyped) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    toCreateScreen(game);
    clickAt(150, 180); // the name: its field takes the whole window
    waitForPicture(game, "04-name-field", [](const Picture& p) {
        return p.share(isPanel, 0, p.height / 3, p.width, p.height) < 0.01;
    });
    for (int32_t i = 0; i < 12; ++i) {
        screen->tap(XK_BackSpace); // the offered name
    }
    screen->type("Trail 84");
    waitForPicture(game, "05-name-typed",
                   [](const Picture& p) { return p.share(isWhite, 20, 70, 200, 110) > 0.03; });
    // Return ends the edit: the create screen again, the name in its box.
    screen->tap(XK_Return);
    waitForPicture(game, "06-name-chosen", [](const Picture& p) {
        return isCreateScreen(p) && p.share(isWhite, 30, 160, 330, 200) > 0.03;
    });
    // A flat world, where the sky shows.
    clickAt(730, 38); // Advanced
    waitForPicture(game, "07-advanced", [](const Picture& p) {
        return p.share(isField, p.width / 2, p.height / 4, p.width, p.height / 2) > 0.05;
    });
    int32_t looks = 0;
    waitForPicture(game, "08-flat", [&](const Picture& p) {
        const bool chosen = p.share(isSelected, 545, 280, 760, 320) > 0.3;
        if (!chosen && looks++ % 20 == 0) {
            clickAt(652, 298); // Flat
        }
        return chosen;
    });
    clickAt(640, 416); // Create
    waitForPicture(game, "09-world", inWorld);
    screen->tap(XK_Escape);
    waitForPicture(game, "10-paused", isPaused);
    clickAt(210, 375); // Save and Quit
    waitForPicture(game, "11-start-again", isStartScreen);
    // The world listed, for a person to look at. A click on a screen just
    // opened may be lost: clicked again until the list shows.
    looks = 0;
    waitForPicture(game, "12-listed", [&](const Picture& p) {
        const bool listed =
            p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
            !isStartScreen(p);
        if (!listed && isStartScreen(p) && looks++ % 20 == 0) {
            clickAt(427, 200); // Play
        }
        return listed;
    });
    // Into it again from the list; stopped there, the program names what it
    // saved.
    clickAt(427, 170);
    waitForPicture(game, "13-world-again", inWorld);
    quit(game);

    std::vector<WorldSummary> worlds;
    ExternalFileLevelStorageSource(storage.path).getLevelList(worlds);
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0].name, "Trail 84") << "level.dat's LevelName, as the world list shows it";
    EXPECT_EQ(readAll(fs::path(worldsFolder()) / worlds[0].id / "levelname.txt"), "Trail 84");
    EXPECT_NE(game.out.find("Saved \"Trail 84\" (tick "), std::string::npos) << game.out;
}

TEST_F(RealCreateWorldTest, WithAdvancedOpenCreateStandsClearOfTheGameModes) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    toCreateScreen(game);
    clickAt(730, 38); // Advanced
    const auto advancedAt = [](int32_t width) {
        return [width](const Picture& p) {
            // Drawn to its right and bottom edges: the first frames after a
            // resize still show the old size in the corner.
            const auto black = [](uint8_t r, uint8_t g, uint8_t b) { return r < 8 && g < 8 && b < 8; };
            const bool filled = p.share(black, p.width * 96 / 100, 0, p.width, p.height) < 0.5 &&
                                p.share(black, 0, p.height * 96 / 100, p.width, p.height) < 0.5;
            return p.width == width && filled &&
                   p.share(isSelected, 0, p.height / 2, p.width, p.height) > 0.02 &&
                   p.share(isField, p.width / 2, p.height / 4, p.width, p.height / 2) > 0.05;
        };
    };
    const Picture small = waitForPicture(game, "04-advanced-854x480", advancedAt(854));
    EXPECT_GE(gapBeforeCreate(small, 3), 2 * 3);
    const Window window = screen->findWindow("Kubrin");
    ASSERT_NE(window, 0u);
    screen->place(window, 0, 0, 1280, 720);
    const Picture large = waitForPicture(game, "05-advanced-1280x720", advancedAt(1280));
    EXPECT_GE(gapBeforeCreate(large, 4), 2 * 4);
    quit(game);
}
