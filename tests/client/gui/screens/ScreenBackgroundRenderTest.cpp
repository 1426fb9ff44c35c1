/*
 * Draws the screen backgrounds into an offscreen frame and checks properties of the pixels:
 * repetition, brightness, number of colours and change over time. Each test sets the option or
 * picture it needs, calls one render method and reads the frame back.
 */
#include "client/gui/screens/Screen.h"

#include "client/Options.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

using Rgba = std::array<uint8_t, 4>;

// The two menu backgrounds and the veil over the package's pictures, drawn
// headless; the frames are written to the test temporary folder.
class ScreenBackgroundRenderTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(256, 192);
        useFrame(256, 192);
    }

    static size_t distinctColours(const std::vector<uint8_t>& pixels) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // Red, green and blue are packed into one number, so {1, 2, 3} becomes 0x010203. Alpha
            // is left out and does not make a colour distinct.
            colours.insert(static_cast<uint32_t>(pixels[i]) << 16 |
                           static_cast<uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2]);
        }
        return colours.size();
    }
};

TEST_F(ScreenBackgroundRenderTest, TheDirtRepeatsEvery32UnitsDarkenedTo64) {
    client->getOptions().fancyGraphics = false;
    screen->renderBackground();
    const std::vector<uint8_t> dirt = frame();
    EXPECT_TRUE(writeFrame(testing::TempDir() + "screen_dirt.png"));
    EXPECT_GT(distinctColours(dirt), 4u);
    // The points leave room for the shifted reads: 200 + 32 is still below 256 and 100 + 32 below
    // 192.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 5}, {17, 30}, {200, 100}}) {
        EXPECT_EQ(at(dirt, x, y), at(dirt, x + 32, y)) << x << " " << y;
        EXPECT_EQ(at(dirt, x, y), at(dirt, x, y + 32)) << x << " " << y;
        EXPECT_LE(at(dirt, x, y)[0], 64);
    }
}

TEST_F(ScreenBackgroundRenderTest, AWhitePictureShowsTheVertexColourAlone) {
    TextureData white = blankImage(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            setPixel(white, x, y, {255, 255, 255, 255});
        }
    }
    // White multiplies by one, so what remains on screen is the darkening itself, 64 in each
    // channel.
    images->images["gui/background.png"] = std::move(white);
    screen->renderDirtBackground();
    // The last tile runs past the edge.
    EXPECT_EQ(at(frame(), 255, 191), (Rgba{64, 64, 64, 255}));
}

TEST_F(ScreenBackgroundRenderTest, WithTheGameBehindOnlyAVeilIsDrawn) {
    client->getOptions().fancyGraphics = true;
    EXPECT_TRUE(screen->renderGameBehind());
    // On white the veil can be read directly: 255 comes out near 128, about half.
    clear(1.0f, 1.0f, 1.0f, 1.0f);
    screen->renderBackground();
    const Rgba veiled = at(frame(), 100, 100);
    EXPECT_NEAR(veiled[0], 128, 1);
    EXPECT_EQ(veiled[0], veiled[1]);
}

TEST_F(ScreenBackgroundRenderTest, ThePanoramaTurnsUnderItsGradient) {
    // The spin is static and carries over between screens, so it is put back to a known start.
    Screen::panoramaSpin = 0.0f;
    screen->renderMenuBackground(0.0f);
    const std::vector<uint8_t> first = frame();
    EXPECT_TRUE(writeFrame(testing::TempDir() + "screen_panorama.png"));
    EXPECT_GT(distinctColours(first), 50u);

    useFrame(256, 192);
    screen->renderMenuBackground(40.0f);
    const std::vector<uint8_t> later = frame();
    size_t changed = 0;
    for (size_t i = 0; i < first.size(); i += 4) {
        // A pixel counts once however many of its channels differ.
        changed += first[i] != later[i] || first[i + 1] != later[i + 1] || first[i + 2] != later[i + 2];
    }
    // More than half of the pixels: the frame has 256 * 192 = 49152, so over 24576 must change.
    EXPECT_GT(changed, first.size() / 4 / 2);
}

} // namespace
