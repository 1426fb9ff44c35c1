// The real kubrin's start screen and Play list at 854 x 480 with four worlds,
// two rows of which the list shows: the fourth world is opened once by the
// wheel, once by the scroll bar and once by the keys, and a press dragged
// along a row opens nothing. The splash text keeps off the Play button's
// label. With five worlds, the rows scrolled out of the list take no click
// from Create New and the tabs.

#include "nbt/CompoundTag.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/LevelDatFixtures.h"
#include "support/PictureColours.h"
#include "util/StringByteInput.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

bool isYellow(uint8_t r, uint8_t g, uint8_t b) {
    return r > 200 && g > 200 && b < 80;
}
// The scroll bar's light thumb.
bool isThumb(uint8_t r, uint8_t g, uint8_t b) {
    return r > 130 && r < 230 && std::abs(r - g) < 12 && b >= r && b - r < 25;
}

// The start screen: the title's yellow splash, no panel across the top.
bool startShown(const Picture& p) {
    return in(p, isYellow, 427, 0, 854, 240) > 0.002 && in(p, isPanel, 0, 0, 854, 48) < 0.3 &&
           in(p, isRedFace, 742, 47, 776, 78) < 0.3;
}
// The Play list: its red close button at the top right.
bool playShown(const Picture& p) {
    return in(p, isRedFace, 742, 47, 776, 78) > 0.3;
}
bool inWorld(const Picture& p) {
    return in(p, isSky, 0, 0, 854, 96) > 0.5 && in(p, isPanel, 213, 120, 640, 360) < 0.05;
}
bool pauseShown(const Picture& p) {
    return in(p, isWhite, 0, 120, 427, 360) > 0.005 && in(p, isSky, 0, 0, 854, 96) < 0.5;
}
// The list's scroll bar with its thumb at the top or at the bottom of the
// track.
bool thumbAtTop(const Picture& p) {
    return in(p, isThumb, 748, 150, 756, 200) > 0.9 && in(p, isThumb, 748, 260, 756, 310) < 0.05;
}
bool thumbAtBottom(const Picture& p) {
    return in(p, isThumb, 748, 150, 756, 200) < 0.05 && in(p, isThumb, 748, 260, 756, 310) > 0.9;
}

// A row of the list lit: hovered or with the focus.
bool isLitRow(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 74) < 6 && std::abs(g - 78) < 6 && std::abs(b - 90) < 6;
}
bool upperRowLit(const Picture& p) {
    return in(p, isLitRow, 450, 195, 640, 225) > 0.5;
}
bool lowerRowLit(const Picture& p) {
    return in(p, isLitRow, 450, 295, 640, 322) > 0.5;
}

// Whether the list's rows look the same in both pictures.
bool sameList(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int32_t y = 140 * a.height / 480; y < 330 * a.height / 480; ++y) {
        for (int32_t x = 90 * a.width / 854; x < 740 * a.width / 854; ++x) {
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The caption of the chosen tab, pale yellow.
bool isChosenCaption(uint8_t r, uint8_t g, uint8_t b) {
    return r > 240 && g > 215 && g < 250 && b > 125 && b < 180;
}
bool worldsChosen(const Picture& p) {
    return playShown(p) && in(p, isChosenCaption, 90, 102, 378, 126) > 0.01 &&
           in(p, isChosenCaption, 396, 102, 684, 126) == 0.0;
}
bool networkChosen(const Picture& p) {
    return playShown(p) && in(p, isChosenCaption, 396, 102, 684, 126) > 0.01 &&
           in(p, isChosenCaption, 90, 102, 378, 126) == 0.0;
}
// The create screen: the add-server button's green cross in its header.
bool isGreen(uint8_t r, uint8_t g, uint8_t b) {
    return g > 150 && r < 120 && b < 120;
}
bool createShown(const Picture& p) {
    return in(p, isPanel, 0, 0, 854, 48) > 0.3 && in(p, isGreen, 555, 15, 605, 60) > 0.05 && !playShown(p);
}

// The place of the list's lower row, and so of the fourth world once the
// list is scrolled to its end.
constexpr int32_t kLowerRowX = 300;
constexpr int32_t kLowerRowY = 280;

const char* const kWorlds[] = {"Alpha", "Bravo", "Charlie", "Delta"};

std::string levelDat(const std::string& worlds, const std::string& name) {
    return worlds + "/" + name + "/level.dat";
}

std::unique_ptr<CompoundTag> readLevelDat(const std::string& path, int32_t& version) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 8) {
        return nullptr;
    }
    std::memcpy(&version, bytes.data(), sizeof(version));
    StringByteInput in(bytes, 8);
    return Tag::readRootCompound(in);
}

int64_t lastPlayed(const std::string& path) {
    int32_t version = 0;
    const std::unique_ptr<CompoundTag> tag = readLevelDat(path, version);
    return tag != nullptr ? tag->getInt64("LastPlayed") : -1;
}

class RealPlayListTest : public RealWindowTest {
protected:
    RealPlayListTest() : RealWindowTest("real-play-list") {}

    // As a player clicks: the pointer there, the button held 0.15 s, presses
    // further apart than a double press.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
        lastPress = std::chrono::steady_clock::now();
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        screen->button(1, false);
    }

    // In the world just opened, then back to the start screen by the pause
    // screen's Save and Quit, and to the Play list again.
    void playedAndBack(KubrinProcess& game, const std::string& label) {
        waitForPicture(game, label + "-world", inWorld);
        screen->tap(XK_Escape);
        waitForPicture(game, label + "-pause", pauseShown);
        press(210, 374);
        waitForPicture(game, label + "-start", startShown);
        press(427, 200);
        waitForPicture(game, label + "-play", [](const Picture& p) { return playShown(p) && thumbAtTop(p); });
    }

    // The list at its end and still: the thumb at the bottom, and the rows
    // where they were in the picture before.
    Picture listAtEnd(KubrinProcess& game, const std::string& name) {
        Picture before;
        return waitForPicture(game, name, [&](const Picture& p) {
            const bool still = playShown(p) && thumbAtBottom(p) && sameList(p, before);
            before = p;
            return still;
        });
    }

    // A picture of the game's window now.
    Picture now() { return screen->grab(screen->findWindow("Kubrin")); }

    std::chrono::steady_clock::time_point lastPress;
};

} // namespace

TEST_F(RealPlayListTest, TheFourthWorldOpensByWheelScrollBarAndKeys) {
    // Four flat worlds played one after another, Alpha longest ago: the
    // list shows Delta and Charlie, Alpha last.
    const int64_t made = static_cast<int64_t>(std::time(nullptr));
    for (int32_t i = 0; i < 4; ++i) {
        HeadlessTestWorld world(storage.path, {.worldName = kWorlds[i]});
        ASSERT_EQ(world.open(), "");
        world.host.getLevel()->getLevelData().time = 6000;
        world.host.tickNow(2);
        ASSERT_TRUE(world.host.close().isOk());
        int32_t version = 0;
        const std::string path = levelDat(worldsFolder(), kWorlds[i]);
        std::unique_ptr<CompoundTag> tag = readLevelDat(path, version);
        ASSERT_NE(tag, nullptr);
        tag->putInt64("LastPlayed", made - 400 + 100 * i);
        writeFile(path, levelDatBytes(version, rootTagBytes(*tag)));
    }
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    // The splash lies clear of the Play button's label.
    waitForPicture(game, "1-start", [](const Picture& p) {
        return startShown(p) && in(p, isYellow, 360, 183, 495, 217) == 0.0;
    });
    press(427, 200);
    waitForPicture(game, "4-play", [](const Picture& p) { return playShown(p) && thumbAtTop(p); });

    // A press on Delta's row dragged down the list and let go opens nothing.
    moveTo(kLowerRowX, 190);
    std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
    screen->button(1, true);
    for (int32_t y = 200; y <= 300; y += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        moveTo(kLowerRowX, y);
    }
    screen->button(1, false);
    lastPress = std::chrono::steady_clock::now();

    // The wheel: two notches down show Bravo and Alpha.
    moveTo(kLowerRowX, 250);
    screen->click(5);
    screen->click(5);
    listAtEnd(game, "5-wheeled");
    press(kLowerRowX, kLowerRowY);
    playedAndBack(game, "6-alpha");

    // The scroll bar: its thumb dragged to the bottom.
    moveTo(752, 160);
    std::this_thread::sleep_until(lastPress + std::chrono::milliseconds(400));
    screen->button(1, true);
    for (int32_t y = 180; y <= 340; y += 40) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        moveTo(752, y);
    }
    screen->button(1, false);
    lastPress = std::chrono::steady_clock::now();
    listAtEnd(game, "7-dragged");
    press(kLowerRowX, kLowerRowY);
    playedAndBack(game, "8-bravo");

    // The keys: Down through the close button, the two tabs and the rows
    // to the fourth, which scrolls into view; Return opens it. Each press
    // waits for the rows to change (the focus on the close button and the
    // tabs shows nowhere in them), or for a second and a half.
    moveTo(820, 460);
    const auto fourthFocused = [](const Picture& p) {
        return playShown(p) && thumbAtBottom(p) && lowerRowLit(p) && !upperRowLit(p);
    };
    Picture shown = now();
    for (int32_t i = 0; i < 12 && !fourthFocused(shown); ++i) {
        screen->tap(XK_Down);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        Picture next = now();
        while (std::chrono::steady_clock::now() < until && sameList(next, shown)) {
            game.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            next = now();
        }
        // Let a scroll the focus started come to rest.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        shown = now();
    }
    shown.writePng((pictures / "9-keyed.png").string());
    ASSERT_TRUE(fourthFocused(shown));
    screen->tap(XK_Return);
    waitForPicture(game, "10-charlie-world", inWorld);
    screen->tap(XK_Escape);
    waitForPicture(game, "11-pause", pauseShown);
    press(210, 374);
    waitForPicture(game, "12-start", startShown);
    quit(game);

    // Alpha, Bravo and Charlie were played in that order; Delta, dragged
    // over, never.
    const int64_t alpha = lastPlayed(levelDat(worldsFolder(), "Alpha"));
    const int64_t bravo = lastPlayed(levelDat(worldsFolder(), "Bravo"));
    const int64_t charlie = lastPlayed(levelDat(worldsFolder(), "Charlie"));
    EXPECT_GE(alpha, made);
    EXPECT_GT(bravo, alpha);
    EXPECT_GT(charlie, bravo);
    EXPECT_EQ(lastPlayed(levelDat(worldsFolder(), "Delta")), made - 100);
}

// Five worlds, of which the list shows two rows and a part: the rows
// scrolled out of it lie under Create New and the tabs, and take no click
// from them. With the list at its top, its middle and its end, each tab and
// Create New do what they show; no world opens.
TEST_F(RealPlayListTest, CreateNewAndTheTabsNeverOpenAHiddenWorld) {
    const char* const names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    const int64_t made = static_cast<int64_t>(std::time(nullptr));
    for (int32_t i = 0; i < 5; ++i) {
        HeadlessTestWorld world(storage.path, {.worldName = names[i]});
        ASSERT_EQ(world.open(), "");
        world.host.getLevel()->getLevelData().time = 6000;
        world.host.tickNow(2);
        ASSERT_TRUE(world.host.close().isOk());
        int32_t version = 0;
        const std::string path = levelDat(worldsFolder(), names[i]);
        std::unique_ptr<CompoundTag> tag = readLevelDat(path, version);
        ASSERT_NE(tag, nullptr);
        tag->putInt64("LastPlayed", made - 500 + 100 * i);
        writeFile(path, levelDatBytes(version, rootTagBytes(*tag)));
    }
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "0-start", startShown);
    press(427, 200);
    waitForPicture(game, "0-play", [](const Picture& p) { return worldsChosen(p) && thumbAtTop(p); });

    // The list at rest after `notches` turns of the wheel down from its top.
    const auto scrolled = [&](int32_t notches, const std::string& name) {
        moveTo(kLowerRowX, 250);
        for (int32_t i = 0; i < notches; ++i) {
            screen->click(5);
        }
        Picture before;
        return waitForPicture(game, name, [&](const Picture& p) {
            const bool still = worldsChosen(p) && sameList(p, before) &&
                               (notches == 0 ? thumbAtTop(p) : !thumbAtTop(p)) &&
                               (notches < 4 ? !thumbAtBottom(p) : thumbAtBottom(p));
            before = p;
            return still;
        });
    };
    const std::pair<int32_t, const char*> places[] = {{0, "top"}, {2, "middle"}, {4, "end"}};
    for (const auto& [notches, place] : places) {
        SCOPED_TRACE(place);
        const std::string at = place;
        // The Worlds tab, chosen already, keeps the list; the Network tab
        // then shows its page, and the Worlds tab the list where it was.
        const Picture list = scrolled(notches, at + "-1-list");
        press(234, 111);
        press(540, 111);
        waitForPicture(game, at + "-2-network", networkChosen);
        press(234, 111);
        moveTo(kLowerRowX, 250);
        waitForPicture(game, at + "-3-worlds",
                       [&](const Picture& p) { return worldsChosen(p) && sameList(p, list); });
        // Create New opens the create screen; its back button comes back to
        // the list at its top.
        press(263, 378);
        waitForPicture(game, at + "-4-create", createShown);
        press(74, 38);
        waitForPicture(game, at + "-5-play",
                       [](const Picture& p) { return worldsChosen(p) && thumbAtTop(p); });
    }
    quit(game);

    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lastPlayed(levelDat(worldsFolder(), names[i])), made - 500 + 100 * i) << names[i];
    }
}
