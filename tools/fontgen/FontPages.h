#pragma once

#include "ConsoleFont.h"
#include "FontImage.h"
#include "Unifont.h"

#include <cstdint>
#include <map>
#include <string>

// The pictures and metrics of the game's bitmap fonts.
namespace FontPages {

// The default page "font/default8.png": 128 by 128, a 16 by 16 grid of 8 by
// 8 cells, cell i showing the character of fontCodePointMap[i] from the
// console font (8 pixels wide), or from our own small set of glyphs the
// console fonts lack.
FontImage drawDefaultPage(const ConsoleFont& font);

// The second face "font/ascii_runes.png": the same grid, with a rune of our
// own design for every printable ASCII cell (33 to 126), 5 by 7 pixels.
FontImage drawRunePage();

// The Unicode page "font/glyph_%02X.png" of `page`: 256 by 256, code point
// page * 256 + i in the 16-pixel cell of column i & 15, row i >> 4.
FontImage drawUnicodePage(const std::map<uint32_t, UnifontGlyph>& glyphs, int page);

// "glyph_sizes.bin": 65,536 bytes, byte n the first inked column << 4 | the
// last inked column of U+n in its cell; 0 for no glyph.
std::string glyphSizes(const std::map<uint32_t, UnifontGlyph>& glyphs);

// Whether U+c gets a glyph on the Unicode pages: not for the C0 and C1
// controls, the invisible format characters (soft hyphen, zero-width and
// direction marks, word joiners, the byte order mark), the surrogates, or
// U+FFFE and U+FFFF.
bool isDrawn(uint32_t c);

} // namespace FontPages
