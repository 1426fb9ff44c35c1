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
    screen->type("Trail 84");
    waitForPicture(game, "05-name-typed", [](const Picture& p) {
        return p.share(isWhite, 20, 70, 200, 110) > 0.03;
    });
    // Return ends the edit: the create screen again, the name in its box.
    screen->tap(XK_Return);
    waitForPicture(game, "06-name-chosen", [](const Picture& p) {
        return isCreateScreen(p) && p.share(isWhite, 30, 160, 330, 200) > 0.03;
    });
    clickAt(610, 416); // Create
    waitForPicture(game, "07-world", inWorld);
    screen->tap(XK_Escape);
    waitForPicture(game, "08-paused", isPaused);
    clickAt(210, 375); // Save and Quit
    waitForPicture(game, "09-start-again", isStartScreen);
    clickAt(427, 200); // Play: the world listed, for a person to look at
    waitForPicture(game, "10-listed", [](const Picture& p) {
        return p.share(isWhite, p.width / 3, p.height / 3, p.width * 2 / 3, p.height / 2) > 0.002;
    });
    quit(game);

    std::vector<WorldSummary> worlds;
    ExternalFileLevelStorageSource(storage.path).getLevelList(worlds);
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0].name, "Trail 84") << "level.dat's LevelName, as the world list shows it";
    EXPECT_EQ(readAll(fs::path(worldsFolder()) / worlds[0].id / "levelname.txt"), "Trail 84");
    EXPECT_NE(game.out.find("Saved \"Trail 84\" ("), std::string::npos) << game.out;
}

TEST_F(RealCreateWorldTest, WithAdvancedOpenCreateStandsClearOfTheGameModes) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    toCreateScreen(game);
    clickAt(730, 38); // Advanced
    waitForPicture(game, "04-advanced-854x480", [](const Picture& p) {
        return p.share(isField, p.width * 3 / 4, p.height * 33 / 100, p.width * 93 / 100, p.height * 42 / 100) > 0.5;
    });
    const Window window = screen->findWindow("Kubrin");
    ASSERT_NE(window, 0u);
    screen->place(window, 0, 0, 1280, 720);
    waitForPicture(game, "05-advanced-1280x720", [](const Picture& p) {
        return p.width == 1280 && p.share(isField, p.width * 3 / 4, p.height * 33 / 100, p.width * 93 / 100, p.height * 42 / 100) > 0.5;
    });
    quit(game);
}
