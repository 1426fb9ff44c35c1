#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A Linux console font (PSF version 1 or 2, as console-setup ships them):
// glyphs of one size and the table from code points to glyphs.
struct ConsoleFont {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    // Every glyph's rows, bytesPerRow bytes each, the most significant bit
    // the leftmost pixel.
    std::vector<std::vector<uint8_t>> glyphs;
    // The first glyph listed for each code point.
    std::map<uint32_t, size_t> glyphOfCodePoint;

    // A PSF file's bytes (already inflated). False for anything else, or
    // for a file cut short; every read is bounded by the bytes.
    static bool parse(const std::string& bytes, ConsoleFont& out);

    bool inked(size_t glyph, int x, int y) const;
};
