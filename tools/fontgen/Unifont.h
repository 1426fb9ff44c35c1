#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

// One glyph of GNU Unifont: 16 rows, 8 or 16 pixels wide; bit 15 of a row
// is its leftmost pixel.
struct UnifontGlyph {
    int width = 8;
    std::array<uint16_t, 16> rows{};

    bool inked(int x, int y) const {
        return x >= 0 && x < 16 && y >= 0 && y < 16 && (rows[y] & (0x8000 >> x)) != 0;
    }
};

// The glyphs of a Unifont ".hex" file ("XXXX:" and 32 or 64 hexadecimal
// digits a line) by code point. Lines of another shape are skipped.
std::map<uint32_t, UnifontGlyph> parseUnifontHex(const std::string& text);
