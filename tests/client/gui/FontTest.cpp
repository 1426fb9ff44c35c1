/*
 * Checks the font's measuring, layout, mesh cache and drawing against a made-up sheet with known
 * widths, so that positions can be worked out by hand. makeFont() takes the glyph sizes as they
 * stand at that moment, so a test that changes them does so first. Layout tests build a mesh, and
 * page() and glyphsOf() turn its vertices back into cells, positions and colours. Drawing tests
 * read the frame's pixels, and cache tests compare build counts and cache sizes.
 */
#include "client/gui/Font.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/gui/ColorFormat.h"
#include "client/gui/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// One glyph quad of a laid-out text: its first vertex (bottom-left) and the
// cell its texture coordinates address.
struct Glyph {
    float x0, x1, y0, y1; // left and right at the bottom, bottom and top
    int cell;
    std::array<uint8_t, 4> color;
    // The x of the fourth vertex. It equals x0 for an upright glyph and differs from it when the
    // quad is slanted.
    float topLeftX;
};

// Takes four vertices per quad, and reads the column from the left edge and the row from the top
// edge, where the coordinates fall on a cell's corner. For 'A', u = 16/256 and v = 64/256 give
// column 1 and row 4, so cell 4 * 16 + 1 = 65.
std::vector<Glyph> glyphsOf(const std::vector<GuiTestEnvironment::MeshVertex>& v) {
    std::vector<Glyph> glyphs;
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        const int column = static_cast<int>(std::lround(v[i].u * 256.0f / 16.0f));
        const int row = static_cast<int>(std::lround(v[i + 3].v * 256.0f / 16.0f));
        glyphs.push_back({v[i].x, v[i + 1].x, v[i].y, v[i + 2].y, row * 16 + column, v[i].color, v[i + 3].x});
    }
    return glyphs;
}

const std::array<uint8_t, 4> kWhite{255, 255, 255, 255};

class FontTest : public FontTestEnvironment {
protected:
    // A missing page is reported and gives an empty list, because ASSERT cannot be used in a
    // function that returns a value. Callers check the size before they index the result.
    std::vector<Glyph> page(const TextMesh& mesh, size_t index) {
        EXPECT_LT(index, mesh.pages.size());
        return index < mesh.pages.size() ? glyphsOf(readVertices(mesh.pages[index].mesh))
                                         : std::vector<Glyph>();
    }
};

TEST_F(FontTest, MeasuresTheDefaultPageFromItsInkedColumns) {
    TextureData image = sheet(5);
    // Cell 'i': ink in column 1 only; cell 200: nothing; cell 'W': column 7.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The low four bits of a cell are its column and the rest its row: 'i' is 105, so its
            // pixels start at (9 * 8, 6 * 8) = (72, 48).
            setPixel(image, ('i' & 15) * 8 + x, ('i' >> 4) * 8 + y, {0, 0, 0, 0});
            setPixel(image, (200 & 15) * 8 + x, (200 >> 4) * 8 + y, {0, 0, 0, 0});
        }
    }
    // Ink in the bottom row counts too: the last inked column is 1, which gives a width of 1 + 2 =
    // 3.
    setPixel(image, ('i' & 15) * 8 + 1, ('i' >> 4) * 8 + 7, {255, 0, 0, 255});
    setPixel(image, ('W' & 15) * 8 + 7, ('W' >> 4) * 8 + 0, {1, 0, 0, 0}); // red alone is ink
    // Set up by hand, since makeFont() would put its own sheet over the changed one.
    images->images[kSheet] = image;
    images->files["images/font/glyph_sizes.bin"] = glyphSizes;
    const Font measured(kSheet, *textures, *materials);
    EXPECT_EQ(measured.getCellWidth('A'), 6);
    EXPECT_EQ(measured.getCellWidth('i'), 3);
    EXPECT_EQ(measured.getCellWidth('W'), 9);
    EXPECT_EQ(measured.getCellWidth(200), 1);
    // Cells 32 and 0 are both empty on the sheet, yet the space has a fixed width of 4 while cell
    // 0 measures 1.
    EXPECT_EQ(measured.getCellWidth(' '), 4);
    EXPECT_EQ(measured.getCellWidth(0), 1);
    EXPECT_EQ(measured.getGlyphSizes().size(), 65536u);
}

TEST_F(FontTest, GlyphSizesAreKeptOnlyAtExactly65536Bytes) {
    for (size_t size : {size_t{65535}, size_t{65537}, size_t{0}}) {
        SCOPED_TRACE(size);
        // With 0x0E everywhere an accepted table would make U+4E00 measure 8, so the 0 below shows
        // that the table was dropped.
        glyphSizes.assign(size, '\x0E');
        Font& f = makeFont();
        EXPECT_TRUE(f.getGlyphSizes().empty());
        // Unicode glyphs then measure 0 and lay out with start and end 0.
        EXPECT_EQ(f.charWidth(0x4E00, true), 0);
        const std::vector<Glyph> glyphs = page(f.buildTextMesh("\xE4\xB8\x80\xE4\xB8\x80", Color::WHITE), 0);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_EQ(glyphs[1].x0, 2.0f); // advance (0 + 1 - 0) * 0.5 + 1 = 1.5, rounded to 2
        font.reset();
    }
}

TEST_F(FontTest, TheColourTableAndItsCodes) {
    const Font& f = makeFont();
    const int expected[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                 {170, 0, 0},   {170, 0, 170},  {255, 170, 0},  {170, 170, 170},
                                 {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                 {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    const char* codes = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // The alpha is the caller's; the table supplies red, green and blue.
        const Color c = f.colorFromCode(codes[i], 0.25f);
        EXPECT_EQ(c, Color(expected[i][0] / 255.0f, expected[i][1] / 255.0f, expected[i][2] / 255.0f, 0.25f))
            << codes[i];
    }
    // Codes are case-sensitive. An unknown one gives plain white and ignores the alpha passed in.
    EXPECT_EQ(f.colorFromCode('A', 0.5f), Color::WHITE);
    EXPECT_EQ(f.colorFromCode('f', 0.5f), Color(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(FontTest, FormatCodesColourWhatFollowsAndDrawNothing) {
    Font& f = makeFont();
    // Split after \xA7 because 'c' and 'A' are hex digits and would be read as part of the escape.
    std::vector<Glyph> g = page(f.buildTextMesh("\xC2\xA7"
                                                "cA\xC2\xA7rB",
                                                Color::WHITE),
                                0);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].cell, 'A');
    EXPECT_EQ(g[0].color, (std::array<uint8_t, 4>{255, 85, 85, 255}));
    EXPECT_EQ(g[1].cell, 'B');
    // The r code goes back to the colour that the text was built with.
    EXPECT_EQ(g[1].color, kWhite);
    // The advance of 'A' alone, 5 inked columns plus 1: the two codes take no room.
    EXPECT_EQ(g[1].x0, 6.0f);

    // An unknown code (a capital) is consumed without effect.
    g = page(f.buildTextMesh("\xC2\xA7XA", Color(0.0f, 1.0f, 0.0f, 1.0f)), 0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].cell, 'A');
    // The base colour is green here, so a code that fell back to white would show.
    EXPECT_EQ(g[0].color, (std::array<uint8_t, 4>{0, 255, 0, 255}));

    // A section sign that ends the text is drawn: cell 25.
    g = page(f.buildTextMesh("A\xC2\xA7", Color::WHITE), 0);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].cell, 25);
    // The sign alone is enough; no code has to follow it.
    EXPECT_TRUE(Font::hasFormattingCodes("A\xC2\xA7"));
    EXPECT_FALSE(Font::hasFormattingCodes("A"));
}

TEST_F(FontTest, GlyphQuadsLineFeedsBoldAndItalic) {
    Font& f = makeFont();
    std::vector<Glyph> g = page(f.buildTextMesh("A\nB", Color::WHITE), 0);
    ASSERT_EQ(g.size(), 2u);
    // Every quad is 8 by 8; u..u + 15.99 texels of a 256-texel page.
    EXPECT_EQ(g[0].x0, 0.0f);
    EXPECT_EQ(g[0].x1, 8.0f);
    // The bottom has the larger y, as y grows downwards.
    EXPECT_EQ(g[0].y0, 8.0f);
    EXPECT_EQ(g[0].y1, 0.0f);
    EXPECT_EQ(g[1].x0, 0.0f);
    // A line feed returns x to 0 and moves down by 10, two more than the height of a quad.
    EXPECT_EQ(g[1].y1, 10.0f);

    // Bold: drawn twice, 1 apart, advancing 6 + 1.
    g = page(f.buildTextMesh("\xC2\xA7lAB", Color::WHITE), 0);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].x0, 0.0f);
    EXPECT_EQ(g[1].x0, 1.0f);
    // Both copies of 'A' come first in the mesh, so index 2 is the first copy of 'B'.
    EXPECT_EQ(g[2].x0, 7.0f);

    // Italic slants the quad one unit each way.
    g = page(f.buildTextMesh("\xC2\xA7oA", Color::WHITE), 0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].x0, -1.0f);
    EXPECT_EQ(g[0].topLeftX, 1.0f);

    // A space advances 4 and draws nothing.
    g = page(f.buildTextMesh("A B", Color::WHITE), 0);
    ASSERT_EQ(g.size(), 2u);
    // 'A' advances 6 and the space 4.
    EXPECT_EQ(g[1].x0, 10.0f);
}

TEST_F(FontTest, TextsOutsideTheDefaultPageUseTheUnicodePages) {
    Font& f = makeFont();
    // U+00E9 alone: cell 130 of the font's own page.
    TextMesh alone = f.buildTextMesh("\xC3\xA9", Color::WHITE);
    ASSERT_EQ(alone.pages.size(), 1u);
    // The text stays on the font's own sheet, because its one character has a cell there.
    EXPECT_EQ(*alone.pages[0].textureName, kSheet);
    std::vector<Glyph> g = page(alone, 0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].cell, 130);
    EXPECT_FALSE(Font::needsUnicodePages("\xC3\xA9"));

    // With U+4E00 the whole text comes from the pages: U+00E9 from page 00,
    // U+4E00 from page 4E, placed by its glyph-size byte.
    const std::string mixed = "\xC3\xA9\xE4\xB8\x80";
    EXPECT_TRUE(Font::needsUnicodePages(mixed));
    TextMesh both = f.buildTextMesh(mixed, Color::WHITE);
    // A mesh has one entry per texture used, so glyphs that follow each other in the text can lie
    // in different entries.
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(*both.pages[0].textureName, "font/glyph_00.png");
    EXPECT_EQ(*both.pages[1].textureName, "font/glyph_4E.png");
    g = page(both, 0);
    ASSERT_EQ(g.size(), 1u);
    // On a Unicode page the cell is the low byte of the code point, without the mapping that gave
    // 130 above.
    EXPECT_EQ(g[0].cell, 0xE9);
    EXPECT_EQ(g[0].x0, 0.0f);
    const std::vector<Glyph> han = page(both, 1);
    ASSERT_EQ(han.size(), 1u);
    EXPECT_EQ(han[0].cell, 0x00);
    // é advanced (7 + 1 - 0) * 0.5 + 1 = 5.
    EXPECT_EQ(han[0].x0, 5.0f);
}

// Mended: the cell mapping gave U+00DA the cell index 10, which the layout
// then took for a line feed; and a code point above U+FFFF chose a page
// list past the 256 that exist.
TEST_F(FontTest, CellTenIsAGlyphAndCodePointsAbovePlaneZeroAreReplaced) {
    Font& f = makeFont();
    std::vector<Glyph> g = page(f.buildTextMesh("\xC3\x9A"
                                                "A",
                                                Color::WHITE),
                                0);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].cell, 10);
    // Still on the first line; a line feed would have put the top at 10.
    EXPECT_EQ(g[1].y1, 0.0f);
    EXPECT_EQ(g[1].x0, 1.0f); // cell 10 is empty on the test sheet: width 1

    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600
    TextMesh mesh = f.buildTextMesh(emoji, Color::WHITE);
    ASSERT_EQ(mesh.pages.size(), 1u);
    // The replacement is U+FFFD, so the high byte selects page FF and the low byte cell FD.
    EXPECT_EQ(*mesh.pages[0].textureName, "font/glyph_FF.png");
    g = page(mesh, 0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].cell, 0xFD);
    EXPECT_EQ(f.charWidth(0x1F600, true), f.charWidth(0xFFFD, true));
    // From the size byte 0x07, start 0 and end 7: (7 - 0 + 1) / 2 + 1 = 5.
    EXPECT_EQ(f.width(emoji), 5);
}

TEST_F(FontTest, InvalidUtf8EndsTheText) {
    Font& f = makeFont();
    // 0xFF cannot occur in UTF-8. Layout and measuring both stop there and keep what came before:
    // two glyphs of 6, with "CD" left out.
    const std::vector<Glyph> g = page(f.buildTextMesh("AB\xFF"
                                                      "CD",
                                                      Color::WHITE),
                                      0);
    EXPECT_EQ(g.size(), 2u);
    EXPECT_EQ(f.width("AB\xFF"
                      "CD"),
              12);
}

TEST_F(FontTest, TheCacheKeepsOneMeshPerTextAndIsClearedAt500) {
    Font& f = makeFont();
    f.draw("Hi", 0.0f, 0.0f, Color::WHITE);
    f.drawShadow("Hi", 0.0f, 0.0f, Color::WHITE);
    // The shadow and the text of drawShadow use the mesh that draw built, so there has been one
    // build so far.
    EXPECT_EQ(f.getBuildCount(), 1u);
    f.draw("Hi", 5.0f, 5.0f, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(f.getBuildCount(), 2u);
    // The new build takes the place of the old entry for the same text; it is not kept beside it.
    EXPECT_EQ(f.getCacheSize(), 1u);
    f.draw("", 0.0f, 0.0f, Color::WHITE);
    EXPECT_EQ(f.getCacheSize(), 1u);

    // "0" to "497" are 498 new texts, which with "Hi" make 499.
    for (int i = 0; i < 498; ++i) {
        f.draw(std::to_string(i), 0.0f, 0.0f, Color::WHITE);
    }
    EXPECT_EQ(f.getCacheSize(), 499u);
    f.draw("the 500th", 0.0f, 0.0f, Color::WHITE);
    // Reaching 500 empties the whole cache, the text just drawn included.
    EXPECT_EQ(f.getCacheSize(), 0u);

    f.draw("Hi", 0.0f, 0.0f, Color::WHITE);
    f.onAppSuspended();
    EXPECT_EQ(f.getCacheSize(), 0u);

    f.cacheEnabled = false;
    const uint64_t before = f.getBuildCount();
    f.draw("Hi", 0.0f, 0.0f, Color::WHITE);
    f.draw("Hi", 0.0f, 0.0f, Color::WHITE);
    // With the cache off, each draw builds its mesh again and stores nothing.
    EXPECT_EQ(f.getBuildCount(), before + 2);
    EXPECT_EQ(f.getCacheSize(), 0u);
    // The world matrix stack is back where it was.
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
}

TEST_F(FontTest, DrawsShadowDarkerBelowRightAndThenTheText) {
    Font& f = makeFont();
    clear(0.0f, 0.0f, 1.0f, 1.0f);
    f.drawShadow("A", 10.0f, 20.0f, Color(1.0f, 1.0f, 0.0f, 1.0f));
    const std::vector<uint8_t> frame = readFrame();
    writePng(frame, "font_shadow_test.png");
    // The frame starts with its bottom row, so y is turned over to count from the top as the
    // text's positions do.
    const auto at = [&](int x, int y) { return pixelAt(frame, x, kSize - 1 - y); };
    // The glyph's block covers x 10..14, y 20..26; its shadow x 11..15, y 21..27.
    EXPECT_EQ(at(12, 23), (std::array<uint8_t, 4>{255, 255, 0, 255}));
    // In the shadow alone: the colour at about a quarter, 255 / 4 rounded to 64, with full alpha.
    EXPECT_EQ(at(15, 27), (std::array<uint8_t, 4>{64, 64, 0, 255}));
    EXPECT_EQ(at(9, 23), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(at(16, 23), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // The darkening must be back at 1 after the shadow, or whatever is drawn next would be
    // darkened as well.
    EXPECT_EQ(zge::currentShaderDarken, glm::vec4(1.0f));
}

TEST_F(FontTest, DrawTransformedShrinksToTheMaximumWidth) {
    Font& f = makeFont();
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    // 24 units wide, fitted into 12 about (0, 0): half size.
    f.drawTransformed("AAAA", 0.0f, 0.0f, Color::WHITE, 0.0f, 1.0f, false, 12.0f);
    const std::vector<uint8_t> frame = readFrame();
    const auto at = [&](int x, int y) { return pixelAt(frame, x, kSize - 1 - y); };
    // At half size the 5 by 7 block of the first 'A' covers 2.5 by 3.5 pixels, so (1, 1) is inside
    // it.
    EXPECT_EQ(at(1, 1)[0], 255);
    // Inside the unscaled text, which is 24 wide, but past the 12 it has to fit.
    EXPECT_EQ(at(14, 1)[0], 0);
    // Below 3.5, so the height shrinks along with the width.
    EXPECT_EQ(at(1, 5)[0], 0);
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
}

TEST_F(FontTest, RegistersWithThePlatformAndEmptiesItsCacheOnSuspension) {
    Font& f = makeFont();
    f.draw("x", 0.0f, 0.0f, Color::WHITE);
    ASSERT_EQ(f.getRegisteredPlatform(), images.get());
    // Goes through the platform and not through the font's own onAppSuspended, so an empty cache
    // proves that the font is registered as a listener.
    images->_fireAppSuspended();
    EXPECT_EQ(f.getCacheSize(), 0u);
}

TEST_F(FontTest, AllowedCharacterSets) {
    EXPECT_EQ(Font::allowedTextChars.size(), 86u);
    EXPECT_EQ(Font::allowedNameChars.size(), 63u);
    // The 24 characters from index 62 on, the space among them, complete the 86 counted above.
    EXPECT_EQ(Font::allowedTextChars.substr(62), "?^~'-_.,;<>!\"#&()=` []{}");
}

} // namespace
