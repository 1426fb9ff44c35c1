/*
 * Reads Unifont's text format line by line into a map of glyph bitmaps, storing narrow and wide
 * glyphs alike with their leftmost pixel in the top bit.
 */
#include "Unifont.h"

#include <string_view>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool parseLine(std::string_view line, uint32_t& codePoint, UnifontGlyph& glyph) {
    const size_t colon = line.find(':');
    // A line without a colon gives npos, which is also above 6. Six digits at most keep the code
    // point within 24 bits.
    if (colon == 0 || colon > 6) {
        return false;
    }
    codePoint = 0;
    for (size_t i = 0; i < colon; ++i) {
        const int d = hexDigit(line[i]);
        if (d < 0) {
            return false;
        }
        codePoint = codePoint << 4 | static_cast<uint32_t>(d);
    }
    const std::string_view bits = line.substr(colon + 1);
    if (bits.size() != 32 && bits.size() != 64) {
        return false;
    }
    glyph.width = bits.size() == 32 ? 8 : 16;
    // Two digits a row for a glyph 8 wide, four for one 16 wide.
    const size_t digitsPerRow = bits.size() / 16;
    for (size_t row = 0; row < 16; ++row) {
        uint32_t value = 0;
        for (size_t i = 0; i < digitsPerRow; ++i) {
            const int d = hexDigit(bits[row * digitsPerRow + i]);
            if (d < 0) {
                return false;
            }
            value = value << 4 | static_cast<uint32_t>(d);
        }
        // Narrow rows move to the high byte, 0x18 becoming 0x1800, so inked can use one mask for
        // both widths.
        glyph.rows[row] = static_cast<uint16_t>(glyph.width == 8 ? value << 8 : value);
    }
    return true;
}

} // namespace

std::map<uint32_t, UnifontGlyph> parseUnifontHex(const std::string& text) {
    std::map<uint32_t, UnifontGlyph> glyphs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            // A carriage return left in place would make the digit count wrong and lose the line.
            line.remove_suffix(1);
        }
        uint32_t codePoint = 0;
        UnifontGlyph glyph;
        if (parseLine(line, codePoint, glyph)) {
            // A later line for the same code point replaces the earlier one.
            glyphs[codePoint] = glyph;
        }
        start = end + 1;
    }
    return glyphs;
}
