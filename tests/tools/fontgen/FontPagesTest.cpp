#include "FontPages.h"
#include "ConsoleFont.h"
#include "Unifont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

void appendLE32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>(v >> (8 * i) & 0xFF);
    }
}

// A version 2 font of two 8 by 8 glyphs: glyph 0 a bar in its top row for
// 'A' (and a sequence, which is skipped), glyph 1 a dot for U+00E9.
std::string psf2() {
    std::string b;
    appendLE32(b, 0x864AB572u);
    appendLE32(b, 0);  // version
    appendLE32(b, 32); // header size
    appendLE32(b, 1);  // flags: a table
    appendLE32(b, 2);  // glyphs
    appendLE32(b, 8);  // bytes a glyph
    appendLE32(b, 8);  // height
    appendLE32(b, 8);  // width
    b += std::string("\xFF\0\0\0\0\0\0\0", 8);
    b += std::string("\0\0\0\x10\0\0\0\0", 8);
    b += "A\xFE"
         "B\xCC\x81\xFF";
    b += "\xC3\xA9\xFF";
    return b;
}

TEST(ConsoleFontTest, ReadsVersionTwoWithItsTable) {
    ConsoleFont font;
    ASSERT_TRUE(ConsoleFont::parse(psf2(), font));
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.height, 8);
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_EQ(font.glyphOfCodePoint.at('A'), 0u);
    EXPECT_EQ(font.glyphOfCodePoint.at(0xE9), 1u);
    EXPECT_EQ(font.glyphOfCodePoint.count('B'), 0u);
    EXPECT_TRUE(font.inked(0, 7, 0));
    EXPECT_FALSE(font.inked(0, 0, 1));
    EXPECT_TRUE(font.inked(1, 3, 3));
    EXPECT_FALSE(font.inked(1, 8, 3));

    // Cut anywhere, the file is refused.
    const std::string whole = psf2();
    for (size_t size : {size_t{3}, size_t{31}, size_t{40}, whole.size() - 1}) {
        EXPECT_FALSE(ConsoleFont::parse(whole.substr(0, size), font)) << size;
    }
}

TEST(ConsoleFontTest, ReadsVersionOneWithItsTable) {
    std::string b = "\x36\x04\x02\x08";
    for (int glyph = 0; glyph < 256; ++glyph) {
        b += std::string(8, glyph == 65 ? '\x80' : '\0');
    }
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (glyph == 65) {
            b += std::string("\x41\x00\x91\x03\xFE\xFF\x41\x00\xFF\xFF", 10); // A, Alpha, a sequence
        } else {
            b += "\xFF\xFF";
        }
    }
    ConsoleFont font;
    ASSERT_TRUE(ConsoleFont::parse(b, font));
    EXPECT_EQ(font.glyphs.size(), 256u);
    EXPECT_EQ(font.glyphOfCodePoint.at('A'), 65u);
    EXPECT_EQ(font.glyphOfCodePoint.at(0x391), 65u);
    EXPECT_EQ(font.glyphOfCodePoint.size(), 2u);
    EXPECT_TRUE(font.inked(65, 0, 5));
    EXPECT_FALSE(ConsoleFont::parse("not a font", font));
}

TEST(UnifontTest, ReadsNarrowAndWideGlyphsAndSkipsOtherLines) {
    const std::string text = "0041:" + std::string(30, '0') +
                             "FF\r\n" // narrow, bottom row inked
                             "4E00:" +
                             std::string(60, '0') +
                             "8001\n" // wide, two pixels
                             "zzzz:00\n"
                             "0042:12\n";
    const auto glyphs = parseUnifontHex(text);
    ASSERT_EQ(glyphs.size(), 2u);
    const UnifontGlyph& a = glyphs.at(0x41);
    EXPECT_EQ(a.width, 8);
    EXPECT_TRUE(a.inked(0, 15));
    EXPECT_TRUE(a.inked(7, 15));
    EXPECT_FALSE(a.inked(8, 15));
    const UnifontGlyph& han = glyphs.at(0x4E00);
    EXPECT_EQ(han.width, 16);
    EXPECT_TRUE(han.inked(0, 15));
    EXPECT_TRUE(han.inked(15, 15));
    EXPECT_FALSE(han.inked(1, 15));
}

TEST(FontPagesTest, GlyphSizesHoldTheInkedColumnsOfEveryCodePoint) {
    std::map<uint32_t, UnifontGlyph> glyphs;
    UnifontGlyph g;
    g.rows[3] = 0x2000 | 0x0040; // columns 2 and 9
    glyphs[0x4E00] = g;
    glyphs[0x0001] = g; // a control: no glyph
    glyphs[0x00AD] = g; // the soft hyphen: invisible
    glyphs[0x0020] = UnifontGlyph{};
    const std::string sizes = FontPages::glyphSizes(glyphs);
    ASSERT_EQ(sizes.size(), 65536u);
    EXPECT_EQ(static_cast<uint8_t>(sizes[0x4E00]), 0x29);
    EXPECT_EQ(sizes[0x0001], 0);
    EXPECT_EQ(sizes[0x00AD], 0);
    EXPECT_EQ(sizes[0x0020], 0);

    const FontImage page = FontPages::drawUnicodePage(glyphs, 0x4E);
    EXPECT_EQ(page.width, 256);
    EXPECT_TRUE(page.inked(2, 3));
    EXPECT_TRUE(page.inked(9, 3));
    EXPECT_FALSE(page.inked(3, 3));
    EXPECT_FALSE(FontPages::drawUnicodePage(glyphs, 0x00).inked(16 + 2, 3)); // U+0001 not drawn
}

TEST(FontPagesTest, TheDefaultPageTakesTheConsoleFontAndOurOwnGlyphs) {
    ConsoleFont font;
    ASSERT_TRUE(ConsoleFont::parse(psf2(), font));
    const FontImage page = FontPages::drawDefaultPage(font);
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 128);
    // 'A' in cell 65 (column 1, row 4): the top row of its 8 by 8 cell.
    EXPECT_TRUE(page.inked(8, 32));
    EXPECT_TRUE(page.inked(15, 32));
    EXPECT_FALSE(page.inked(8, 33));
    // U+00E9 in cell 130.
    EXPECT_TRUE(page.inked((130 & 15) * 8 + 3, (130 >> 4) * 8 + 3));
    // U+2261 (cell 240), which the console fonts lack, is drawn here.
    bool any = false;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            any = any || page.inked(x, 15 * 8 + y);
        }
    }
    EXPECT_TRUE(any);
    // 'B' has no glyph in this font: its cell stays empty.
    EXPECT_FALSE(page.inked(('B' & 15) * 8, ('B' >> 4) * 8));
}

TEST(FontPagesTest, RunesAreDistinctAndOnlyInThePrintableCells) {
    const FontImage runes = FontPages::drawRunePage();
    std::set<std::string> seen;
    for (int cell = 0; cell < 256; ++cell) {
        std::string bits;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bits += runes.inked((cell & 15) * 8 + x, (cell >> 4) * 8 + y) ? '#' : '.';
            }
        }
        const bool printable = cell >= 33 && cell <= 126;
        EXPECT_EQ(bits.find('#') != std::string::npos, printable) << cell;
        if (printable) {
            EXPECT_TRUE(seen.insert(bits).second) << cell;
            // Within 5 by 7, so the widths stay those of a small face.
            for (int y = 0; y < 8; ++y) {
                EXPECT_EQ(bits.substr(static_cast<size_t>(y * 8 + 5), 3), "...") << cell;
            }
            EXPECT_EQ(bits.substr(56), "........") << cell;
        }
    }
    EXPECT_EQ(runes.encodePng(), FontPages::drawRunePage().encodePng());
}

} // namespace
