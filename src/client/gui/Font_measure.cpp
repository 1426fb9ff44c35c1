// Measuring text and breaking it into lines.
#include "client/gui/Font.h"

#include "client/gui/FontText.h"
#include "util/Util.h"

#include <algorithm>

// Every measuring routine gets its widths here. The unicode flag is chosen once for a whole text
// by the caller, so the same letter can measure differently in two strings.
int32_t Font::charWidth(uint32_t c, bool unicode) const {
    if (c == kFormatChar) {
        // Reached only for a section sign that ends the text.
        return -1;
    }
    if (c == ' ') {
        return 4;
    }
    if (c < 256 && !unicode) {
        return cellWidths[c];
    }
    // Keeps the index into glyphSizes at 0xFFFF or below.
    c = FontText::inPlane0(c);
    const uint8_t size = glyphSizes.empty() ? 0 : static_cast<uint8_t>(glyphSizes[c]);
    if (size == 0) {
        return 0;
    }
    // The high four bits give the glyph's first column and the low four its last, both included.
    // For 0x27 that is columns 2 to 7: six columns, halved to 3, plus 1, so a width of 4.
    const int start = size >> 4;
    const int end = size & 15;
    return (end - start + 1) / 2 + 1;
}

// Returns the widest line, not the sum. Bold begun on one line carries past a newline, since only
// an 'r' code clears it.
int32_t Font::width(std::string_view text) const {
    const bool unicode = needsUnicodePages(text);
    bool boldText = false;
    int32_t line = 0;
    int32_t widest = 0;
    FontText::forEachCodePoint(text, [&](uint32_t c, size_t at, size_t length) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            return FontText::Step::Next;
        }
        // The section sign takes two bytes in UTF-8, so in "§lab" the code is read at offset 2.
        // SkipByte then keeps that letter from being measured as text.
        if (c == kFormatChar && at + length < text.size()) {
            const char code = text[at + length];
            if (code == 'l') {
                boldText = true;
            } else if (code == 'r') {
                boldText = false;
            }
            return FontText::Step::SkipByte;
        }
        const int32_t w = charWidth(c, unicode);
        // A trailing section sign (-1) and an absent glyph (0) add nothing, not even the extra
        // unit for bold.
        if (w > 0) {
            line += w + (boldText ? 1 : 0);
        }
        return FontText::Step::Next;
    });
    return std::max(widest, line);
}

// These are visible characters, which stay at the end of the line they close. The ranges cover
// scripts such as kana and Chinese ideographs, whose text runs on without spaces.
bool Font::isBreakAfter(uint32_t c) {
    switch (c) {
    case 0x007C:
    case 0x058A:
    case 0x05BE:
    case 0x0F0B:
    case 0x1361:
    case 0x17D8:
    case 0x17DA:
    case 0x2010:
    case 0x2013:
    case 0x2014:
    case 0x2027: return true;
    default: break;
    }
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DB5) ||
           (c >= 0x4E00 && c <= 0xA4CF) || (c >= 0xF900 && c <= 0xFAD9) || (c >= 0xFE62 && c <= 0xFE66) ||
           (c >= 0xFF01 && c <= 0xFF5A);
}

// Adds the blanks to the visible set. U+2007 is left out of the ranges because it is a
// non-breaking space.
bool Font::isBreakOpportunity(uint32_t c) {
    switch (c) {
    case 0x0009:
    case 0x0020:
    case 0x00AD:
    case 0x1680:
    case 0x205F:
    case 0x3000: return true;
    default: break;
    }
    return (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || isBreakAfter(c);
}

// lineWidth covers the bytes from lineStart to end, and widthSinceBreak the part after
// breakPosition. With letters 6 wide and a limit of 30, "aaa bbb" reaches 34 at the second b: "aaa
// " goes out with width 34 - 12 = 22, and the next line starts at 12. The views passed to the
// callback point into text, so they last no longer than it does.
void Font::splitIntoLines(std::string_view text, int32_t maxWidth,
                          const std::function<void(std::string_view, int32_t)>& callback) const {
    const bool unicode = needsUnicodePages(text);
    bool boldText = bold;
    size_t lineStart = 0;
    size_t breakPosition = 0;
    size_t end = 0;
    int32_t lineWidth = 0;
    int32_t widthSinceBreak = 0;
    FontText::forEachCodePoint(text, [&](uint32_t c, size_t at, size_t length) {
        end = at + length;
        if (c == kFormatChar && end < text.size()) {
            const char code = text[end];
            // Moves in step with SkipByte, so the code byte stays in the line's bytes and a cut
            // never falls between the sign and its code.
            ++end;
            if (code == 'l') {
                boldText = true;
            } else if (code == 'r') {
                boldText = false;
            }
            return FontText::Step::SkipByte;
        }
        const int32_t w = charWidth(c, unicode) + (boldText ? 1 : 0);
        lineWidth += w;
        widthSinceBreak += w;
        // The test is strict: a line that exactly reaches maxWidth already counts as full.
        if (lineWidth < maxWidth) {
            if (isBreakOpportunity(c)) {
                breakPosition = end;
                widthSinceBreak = 0;
            }
        } else if (breakPosition > lineStart) {
            // Full: the line ends after its last break opportunity; what
            // came since moves to the next line.
            callback(text.substr(lineStart, breakPosition - lineStart), lineWidth - widthSinceBreak);
            lineWidth = widthSinceBreak;
            lineStart = breakPosition;
            widthSinceBreak = 0;
        } else if (at > lineStart) {
            // Full before any break opportunity (a word wider than the
            // line): cut before the character that overflowed.
            callback(text.substr(lineStart, at - lineStart), lineWidth - w);
            lineWidth = w;
            lineStart = at;
            breakPosition = at;
            widthSinceBreak = 0;
        }
        // Otherwise one character wider than the line stands alone on it.
        return FontText::Step::Next;
    });
    // Runs once for any input, so empty text still gives one empty line of width 0. Using end
    // instead of the text size leaves out whatever follows a sequence the decoder rejected.
    callback(text.substr(lineStart, end - lineStart), lineWidth);
}

std::vector<std::vector<std::string>> Font::splitWords(std::string_view text) {
    std::vector<std::string> lines;
    Util::splitString(text, '\n', lines);
    std::vector<std::vector<std::string>> result;
    for (const std::string& line : lines) {
        // A line of 4096 bytes or more ends the whole split: it and the lines after it are
        // dropped.
        if (line.size() >= 4096) {
            break;
        }
        std::vector<std::string>& words = result.emplace_back();
        size_t start = 0;
        // Runs one step past the last byte so that the final word is closed too. For "a  b" the
        // second blank finds i equal to start, so no empty word is stored.
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                if (i > start) {
                    words.emplace_back(line, start, i - start);
                }
                start = i + 1;
            }
        }
    }
    return result;
}

int32_t Font::wordWrapHeight(std::string_view text, int32_t maxWidth) const {
    int32_t height = 0;
    for (const std::vector<std::string>& words : splitWords(text)) {
        size_t i = 0;
        if (words.empty()) {
            height += kLineHeight;
            continue;
        }
        while (i < words.size()) {
            // The first word is taken without measuring it, so the loop always advances, and a
            // word wider than maxWidth still takes one line.
            std::string line = words[i] + " ";
            ++i;
            while (i < words.size() && width(line + words[i]) < maxWidth) {
                line += words[i];
                line += ' ';
                ++i;
            }
            height += kLineHeight;
        }
    }
    return height;
}

int32_t Font::drawWordWrap(const std::string& text, float x, float y, float maxWidth, const Color& color,
                           bool shadow, bool centred, int32_t lineHeight) {
    // While this is false, format state can carry over from one wrapped line to the next. Both
    // this flag and cacheEnabled are set to true at the end, whatever they held before.
    resetFormatOnDraw = false;
    _clearFormatFlags();
    formatColor = color;
    if (hasFormattingCodes(text)) {
        cacheEnabled = false;
    }
    int32_t height = 0;
    float lineY = y;
    // NaN and out-of-range widths would make the conversion undefined.
    const float limit = maxWidth == maxWidth ? std::clamp(maxWidth, -2.0e9f, 2.0e9f) : 0.0f;
    splitIntoLines(text, static_cast<int32_t>(limit), [&](std::string_view line, int32_t lineWidth) {
        if (!line.empty()) {
            const float lineX = centred ? x - static_cast<float>(lineWidth) * 0.5f : x;
            // Read anew for each line, so a change to formatColor during one line colours the
            // next.
            const Color drawColor = formatColor;
            const std::string lineText(line);
            if (shadow) {
                drawShadow(lineText, lineX, lineY, drawColor);
            } else {
                draw(lineText, lineX, lineY, drawColor, false);
            }
        }
        // Empty lines advance as well, so empty text returns one lineHeight.
        lineY += static_cast<float>(lineHeight);
        height += lineHeight;
    });
    resetFormatOnDraw = true;
    cacheEnabled = true;
    return height;
}
