// The pause, options and chat screens drawn headless over a plain backdrop
// with the repository's pictures and font; the frames are written beside
// the test for a person to look at.

#include "client/gui/screens/ChatScreen.h"
#include "client/gui/screens/OptionsScreen.h"
#include "client/gui/screens/PauseScreen.h"

#include "Core/Resources/I18n.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/components/PackedScrollContainer.h"
#include "client/gui/components/TButton.h"

#include "support/HudTestEnvironment.h"
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// 640 x 360 pixels at GUI scale 2 (320 x 180 units).
class InGameScreenPictureTest : public HudTestEnvironment {
protected:
    void SetUp() override {
        // Size and scale are set before the base set-up, which builds the client from them.
        scale = 2.0f;
        width = 640;
        height = 360;
        HudTestEnvironment::SetUp();
        client->getOptions().fancyGraphics = true;
        I18n::setCurrent(I18n::getLanguage("en_US"));
        // The same id that the pause test gives to Tova, so one entry in the player list is the
        // local player.
        player->uniqueId = 77;
        // The history is shared by all chat screens and outlasts a test, so it is cleared here and
        // again at the end.
        ChatScreen::history().clear();
    }

    void TearDown() override {
        client->setScreen(nullptr);
        ChatScreen::history().clear();
        HudTestEnvironment::TearDown();
    }

    void join(const std::string& name, EntityUniqueID id) {
        std::unique_ptr<TestPlayer> made =
            TestPlayer::make(*client->getLevel(), name, static_cast<uint64_t>(id));
        made->uniqueId = id;
        // The level takes over ownership, so the id has to be set before the move.
        client->getLevel()->addPlayer(std::move(made));
    }

    void backdrop() {
        useFrame(width, height);
        // In bytes this is about 82, 128, 184. dimmedBackdrop() looks for half of that.
        clear(0.32f, 0.5f, 0.72f, 1.0f);
    }

    // The frame as an opaque PNG.
    void write(const std::string& name) {
        std::vector<uint8_t> pixels = frame();
        // Every fourth byte is alpha. Only this copy is changed; the tests read their own frame().
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        // libpng's simplified interface needs the struct zeroed with the version set. The row
        // stride of 0 below means tightly packed rows, and a result of 0 means failure.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        EXPECT_NE(png_image_write_to_file(&image, (testing::TempDir() + name).c_str(), 0, pixels.data(), 0,
                                          nullptr),
                  0);
    }

    // Whether the pixel lies near the dimmed backdrop.
    bool dimmedBackdrop(const std::vector<uint8_t>& pixels, int x, int y) const {
        const auto p = at(pixels, x, y);
        // Half of the backdrop's 82, 128, 184, with 3 steps of leeway for rounding.
        return std::abs(p[0] - 41) <= 3 && std::abs(p[1] - 64) <= 3 && std::abs(p[2] - 92) <= 3;
    }
};

TEST_F(InGameScreenPictureTest, PauseShowsItsButtonsAndThePlayersOverTheDimmedGame) {
    join("Tova", 77);
    join("Sam", 8);
    join("Kim", 9);
    auto pause = std::make_shared<PauseScreen>();
    client->setScreen(pause);
    // Cleared after the screen is opened and just before the drawing, so the frame holds nothing
    // but the backdrop and this one render.
    backdrop();
    pause->render(0, 0, 0.0f);
    write("screen_pause.png");
    const std::vector<uint8_t> pixels = frame();
    // A pixel low on the left that no widget covers, which shows the dimming itself.
    EXPECT_TRUE(dimmedBackdrop(pixels, 4, 340));
    // The back button (x 16..144, y 48..74 units) and the first row of the pane.
    EXPECT_FALSE(dimmedBackdrop(pixels, 2 * 80, 2 * 60));
    // Widget positions are in GUI units, so they are doubled to get pixels.
    EXPECT_FALSE(dimmedBackdrop(pixels, 2 * (pause->playerPane->x + 4), 2 * (pause->playerPane->y + 7)));
}

TEST_F(InGameScreenPictureTest, OptionsShowTheCategoryColumnHeaderAndRows) {
    auto options = std::make_shared<OptionsScreen>(true, false, "", 0);
    client->setScreen(options);
    // Chosen before the render so that the picture shows the rows of this category.
    options->selectCategory(3, false);
    backdrop();
    options->render(0, 0, 0.0f);
    write("screen_options.png");
    const auto column = at(frame(), 4, 340);
    // A pixel low in the category column, where the column's own colour has to cover the backdrop.
    EXPECT_EQ((std::vector<int>{column[0], column[1], column[2]}), (std::vector<int>{149, 135, 130}));
}

TEST_F(InGameScreenPictureTest, ChatShowsTheLinesAboveTheInput) {
    gui().addMessage("Sam", "hello there");
    gui().addMessage("Kim",
                     "a longer message that the chat screen wraps over the width of the screen when needed");
    auto chat = std::make_shared<ChatScreen>(false);
    client->setScreen(chat);
    chat->tick();
    // Handed over one character at a time, as typing would do.
    for (char c : std::string("typing a reply")) {
        chat->handleTextChar(std::string(1, c), false);
    }
    backdrop();
    chat->render(0, 0, 0.0f);
    write("screen_chat.png");
    const std::vector<uint8_t> pixels = frame();
    // Row 356 of 360, inside the black input line at the bottom.
    const auto input = at(pixels, 300, 2 * 180 - 4);
    EXPECT_EQ((std::vector<int>{input[0], input[1], input[2]}), (std::vector<int>{0, 0, 0}));
    // Well above the few chat lines, so only the dimmed backdrop shows here.
    EXPECT_TRUE(dimmedBackdrop(pixels, 300, 100));
}

} // namespace
