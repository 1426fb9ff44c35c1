#include "client/gui/Font.h"

#include "client/gui/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, int32_t>>;

class FontMeasureTest : public FontTestEnvironment {
protected:
    Lines split(const std::string& text, int32_t maxWidth) {
        Lines lines;
        font->splitIntoLines(text, maxWidth, [&](std::string_view line, int32_t w) {
            lines.emplace_back(std::string(line), w);
        });
        return lines;
    }
};

TEST_F(FontMeasureTest, CharWidths) {
    const Font& f = makeFont();
    EXPECT_EQ(f.charWidth(0xA7, false), -1);
    EXPECT_EQ(f.charWidth(' ', true), 4);
    EXPECT_EQ(f.charWidth('A', false), 6);
    // The code point indexes the cells directly; cell 0xE9 is a block too.
    EXPECT_EQ(f.charWidth(0xE9, false), 6);
    // From the glyph sizes: (14 - 0 + 1) / 2 + 1 and (7 - 0 + 1) / 2 + 1.
    EXPECT_EQ(f.charWidth(0x4E00, false), 8);
    EXPECT_EQ(f.charWidth('A', true), 5);
    glyphSizes[0x4E01] = '\0';
    font.reset();
    EXPECT_EQ(makeFont().charWidth(0x4E01, true), 0);
}

TEST_F(FontMeasureTest, WidthIsTheWidestLineWithBoldAddingOnePerGlyph) {
    const Font& f = makeFont();
    EXPECT_EQ(f.width(""), 0);
    EXPECT_EQ(f.width("AB\nABCD\nA"), 24);
    EXPECT_EQ(f.width("A B"), 16);
    EXPECT_EQ(f.width("\xC2\xA7lAB"), 14);
    EXPECT_EQ(f.width("\xC2\xA7lA\xC2\xA7rB"), 13);
    EXPECT_EQ(f.width("\xC2\xA7"
                      "cAB"),
              12);
    // A trailing section sign measures -1, which adds nothing.
    EXPECT_EQ(f.width("AB\xC2\xA7"), 12);
}

TEST_F(FontMeasureTest, SplitsAfterTheLastBreakOpportunityThatFits) {
    makeFont();
    EXPECT_EQ(split("abc def ghi", 40), (Lines{{"abc ", 22}, {"def ", 22}, {"ghi", 18}}));
    // A width equal to the maximum does not fit.
    EXPECT_EQ(split("abc def", 28), (Lines{{"abc ", 22}, {"def", 18}}));
    EXPECT_EQ(split("abc def", 41), (Lines{{"abc def", 40}}));
    EXPECT_EQ(split("", 10), (Lines{{"", 0}}));
    // Colour codes ride along in the bytes, bold widens.
    EXPECT_EQ(split("\xC2\xA7lab cd", 20), (Lines{{"\xC2\xA7lab ", 19}, {"cd", 14}}));
    // Every ideograph is a break opportunity.
    glyphSizes[0x4E01] = '\x0E';
    font.reset();
    makeFont();
    EXPECT_EQ(split("\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x80", 20),
              (Lines{{"\xE4\xB8\x80\xE4\xB8\x81", 16}, {"\xE4\xB8\x80", 8}}));
}

// What the line does when it fills up before any break opportunity is ours
// to choose: a cut before the character that overflows it, so that every
// byte lands in one line and each width is that line's own.
TEST_F(FontMeasureTest, AWordWiderThanTheLineIsCutBeforeTheOverflow) {
    Font& f = makeFont();
    const Lines lines = split("abcdefgh ij", 20);
    EXPECT_EQ(lines, (Lines{{"abc", 18}, {"def", 18}, {"gh ", 16}, {"ij", 12}}));
    std::string joined;
    for (const auto& [line, w] : lines) {
        joined += line;
        EXPECT_EQ(w, f.width(line)) << line;
    }
    EXPECT_EQ(joined, "abcdefgh ij");
    // A single character wider than the line stands alone.
    EXPECT_EQ(split("abc", 4), (Lines{{"a", 6}, {"b", 6}, {"c", 6}}));
}

TEST_F(FontMeasureTest, BreakOpportunities) {
    const std::pair<uint32_t, bool> cases[] = {
        {0x20, true},   {0x09, true},    {0xAD, true},   {0x2007, false}, {0x2006, true}, {0x2008, true},
        {0x200A, true}, {0x200B, false}, {0x3000, true}, {0x7C, true},    {0x2014, true}, {0x3042, true},
        {0x4DB5, true}, {0x4DB6, false}, {0xFF5A, true}, {0xFF5B, false}, {'-', false},   {'a', false},
    };
    for (const auto& [c, expected] : cases) {
        EXPECT_EQ(Font::isBreakOpportunity(c), expected) << std::hex << c;
    }
}

TEST_F(FontMeasureTest, SplitWordsAndWordWrapHeight) {
    const Font& f = makeFont();
    using Words = std::vector<std::vector<std::string>>;
    EXPECT_EQ(Font::splitWords("a  b\tc\r\n\nd\n"), (Words{{"a", "b", "c"}, {}, {"d"}}));
    EXPECT_EQ(Font::splitWords(""), Words{});
    // A line of 4,096 bytes or more ends the split.
    EXPECT_EQ(Font::splitWords("x\n" + std::string(4096, 'y') + "\nz"), (Words{{"x"}}));
    EXPECT_EQ(Font::splitWords(std::string(4095, 'y')).size(), 1u);

    EXPECT_EQ(f.wordWrapHeight("a\n\na", 1000), 30);
    EXPECT_EQ(f.wordWrapHeight("", 1000), 0);
    // "abc " + "def" measures 40, which is not below 40.
    EXPECT_EQ(f.wordWrapHeight("abc def ghi", 40), 30);
    EXPECT_EQ(f.wordWrapHeight("abc def ghi", 41), 20);
    // The first word of a line is taken however wide it is.
    EXPECT_EQ(f.wordWrapHeight("abcdefghij", 5), 10);
}

TEST_F(FontMeasureTest, DrawWordWrapCarriesTheColourCodeToEveryLine) {
    Font& f = makeFont();
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(f.drawWordWrap("\xC2\xA7"
                             "cabc def ghi",
                             2.0f, 2.0f, 40.0f, Color::WHITE, false, false),
              30);
    const std::vector<uint8_t> frame = readFrame();
    writePng(frame, "font_word_wrap_test.png");
    int inked = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const auto p = pixelAt(frame, x, kSize - 1 - y);
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                ++inked;
                ASSERT_EQ(p, (std::array<uint8_t, 4>{255, 85, 85, 255})) << x << "," << y;
            }
        }
    }
    // Three lines of three 5 by 7 blocks.
    EXPECT_EQ(inked, 3 * 3 * 35);
    const auto at = [&](int x, int y) { return pixelAt(frame, x, kSize - 1 - y)[0]; };
    EXPECT_EQ(at(2, 2), 255);
    EXPECT_EQ(at(2, 12), 255);
    EXPECT_EQ(at(2, 22), 255);
    EXPECT_EQ(at(2, 32), 0);
    // The font is left as before: formats reset on draw, cache on.
    EXPECT_TRUE(f.resetFormatOnDraw);
    EXPECT_TRUE(f.cacheEnabled);
    EXPECT_EQ(f.getCacheSize(), 0u);
}

TEST_F(FontMeasureTest, DrawWordWrapCentresEachLine) {
    Font& f = makeFont();
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    // "ab " is 16 wide: drawn from 32 - 8.
    EXPECT_EQ(f.drawWordWrap("ab cd", 32.0f, 0.0f, 20.0f, Color::WHITE, false, true), 20);
    const std::vector<uint8_t> frame = readFrame();
    const auto at = [&](int x, int y) { return pixelAt(frame, x, kSize - 1 - y)[0]; };
    EXPECT_EQ(at(23, 3), 0);
    EXPECT_EQ(at(24, 3), 255);
    // "cd" is 12 wide: from 32 - 6.
    EXPECT_EQ(at(25, 13), 0);
    EXPECT_EQ(at(26, 13), 255);
}

} // namespace
