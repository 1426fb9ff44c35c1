// The skin pack screen of the real kubrin window, reached from the start
// screen's Skins: in a window too low for the pack's row of skins its
// scroll bar is dragged by the mouse and the list follows; the wheel over
// it scrolls it back.

#include "support/PictureColours.h"

#include <gtest/gtest.h>

#include <string>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

bool isStoneGrey(uint8_t r, uint8_t g, uint8_t b) {
    return r > 90 && r < 190 && std::abs(r - g) < 14 && std::abs(g - b) < 14;
}
bool isStartScreen(const Picture& p) {
    return p.share(isStoneGrey, 180, 75, 680, 165) > 0.2;
}

// The scroll bar's light thumb and its dark track.
bool isThumb(uint8_t r, uint8_t g, uint8_t b) {
    return r > 120 && r < 200 && std::abs(r - g) < 12 && std::abs(g - b) < 16;
}
bool isTrack(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && std::abs(r - g) < 12 && std::abs(g - b) < 16;
}
// The skins' white names in the lower half of the low window.
double names(const Picture& p) {
    return p.share(isWhite, 0, 160, 400, 230);
}

class RealSkinPackTest : public RealWindowTest {
protected:
    RealSkinPackTest() : RealWindowTest("real-skin-pack") {}
};

} // namespace

TEST_F(RealSkinPackTest, TheBarDraggedMovesTheList) {
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-start", isStartScreen);
    clickAt(587, 272); // Skins
    waitForPicture(game, "2-skins", [](const Picture& p) {
        return !isStartScreen(p) && p.share(isWhite, 680, 230, 800, 265) > 0.05;
    });
    clickAt(740, 170); // the pack's entry
    waitForPicture(game, "3-pack", [](const Picture& p) {
        return p.share(isWhite, 680, 230, 800, 265) < 0.01 && p.share(isWhite, 0, 200, p.width, 280) > 0.005;
    });
    const Window window = screen->findWindow("Kubrin");
    ASSERT_NE(window, 0u);
    screen->place(window, 0, 0, 854, 240);
    // Too low for the row of skins: the bar's thumb stands over a part of
    // its track, the names under the figures cut off at the bottom.
    const Picture low = waitForPicture(game, "4-low", [](const Picture& p) {
        return p.height == 240 && p.share(isThumb, 826, 90, 852, 180) > 0.5 &&
               p.share(isTrack, 826, 215, 852, 238) > 0.5;
    });
    // The thumb held and pulled to the track's end: the list follows, the
    // names come up into the window.
    moveTo(839, 130);
    screen->button(1, true);
    moveTo(839, 180);
    moveTo(839, 236);
    const Picture dragged = waitForPicture(game, "5-dragged", [&](const Picture& p) {
        return p.share(isThumb, 826, 215, 852, 238) > 0.5 && names(p) > names(low) + 0.01;
    });
    screen->button(1, false);
    // The wheel turned up over the list takes it back towards its top.
    moveTo(400, 160);
    int32_t looks = 0;
    waitForPicture(game, "6-wheel-up", [&](const Picture& p) {
        if (looks++ % 5 == 0) {
            screen->click(4);
        }
        return names(p) < names(dragged) - 0.01;
    });
    quit(game);
}
