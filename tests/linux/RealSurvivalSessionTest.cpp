// The real kubrin played in survival through its window: a world made on the
// create screen, walked in, dug and built in, its options changed, left and
// entered again; and the inventory's small crafting grid used by clicks. What
// the pictures show is checked against what the game saved.

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;
using Picture = XScreen::Picture;

bool isSelected(uint8_t r, uint8_t, uint8_t b) {
    return r > 90 && b > 140 && b > r + 30;
}

bool inWorld(const Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5 &&
           p.share(isGround, 0, p.height * 3 / 5, p.width, p.height * 3 / 4) > 0.5;
}

// A cell of a window, by its middle in window pixels.
struct Cell {
    int32_t x;
    int32_t y;
};

// Bark and planks: a brown whose red leads its green and its green the blue.
bool isWood(uint8_t r, uint8_t g, uint8_t b) {
    return r >= 60 && r <= 200 && r - g >= 12 && r - g <= 45 && g - b >= 15 && g - b <= 60;
}

// Wood in the middle of a cell of the inventory window.
double woodIn(const Picture& p, Cell cell) {
    return p.share(isWood, cell.x - 15, cell.y - 15, cell.x + 15, cell.y + 15);
}

// How far off a cell's middle a click is made: a stack that the click
// lifts is drawn about the pointer (from 21 pixels left of it to 17 right),
// and shows right of the icon in the cell (which ends 18 pixels right of
// its middle).
constexpr int32_t kOff = 16;
double pastIcon(const Picture& p, Cell cell) {
    return p.share(isWood, cell.x + kOff + 6, cell.y + kOff - 10, cell.x + kOff + 14, cell.y + kOff + 14);
}

// Tilled earth: the dirt of a drop in the hot bar.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r >= 40 && r <= 190 && r - g >= 10 && g - b >= 5 && r - b >= 20;
}
// The grass of the ground's top, tall grass too.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > r + 10 && g > b + 20;
}
// Grass in shade and under the crack's marks still leans to green; the
// earth and the dark of a hole do not.
bool isGreenish(uint8_t r, uint8_t g, uint8_t b) {
    return g > r && g > b + 8;
}

// The sky, or its pale grey clouds.
bool isSkyOrCloud(uint8_t r, uint8_t g, uint8_t b) {
    return isSky(r, g, b) || (r > 170 && std::abs(r - g) < 15 && std::abs(g - b) < 15);
}
// The hot bar's slots at 854 x 480, from 0 on the left. The world shows
// dimmed through an empty slot; an item's icon is drawn in full light.
bool isLitDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r >= 100 && isDirt(r, g, b);
}
double dirtInSlot(const Picture& p, int32_t slot) {
    const int32_t middle = 184 + 60 * slot;
    return p.share(isLitDirt, middle - 17, 430, middle + 17, 465);
}
// The slot that shows dirt, or -1.
int32_t slotWithDirt(const Picture& p) {
    for (int32_t slot = 0; slot < 9; ++slot) {
        if (dirtInSlot(p, slot) > 0.08) {
            return slot;
        }
    }
    return -1;
}

// The view above the HUD.
constexpr int32_t kViewBottom = 360;

// Whether a and b differ at a pixel by more than a glance would.
bool differs(const Picture& a, const Picture& b, int32_t x, int32_t y) {
    const uint8_t* p = a.at(x, y);
    const uint8_t* q = b.at(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
}
std::vector<bool> changedView(const Picture& a, const Picture& b) {
    std::vector<bool> mask(static_cast<size_t>(a.width) * kViewBottom);
    for (int32_t y = 0; y < kViewBottom; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            mask[static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)] =
                differs(a, b, x, y);
        }
    }
    return mask;
}
// What a pixel shows, told by its hue alone, so that the light of the hour
// (the morning brightens while a test plays) never changes it: sky or
// cloud, grass and leaves, or anything else (earth, the player, stone).
int32_t kindAt(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* c = p.at(x, y);
    return isSkyOrCloud(c[0], c[1], c[2]) ? 0 : isGreenish(c[0], c[1], c[2]) ? 1 : 2;
}
// The view's pixels that show another kind of thing in b than in a.
std::vector<bool> changedKinds(const Picture& a, const Picture& b) {
    std::vector<bool> mask(static_cast<size_t>(a.width) * kViewBottom);
    for (int32_t y = 0; y < kViewBottom; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            mask[static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)] =
                kindAt(a, x, y) != kindAt(b, x, y);
        }
    }
    return mask;
}
double shareOf(const std::vector<bool>& mask) {
    return mask.empty() ? 0.0
                        : static_cast<double>(std::count(mask.begin(), mask.end(), true)) /
                              static_cast<double>(mask.size());
}
// The view's pixels green in a and not in b: where something came in front
// of the grass.
std::vector<bool> greenLost(const Picture& a, const Picture& b) {
    std::vector<bool> mask(static_cast<size_t>(a.width) * kViewBottom);
    for (int32_t y = 0; y < kViewBottom; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            mask[static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)] =
                isGreenish(p[0], p[1], p[2]) && !isGreenish(q[0], q[1], q[2]);
        }
    }
    return mask;
}
// Within mask, the share of p's pixels that are not green.
double notGreenWithin(const Picture& p, const std::vector<bool>& mask) {
    size_t inside = 0;
    size_t other = 0;
    for (int32_t y = 0; y < kViewBottom; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            if (mask[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)]) {
                const uint8_t* q = p.at(x, y);
                ++inside;
                other += isGreenish(q[0], q[1], q[2]) ? 0 : 1;
            }
        }
    }
    return inside == 0 ? 0.0 : static_cast<double>(other) / static_cast<double>(inside);
}

// The options screen: its category column on the left.
bool isOptions(const Picture& p) {
    return p.share(isCategoryColumn, 0, 100, 12, 470) > 0.5;
}
// The pause screen: its white heading over the buttons and the players'
// pane on the right.
bool isPaused(const Picture& p) {
    return p.share(isWhite, 85, 92, 335, 115) > 0.1 && p.share(isPanel, 490, 150, 800, 420) > 0.5 &&
           !isOptions(p);
}
bool isStoneGrey(uint8_t r, uint8_t g, uint8_t b) {
    return r > 90 && r < 190 && std::abs(r - g) < 14 && std::abs(g - b) < 14;
}
// The start screen: the stone letters of the title.
bool isStartScreen(const Picture& p) {
    return p.share(isStoneGrey, 180, 75, 680, 165) > 0.2;
}
// The list of worlds, its newest one on top.
bool isWorldList(const Picture& p) {
    return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
           p.share(isWhite, p.width / 3, p.height / 3, p.width * 2 / 3, p.height / 2) > 0.002 &&
           !isPaused(p) && !isStartScreen(p);
}

bool isGreen(uint8_t r, uint8_t g, uint8_t b) {
    return g > 120 && g > r + 40 && g > b + 40;
}
// The options' third-person switch at 854 x 480: green while it is on.
double thirdPersonSwitch(const Picture& p) {
    return p.share(isGreen, 685, 330, 790, 380);
}

// The seed: a plain with grass in front of the spawn.
constexpr const char* kSeed = "42";
// About five tiles of walking on a quiet machine.
constexpr std::chrono::milliseconds kWalk{1150};
// A step: W held for a tick or two.
constexpr std::chrono::milliseconds kStep{80};
// Pointer travel a degree of pitch takes at the default sensitivity.
constexpr double kPixelsPerDegree = 6.62;
// Down from the horizon: at the eyes' height over the ground the middle of
// the view meets the ground a tile and a half ahead; from a hole a tile
// deep, the ground a tile beyond its far edge.
constexpr double kDigPitch = 50.0;
constexpr double kPlacePitch = 25.0;
// Holding the button at grass breaks the tall grass on it at once, the grass
// block some 20 ticks later, and the dirt below it some 20 ticks after that.
constexpr std::chrono::milliseconds kGrassTime{1300};
// Dirt's id in saved inventories.
constexpr int32_t kDirtId = 3;

class RealSurvivalSessionTest : public RealWindowTest {
protected:
    RealSurvivalSessionTest() : RealWindowTest("real-game") {}

    // The folder of the one world there is.
    fs::path onlyWorld() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(worldsFolder())) {
            if (entry.is_directory()) {
                found.push_back(entry.path());
            }
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? fs::path() : found.front();
    }

    // Pitch `degrees` below the horizon: straight down first, where the view
    // stops, then back up by the pointer travel that many degrees take.
    // The travel goes in steps a picture apart, each short enough that the
    // pointer stays in the window until the game has taken it.
    Picture aimBelowHorizon(KubrinProcess& game, const std::string& name, double degrees) {
        constexpr int32_t kStep = 40;
        // More travel than straight up to straight down takes, whatever the
        // view held before (what is seen below, water or snow, may look like
        // sky), then the view at rest there.
        int32_t down = static_cast<int32_t>(std::lround(190.0 * kPixelsPerDegree));
        waitForPicture(game, name + "-down", [&](const Picture& p) {
            if (down == 0) {
                return p.share(isSkyOrCloud, 0, 0, p.width, p.height / 3) < 0.5;
            }
            const int32_t step = std::min(down, kStep);
            screen->nudgeMouse(0, step);
            down -= step;
            return false;
        });
        int32_t up = static_cast<int32_t>(std::lround((90.0 - degrees) * kPixelsPerDegree));
        waitForPicture(game, name + "-up", [&](const Picture&) {
            const int32_t step = std::min(up, kStep);
            screen->nudgeMouse(0, -step);
            up -= step;
            return up == 0;
        });
        return waitForStillView(game, name);
    }

    // The view once `count` pictures in a row show it unchanged.
    Picture waitForStillView(KubrinProcess& game, const std::string& name, int32_t count = 2) {
        Picture previous;
        int32_t still = 0;
        return waitForPicture(game, name, [&](const Picture& p) {
            const bool same = !previous.empty() && shareOf(changedView(previous, p)) < 0.02;
            previous = p;
            still = same ? still + 1 : 0;
            return still >= count;
        });
    }
};

// The saved local player of the world in folder.
std::unique_ptr<CompoundTag> savedPlayer(const fs::path& folder) {
    DBStorage stored(folder.filename().string(), folder.string());
    EXPECT_EQ(stored.getState().state, LevelStorageState::Ok) << stored.getState().message;
    std::unique_ptr<CompoundTag> tag = stored.loadPlayerData("");
    EXPECT_NE(tag, nullptr);
    return tag;
}

// Item id to count over the saved inventory's real slots (hot-bar links
// left out).
std::map<int32_t, int32_t> savedItems(const CompoundTag& player) {
    std::map<int32_t, int32_t> items;
    const ListTag& list = player.getList("Inventory");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* entry = list.get(i);
        if (entry == nullptr || entry->getId() != Tag::Compound) {
            continue;
        }
        const auto& stack = static_cast<const CompoundTag&>(*entry);
        const int32_t id = stack.getShort("id");
        const int32_t count = static_cast<uint8_t>(stack.getByte("Count"));
        if (id != 255 && id != 0 && count > 0) {
            items[id] += count;
        }
    }
    return items;
}

// The options file as key to value.
std::map<std::string, std::string> readOptions(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            values[line.substr(0, colon)] = line.substr(colon + 1);
        }
    }
    return values;
}

} // namespace

// A survival world of an infinite type made on the create screen with a
// chosen seed, as a player plays it through real keys and clicks: a walk
// forward, a tile ahead dug by holding the button, its drop picked up from
// the hole into the hot bar and placed on the ground beyond, an option
// changed from the pause screen, the world left to the start screen and
// entered again from the list.
TEST_F(RealSurvivalSessionTest, ASurvivalWorldIsWalkedDugBuiltLeftAndEnteredAgain) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "01-start", isStartScreen);
    clickAt(427, 200); // Play
    waitForPicture(game, "02-play", [](const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
    });
    clickAt(263, 373); // Create New
    waitForPicture(game, "03-create",
                   [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height / 10) > 0.3; });
    clickAt(730, 38); // Advanced: the seed field and the world types
    waitForPicture(game, "04-advanced", [](const Picture& p) {
        return p.share(isField, p.width * 3 / 4, p.height * 33 / 100, p.width * 93 / 100,
                       p.height * 42 / 100) > 0.5;
    });
    clickAt(348, 297); // Infinite
    // Further apart than a double press, which a second click sooner would
    // be.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    clickAt(120, 420); // Survival
    // Each button's face is blue while it is the chosen one.
    waitForPicture(game, "05-infinite-survival", [](const Picture& p) {
        return p.share(isSelected, 300, 285, 400, 315) > 0.3 &&
               p.share(isSelected, 40, 405, 200, 435) > 0.3 && p.share(isSelected, 280, 405, 440, 435) < 0.1;
    });
    clickAt(588, 180); // the seed: its field takes the whole window
    waitForPicture(game, "06-seed-field", [](const Picture& p) {
        return p.share(isWhite, 0, p.height / 8, p.width / 2, p.height / 4) > 0.01 &&
               p.share(isPanel, 0, p.height / 3, p.width, p.height) < 0.01;
    });
    screen->type(kSeed);
    waitForPicture(game, "07-seed-typed",
                   [](const Picture& p) { return p.share(isWhite, 20, 70, 200, 110) > 0.03; });
    screen->tap(XK_Return);
    waitForPicture(game, "08-seed-chosen", [](const Picture& p) {
        return p.share(isField, 450, 160, 730, 200) > 0.3 && p.share(isWhite, 450, 160, 730, 200) > 0.03;
    });
    clickAt(610, 416); // Create
    // No pointer move until the world holds the pointer: from then on only
    // relative travel turns the view.
    waitForPicture(game, "09-leaving",
                   [](const Picture& p) { return p.share(isPanel, 0, 0, p.width, p.height / 10) < 0.1; });
    waitForPicture(game, "10-world", inWorld);
    // Walked once the view has settled: the first frames of a world, slow
    // on a loaded machine, run fewer ticks than the time they take.
    waitForStillView(game, "10-world-still");

    // Forward for about five tiles' time of walking.
    screen->key(XK_w, true);
    std::this_thread::sleep_for(kWalk);
    screen->key(XK_w, false);
    waitForPicture(game, "11-walked", inWorld);

    // The grass a tile or two ahead in the middle of the view, dug by
    // holding the button at it.
    const Picture aimed = aimBelowHorizon(game, "12-aimed", kDigPitch);
    const auto middle = [](const Picture& p, auto test) {
        return p.share(test, p.width / 2 - 30, p.height / 2 - 30, p.width / 2 + 30, p.height / 2 + 30);
    };
    ASSERT_GT(middle(aimed, isGrass), 0.3) << "no grass ahead to dig";
    // Where the crosshair meets the tile's top the hole opens; a wider
    // square, which also holds some of the grass around it.
    const auto around = [](const Picture& p, auto test) {
        return p.share(test, p.width / 2 - 50, p.height / 2 - 50, p.width / 2 + 50, p.height / 2 + 50);
    };
    // Let go at the first sight of the hole once the grass can have gone
    // (tall grass first, at once, then the grass block): held on, the dirt
    // below would go as well.
    screen->button(1, true);
    const auto pressed = std::chrono::steady_clock::now();
    waitForPicture(game, "13-dug", [&](const Picture& p) {
        return std::chrono::steady_clock::now() - pressed > kGrassTime &&
               around(p, isGreenish) < around(aimed, isGreenish) - 0.2;
    });
    screen->button(1, false);

    // Into the hole, where its drop lies, in short steps: a stride carries
    // the player over a hole a tile wide. The dirt then shows in the hot bar.
    int32_t slot = -1;
    for (int32_t step = 0; step < 24 && slot < 0; ++step) {
        screen->key(XK_w, true);
        std::this_thread::sleep_for(kStep);
        screen->key(XK_w, false);
        slot = slotWithDirt(waitForStillView(game, "14-step"));
    }
    ASSERT_GE(slot, 0) << "no dirt in the hot bar";
    waitForPicture(game, "14-drop-in-hot-bar", [](const Picture& p) { return slotWithDirt(p) >= 0; });
    screen->tap(static_cast<KeySym>(XK_1 + slot));

    // Placed on the ground ahead, beyond the hole and where the player's body
    // is not; tried again while nothing shows, as there is only the one.
    const Picture standing = aimBelowHorizon(game, "15-aimed-beyond", kPlacePitch);
    int32_t polls = 0;
    const Picture placed = waitForPicture(game, "16-placed", [&](const Picture& p) {
        if (polls++ % 10 == 0) {
            screen->click(3);
        }
        return around(p, isGreenish) < around(standing, isGreenish) - 0.3;
    });
    EXPECT_LT(slotWithDirt(placed), 0);
    // Still for longer than the arm's swing takes.
    const Picture left = waitForStillView(game, "17-left", 4);
    // Where the placed tile hides the grass that was in view.
    const std::vector<bool> placedTile = greenLost(standing, left);
    EXPECT_GT(shareOf(placedTile), 0.02);

    // Third person from the options: saved when the options close, seen
    // once back in the world.
    screen->tap(XK_Escape);
    waitForPicture(game, "18-paused", isPaused);
    clickAt(210, 279); // Settings
    waitForPicture(game, "19-options",
                   [](const Picture& p) { return isOptions(p) && thirdPersonSwitch(p) < 0.05; });
    clickAt(737, 354); // Third Person View
    waitForPicture(game, "20-third-person-on", [](const Picture& p) { return thirdPersonSwitch(p) > 0.2; });
    clickAt(75, 38); // Back
    waitForPicture(game, "21-paused-again", isPaused);
    EXPECT_EQ(readOptions(optionsFile())["game_thirdperson"], "1");
    screen->tap(XK_Escape);
    const Picture behind = waitForPicture(game, "22-from-behind", [&](const Picture& p) {
        return !isPaused(p) && shareOf(changedView(left, p)) > 0.2;
    });

    // To the start screen by the pause screen's button, and back in.
    screen->tap(XK_Escape);
    waitForPicture(game, "23-paused", isPaused);
    clickAt(210, 375); // Save and Quit
    waitForPicture(game, "24-start", isStartScreen);
    // Saved as left: the walk and the step into the hole from the spawn,
    // looking where it placed the dirt, which it no longer has. How far the
    // hold carried the player is the game's (a loaded machine runs fewer
    // ticks in it, down to ten a frame); the hole is a tile and a half
    // beyond, and the view entered again shows the very place.
    {
        const fs::path folder = onlyWorld();
        LevelData level;
        ASSERT_TRUE(LevelStorage::_readLevelDat(folder.string(), level).isOk());
        const std::unique_ptr<CompoundTag> player = savedPlayer(folder);
        ASSERT_NE(player, nullptr);
        const ListTag& pos = player->getList("Pos");
        const ListTag& rotation = player->getList("Rotation");
        const float walked =
            std::hypot(pos.getFloat(0) - (level.spawn.x + 0.5f), pos.getFloat(2) - (level.spawn.z + 0.5f));
        EXPECT_GT(walked, 2.0f);
        EXPECT_LT(walked, 10.0f);
        EXPECT_NEAR(rotation.getFloat(1), kPlacePitch, 3.0);
        EXPECT_EQ(savedItems(*player).count(kDirtId), 0u);
    }
    clickAt(427, 200); // Play
    waitForPicture(game, "25-play-list", isWorldList);
    clickAt(427, 170); // the world
    waitForPicture(game, "26-leaving-list", [](const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) < 0.1;
    });
    // Entering a world levels the view; the yaw is kept. Aimed as before,
    // the view from behind shows what it showed when the world was left:
    // the same things in the same places, whatever the light of the hour
    // (the morning has gone on meanwhile).
    waitForPicture(game, "27-entered-again", inWorld);
    aimBelowHorizon(game, "28-aimed-again", kPlacePitch);
    const Picture behindAgain = waitForPicture(
        game, "29-behind-again", [&](const Picture& p) { return shareOf(changedKinds(behind, p)) < 0.15; });

    // Back to the player's own eyes: the placed tile hides the grass it hid.
    // (The view is not the very one of the leaving: entering again stands
    // the player in the middle of its column.)
    screen->tap(XK_Escape);
    waitForPicture(game, "30-paused", isPaused);
    clickAt(210, 279); // Settings
    waitForPicture(game, "31-options",
                   [](const Picture& p) { return isOptions(p) && thirdPersonSwitch(p) > 0.2; });
    clickAt(737, 354);
    waitForPicture(game, "32-third-person-off", [](const Picture& p) { return thirdPersonSwitch(p) < 0.05; });
    clickAt(75, 38); // Back
    waitForPicture(game, "33-paused", isPaused);
    screen->tap(XK_Escape);
    waitForPicture(game, "34-as-left", [&](const Picture& p) {
        return !isPaused(p) && shareOf(changedView(behindAgain, p)) > 0.2 &&
               notGreenWithin(p, placedTile) > 0.6;
    });
    quit(game);
    EXPECT_NE(game.out.find("Saved \"My World\" (tick "), std::string::npos) << game.out;

    EXPECT_EQ(readOptions(optionsFile())["game_thirdperson"], "0");
}

namespace {

// A flat survival world at noon whose local player, at the spawn, carries
// one log.
void makeWorldWithALog(const std::string& storageRoot) {
    HeadlessTestWorld world(storageRoot, {.worldName = "Orchard"});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    level.getLevelData().time = 6000;
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    ItemInstance log(*Tile::log);
    ASSERT_TRUE(player.inventory.add(log));
    host.tickNow(2);
    ASSERT_TRUE(host.close().isOk());
}

} // namespace

// The log carried into the small grid by clicks, the planks taken from the
// result into the inventory; the saved inventory holds them.
TEST_F(RealSurvivalSessionTest, PlanksAreCraftedFromALogInTheInventorysSmallGrid) {
    makeWorldWithALog(storage.path);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-start", isStartScreen);
    clickAt(427, 200); // Play
    waitForPicture(game, "2-play-list", isWorldList);
    clickAt(427, 170); // the world
    moveTo(427, 240);
    waitForPicture(game, "3-world", inWorld);

    // The window's cells at 854 x 480: the hot bar's first and last, the
    // grid's first cell and the result.
    constexpr Cell hotBar0{209, 440};
    constexpr Cell lastHotBar{641, 440};
    constexpr Cell grid0{454, 90};
    constexpr Cell result{646, 117};
    screen->tap(XK_e);
    waitForPicture(game, "4-inventory", [&](const Picture& p) {
        return p.share(isPanel, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 2 / 3) > 0.2 &&
               woodIn(p, hotBar0) > 0.3 && woodIn(p, grid0) < 0.01;
    });
    // Clicked off its cell's middle, the log is taken and drawn at the
    // pointer, its right part past the cell's icon; only then does the
    // pointer move on: a click and a move that reach the same frame lose
    // the log.
    clickAt(hotBar0.x + kOff, hotBar0.y + kOff);
    waitForPicture(game, "5-log-taken", [&](const Picture& p) { return pastIcon(p, hotBar0) > 0.3; });
    clickAt(grid0.x, grid0.y); // puts it in the grid
    waitForPicture(game, "5-log-in-grid", [&](const Picture& p) {
        // The hovered cell's name covers the result's top half.
        return woodIn(p, grid0) > 0.15 && woodIn(p, result) > 0.1 && woodIn(p, hotBar0) < 0.01;
    });
    // A tap on the result takes the planks into the inventory (its last
    // free cell, the hot bar's last); the log is used. On a slow frame the
    // tap counts as a hold, which lifts them instead: a tap on that cell
    // then puts them there.
    // Lifted, they are drawn at the pointer, past the result's icon.
    clickAt(result.x + kOff, result.y + kOff);
    const Picture taken = waitForPicture(game, "6-planks-out", [&](const Picture& p) {
        return woodIn(p, grid0) < 0.01 &&
               (pastIcon(p, result) > 0.3 || (woodIn(p, result) < 0.01 && woodIn(p, lastHotBar) > 0.15));
    });
    if (woodIn(taken, lastHotBar) < 0.15) {
        clickAt(lastHotBar.x + kOff, lastHotBar.y + kOff);
    }
    // Put down, they sit in the cell's middle, none past it at the pointer.
    waitForPicture(game, "6-planks-taken", [&](const Picture& p) {
        return woodIn(p, lastHotBar) > 0.15 && pastIcon(p, lastHotBar) < 0.05 && woodIn(p, result) < 0.01 &&
               woodIn(p, grid0) < 0.01;
    });
    screen->tap(XK_Escape);
    waitForPicture(game, "7-closed", [](const Picture& p) {
        return inWorld(p) &&
               p.share(isPanel, p.width / 3, p.height / 3, p.width * 2 / 3, p.height * 2 / 3) < 0.05;
    });
    quit(game);

    const std::map<int32_t, int32_t> items = savedItems(*savedPlayer(onlyWorld()));
    EXPECT_EQ(items, (std::map<int32_t, int32_t>{{Tile::planks->id, 4}}));
}

namespace {

bool isEditScreen(const Picture& p) {
    return p.share(isRedFace, p.width * 3 / 4, 0, p.width, p.height / 7) > 0.1;
}
// A text field being edited takes the whole window, its text at the top.
bool isFieldEditor(const Picture& p) {
    return p.share(isWhite, 0, p.height / 8, p.width / 2, p.height / 4) > 0.01 &&
           p.share(isPanel, 0, p.height / 3, p.width, p.height) < 0.01;
}

} // namespace

// The edit screen's name field taken by a click, typed in and closed with
// Return: the level is saved under the new name.
TEST_F(RealSurvivalSessionTest, AWorldIsRenamedOnItsEditScreen) {
    makeWorldWithALog(storage.path);
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-start", isStartScreen);
    clickAt(427, 200); // Play
    waitForPicture(game, "2-play-list", isWorldList);
    clickAt(710, 186); // the row's edit button
    const Picture edit = waitForPicture(game, "3-edit", isEditScreen);
    clickAt(150, 180); // World Name
    waitForPicture(game, "4-name-field", isFieldEditor);
    const Picture before = waitForStillView(game, "4-name-field");
    screen->type("s");
    // A letter more than the caret's blink.
    const auto text = [](const Picture& p) {
        return p.share(isWhite, 0, p.height / 8, p.width / 2, p.height / 4);
    };
    waitForPicture(game, "5-typed", [&](const Picture& p) { return text(p) > text(before) + 0.003; });
    screen->tap(XK_Return);
    // The field shows the longer name.
    waitForPicture(game, "6-renamed", [&](const Picture& p) {
        return isEditScreen(p) &&
               p.share(isWhite, 30, 153, 330, 207) > edit.share(isWhite, 30, 153, 330, 207);
    });
    quit(game);

    LevelData level;
    ASSERT_TRUE(LevelStorage::_readLevelDat(onlyWorld().string(), level).isOk());
    EXPECT_EQ(level.levelName, "Orchards");
}
