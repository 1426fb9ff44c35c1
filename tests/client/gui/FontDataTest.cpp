// The fonts' data files that tools/fontgen renders into data/images/font.
#include "client/gui/Font.h"

#include "client/gui/FontCodePointMap.h"
#include "support/GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <png.h>

namespace {

class FontDataTest : public GuiTestEnvironment {
protected:
    // The font is built from the environment's textures and materials, so it has to go before the
    // base class tears them down.
    void TearDown() override {
        font.reset();
        GuiTestEnvironment::TearDown();
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontDataTest, TheRenderedFilesHaveTheirShapes) {
    // One byte for every code point from U+0000 to U+FFFF.
    EXPECT_EQ(images->readAssetFile("images/font/glyph_sizes.bin").size(), 65536u)
        << "not rendered: build the kubrin_fonts target";
    // 128 by 128 pixels make 16 by 16 cells of 8 pixels.
    for (const char* name : {"font/default8.png", "font/ascii_runes.png"}) {
        const TextureData& sheet = textures->getTextureData(name);
        EXPECT_EQ(sheet.width, 128) << name;
        EXPECT_EQ(sheet.height, 128) << name;
    }
    // The page for U+4E00 to U+4EFF: 16 by 16 cells, each 16 pixels wide and high.
    const TextureData& page = textures->getTextureData("font/glyph_4E.png");
    EXPECT_EQ(page.width, 256);
    EXPECT_EQ(page.height, 256);
}

TEST_F(FontDataTest, TheDefaultFontMeasuresEveryCharacterOfItsPage) {
    font = std::make_unique<Font>("font/default8.png", *textures, *materials);
    EXPECT_EQ(font->getGlyphSizes().size(), 65536u);
    for (int cell = 0; cell < 256; ++cell) {
        // The map gives the code point that a cell shows; those above the space must have ink. The
        // space is left out of both checks, as its width is not measured from ink.
        const bool shown = fontCodePointMap[static_cast<size_t>(cell)] > ' ';
        if (shown) {
            // A width is the last inked column plus 2, so 3 to 9 means that the ink ends in
            // columns 1 to 7. A cell without ink measures 1.
            EXPECT_GE(font->getCellWidth(cell), 3) << cell;
            EXPECT_LE(font->getCellWidth(cell), 9) << cell;
        } else if (cell != ' ') {
            EXPECT_EQ(font->getCellWidth(cell), 1) << cell;
        }
    }
    // Glyphs of the Unicode pages: an ideograph fills its cell, a Latin
    // letter half of it.
    EXPECT_EQ(font->charWidth(0x4E00, true), 8);
    // Half the spanned columns plus 1, in whole numbers: 3 to 5 stands for a glyph that spans 4 to
    // 9 of its 16 columns.
    EXPECT_GE(font->charWidth('A', true), 3);
    EXPECT_LE(font->charWidth('A', true), 5);
    const Font runes("font/ascii_runes.png", *textures, *materials);
    for (int cell = 33; cell < 127; ++cell) {
        // From 2, as a narrow rune may have ink in column 0 alone, up to 6 for ink that ends in
        // column 4.
        EXPECT_GE(runes.getCellWidth(cell), 2) << cell;
        EXPECT_LE(runes.getCellWidth(cell), 6) << cell;
    }
}

// Draws a few lines with the real fonts into a picture to look at.
TEST_F(FontDataTest, DrawsTheDefaultPageTheUnicodePagesAndTheRunes) {
    constexpr int kWidth = 256, kHeight = 64;
    context->createWindowSizeDependentResources(kWidth, kHeight, 1.0f, 1.0f);
    useScreenProjection(kWidth, kHeight);
    clear(0.1f, 0.1f, 0.3f, 1.0f);
    font = std::make_unique<Font>("font/default8.png", *textures, *materials);
    Font runes("font/ascii_runes.png", *textures, *materials);
    // The literals are split after \xA7 where the code is a hex digit: "\xA7c" would be read as
    // one longer escape. Codes such as r, l and o need no split.
    font->drawShadow("Kubrin \xC2\xA7"
                     "cred \xC2\xA7"
                     "agreen \xC2\xA7"
                     "9blue\xC2\xA7r ok",
                     2.0f, 2.0f, Color::WHITE);
    font->drawShadow("\xC2\xA7lbold\xC2\xA7r \xC2\xA7oitalic\xC2\xA7r \xC3\xA9\xC3\x9F\xCE\xA9\xE2\x88\x9E",
                     2.0f, 14.0f, Color(1.0f, 1.0f, 0.6f, 1.0f));
    // The ideographs send this whole line to the Unicode pages, its Cyrillic and Greek letters
    // included.
    font->drawShadow("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89 \xD0\x96\xD0\xB8\xD1\x82\xD1\x8C \xE2\x9C\x93 "
                     "\xCE\xB1\xCE\xB2\xCE\xB3",
                     2.0f, 26.0f, Color::WHITE);
    runes.drawShadow("Kubrin runes", 2.0f, 40.0f, Color(0.6f, 0.8f, 1.0f, 1.0f));
    // Yellow, so that its pixels are not counted for the runes, which share its rows.
    font->drawWordWrap("\xC2\xA7"
                       "ewrapped into lines",
                       150.0f, 40.0f, 90.0f, Color::WHITE, true, false);

    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL returns the bottom row first and a PNG starts at the top, so the rows are turned
    // over: row 0 is copied from row 63.
    std::vector<uint8_t> topFirst(pixels.size());
    const size_t row = static_cast<size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y) {
        std::copy_n(pixels.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                    topFirst.data() + static_cast<size_t>(y) * row);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGBA;
    // Written before the colour counts, so the picture is there to look at when one of them fails.
    EXPECT_NE(png_image_write_to_file(&image, "font_data_test.png", 0, topFirst.data(), 0, nullptr), 0);

    // Some ink of every line, in its colour: white text on the first line,
    // the red word after "Kubrin ".
    const auto at = [&](int x, int y) {
        const uint8_t* p = &topFirst[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // Counts exact matches in the rows from y0 up to but not including y1. Shadow pixels are
    // darker and do not count.
    const auto countColour = [&](int y0, int y1, std::array<uint8_t, 4> colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                n += at(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(countColour(0, 12, {255, 255, 255, 255}), 40);
    EXPECT_GT(countColour(0, 12, {255, 85, 85, 255}), 20);
    // The text's blue of 0.6 becomes 0.6 * 255 = 153.
    EXPECT_GT(countColour(12, 24, {255, 255, 153, 255}), 40);
    EXPECT_GT(countColour(24, 38, {255, 255, 255, 255}), 40);
    EXPECT_GT(countColour(38, 52, {153, 204, 255, 255}), 20);
}

} // namespace
