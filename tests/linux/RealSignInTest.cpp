// The real kubrin's sign-in: a local profile without a name refuses the
// start's silent sign-in, so the window shows the sign-in screen instead of
// the start screen; once the profile is named, the screen's sign-in button
// signs in and the play screen opens.

#include "support/FileFixtures.h"
#include "support/PictureColours.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

// Shares of a rectangle given in the units of the 854 x 480 window.
template <typename Test>
double in(const Picture& p, Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return p.share(test, x0 * p.width / 854, y0 * p.height / 480, x1 * p.width / 854, y1 * p.height / 480);
}

// The sign-in window's dark face, behind its text.
bool isWindowFace(uint8_t r, uint8_t g, uint8_t b) {
    return r > 48 && r < 68 && std::abs(r - g) < 6 && b > r + 6 && b < r + 18;
}
// A button's light slate face.
bool isButtonFace(uint8_t r, uint8_t g, uint8_t b) {
    return r > 95 && r < 125 && std::abs(r - g) < 8 && b > r + 12 && b < r + 28;
}

// The sign-in window across the middle, under its text a button on either
// side: the start screen has no such window.
bool signInShown(const Picture& p) {
    return in(p, isWindowFace, 100, 190, 754, 330) > 0.6 && in(p, isButtonFace, 0, 300, 427, 480) > 0.05 &&
           in(p, isButtonFace, 427, 300, 854, 480) > 0.05;
}
// The middle of the button faces in the left half of the window's lower
// part, in window units: the sign-in button.
void signInButton(const Picture& p, int32_t& x, int32_t& y) {
    int64_t sumX = 0;
    int64_t sumY = 0;
    int64_t count = 0;
    for (int32_t py = p.height * 300 / 480; py < p.height; ++py) {
        for (int32_t px = 0; px < p.width / 2; ++px) {
            const uint8_t* c = p.at(px, py);
            if (isButtonFace(c[0], c[1], c[2])) {
                sumX += px;
                sumY += py;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 0);
    x = static_cast<int32_t>(sumX / count * 854 / p.width);
    y = static_cast<int32_t>(sumY / count * 480 / p.height);
}
// The play screen: its red close button at the top right.
bool playShown(const Picture& p) {
    return in(p, isRedFace, 742, 47, 776, 78) > 0.3;
}

class RealSignInTest : public RealWindowTest {
protected:
    RealSignInTest() : RealWindowTest("real-sign-in") {}

    std::string profileFile() const { return storage.path + "/games/com.lumeno/kubrinmobi/profile.txt"; }

    // As a player clicks: the pointer there, the button held 0.15 s.
    void press(int32_t x, int32_t y) {
        moveTo(x, y);
        screen->button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        screen->button(1, false);
    }
};

} // namespace

TEST_F(RealSignInTest, ARefusingProfileShowsTheSignInScreenWhoseButtonSignsIn) {
    writeFile(profileFile(), "name:\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    const Picture shown = waitForPicture(game, "1-sign-in", signInShown);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_NO_FATAL_FAILURE(signInButton(shown, x, y));

    // Named, the profile signs in through the screen's button.
    writeFile(profileFile(), "name:Wren\n");
    press(x, y);
    waitForPicture(game, "2-play", playShown);
    quit(game);
    EXPECT_EQ(readFile(profileFile()), "name:Wren\n") << "the player's profile is left as it was";
}
