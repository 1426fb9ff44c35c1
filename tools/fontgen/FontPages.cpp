/*
 * Draws the font pages as grids of 16 by 16 cells and measures the Unicode glyphs. In each grid
 * the low four bits of the cell number give the column and the next four the row. The default page
 * copies console font glyphs and falls back on a small built-in table, the rune page generates its
 * shapes from a fixed mixing function, and the Unicode pages copy Unifont glyphs. Blank cells stay
 * transparent, since only inked pixels are written. The Unicode pages and the size table share one
 * filter, so a character left out of the pictures also has size 0.
 */
#include "FontPages.h"

#include "client/gui/FontCodePointMap.h"

#include <array>
#include <set>

namespace {

struct OwnGlyph {
    uint32_t codePoint;
    std::array<uint8_t, 8> rows; // most significant bit leftmost
};

// Characters of the default page that Debian's 8-pixel console fonts do not
// have, drawn here.
constexpr OwnGlyph kOwnGlyphs[] = {
    {0x0174, {0x38, 0x6C, 0x00, 0xC6, 0xD6, 0xFE, 0xEE, 0xC6}}, // W with circumflex
    {0x0175, {0x38, 0x6C, 0x00, 0xC6, 0xD6, 0xFE, 0x6C, 0x00}}, // w with circumflex
    {0x0207, {0x38, 0x44, 0x00, 0x78, 0xCC, 0xFC, 0xC0, 0x78}}, // e with inverted breve
    {0x221E, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}}, // infinity
    {0x2205, {0x06, 0x7C, 0xCE, 0xD6, 0xE6, 0x7C, 0xC0, 0x00}}, // empty set
    {0x2208, {0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00}}, // element of
    {0x2229, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}}, // intersection
    {0x2261, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}}, // identical to
};

// Bresenham's line, both end points included. dy is kept negative so that one error term serves
// both axes.
void drawLine(FontImage& image, int x0, int y0, int x1, int y1) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int dy = y1 > y0 ? y0 - y1 : y1 - y0;
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        image.ink(x0, y0);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Taken once before both tests, so one pass can step in x and y together: from (0, 0) to
        // (2, 2) it inks just the three diagonal pixels.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// A small fixed mixing function: the runes come from the cell number alone.
uint32_t mix(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

} // namespace

bool FontPages::isDrawn(uint32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    // Unifont shows these as labelled boxes; in text they are invisible.
    const bool format = c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
                        (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
    // The surrogate range is reserved for UTF-16 pairs and holds no characters of its own.
    const bool notCharacter = (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF;
    return !(control || format || notCharacter);
}

FontImage FontPages::drawDefaultPage(const ConsoleFont& font) {
    FontImage image(128, 128);
    for (int cell = 0; cell < 256; ++cell) {
        const uint32_t c = fontCodePointMap[static_cast<size_t>(cell)];
        // An unused cell and the space both stay blank.
        if (c == 0 || c == 0x20) {
            continue;
        }
        const int left = (cell & 15) * 8;
        const int top = (cell >> 4) * 8;
        const auto found = font.glyphOfCodePoint.find(c);
        // The console font has priority; kOwnGlyphs is searched only for a character it lacks. A
        // character found in neither leaves its cell blank. Just the top left 8 by 8 pixels of a
        // console glyph are copied.
        if (found != font.glyphOfCodePoint.end()) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (font.inked(found->second, x, y)) {
                        image.ink(left + x, top + y);
                    }
                }
            }
            continue;
        }
        for (const OwnGlyph& own : kOwnGlyphs) {
            if (own.codePoint != c) {
                continue;
            }
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if ((own.rows[static_cast<size_t>(y)] & (0x80 >> x)) != 0) {
                        image.ink(left + x, top + y);
                    }
                }
            }
        }
    }
    return image;
}

FontImage FontPages::drawRunePage() {
    // Strokes between the points of a 3 by 4 lattice (x 0, 2, 4 and y 0, 2,
    // 4, 6): every rune has a stem and two to four further strokes, and no
    // two runes are alike.
    struct Stroke {
        int x0, y0, x1, y1;
    };
    // This comes to 8 horizontal, 9 vertical and 12 diagonal strokes, 29 in all. Their order
    // matters: the bits of chosen index this list, so reordering it changes the runes.
    std::vector<Stroke> strokes;
    for (int gx = 0; gx < 3; ++gx) {
        for (int gy = 0; gy < 4; ++gy) {
            const int x = gx * 2, y = gy * 2;
            if (gx < 2) {
                strokes.push_back({x, y, x + 2, y});
            }
            if (gy < 3) {
                strokes.push_back({x, y, x, y + 2});
            }
            if (gx < 2 && gy < 3) {
                strokes.push_back({x, y, x + 2, y + 2});
                strokes.push_back({x + 2, y, x, y + 2});
            }
        }
    }
    // Each stem runs the full height of the lattice. They take the three bits after the strokes,
    // 29 to 31.
    const Stroke stems[] = {{0, 0, 0, 6}, {2, 0, 2, 6}, {4, 0, 4, 6}};

    FontImage image(128, 128);
    // Told apart by their pixels: two stroke sets may draw the same rune.
    std::set<std::vector<uint8_t>> used;
    for (int cell = 33; cell < 127; ++cell) {
        uint32_t seed = static_cast<uint32_t>(cell);
        FontImage rune(8, 8);
        // A rune already in used is thrown away and drawn again. seed carries over between
        // attempts, so each attempt goes on from the last value instead of repeating it.
        do {
            seed = mix(seed + 0x9E3779B9u);
            // Exactly one stem is chosen here, by seed % 3.
            uint64_t chosen = static_cast<uint64_t>(1) << (strokes.size() + seed % 3);
            const uint32_t extra = 2 + (seed >> 8) % 3;
            uint32_t pick = seed;
            for (uint32_t i = 0; i < extra; ++i) {
                pick = mix(pick);
                // Repeated picks fall on the same bit, so extra is the upper limit of distinct
                // strokes added to the stem.
                chosen |= static_cast<uint64_t>(1) << (pick % strokes.size());
            }
            // Starts from an empty picture, or the strokes of a rejected attempt would remain.
            rune = FontImage(8, 8);
            for (size_t i = 0; i < strokes.size() + 3; ++i) {
                if ((chosen >> i & 1) != 0) {
                    const Stroke& s = i < strokes.size() ? strokes[i] : stems[i - strokes.size()];
                    drawLine(rune, s.x0, s.y0, s.x1, s.y1);
                }
            }
        } while (!used.insert(rune.pixels).second);
        const int left = (cell & 15) * 8;
        const int top = (cell >> 4) * 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (rune.inked(x, y)) {
                    image.ink(left + x, top + y);
                }
            }
        }
    }
    return image;
}

FontImage FontPages::drawUnicodePage(const std::map<uint32_t, UnifontGlyph>& glyphs, int page) {
    FontImage image(256, 256);
    const auto first = static_cast<uint32_t>(page) << 8;
    // The map is ordered by code point, so the walk starts at the page's first glyph and stops at
    // the next page. Page 0x22 covers 0x2200 to 0x22FF.
    for (auto it = glyphs.lower_bound(first); it != glyphs.end() && it->first < first + 256; ++it) {
        if (!isDrawn(it->first)) {
            continue;
        }
        const int cell = static_cast<int>(it->first & 0xFF);
        // U+221E is cell 0x1E: column 14, row 1, so its corner is at (224, 16).
        const int left = (cell & 15) * 16;
        const int top = (cell >> 4) * 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (it->second.inked(x, y)) {
                    image.ink(left + x, top + y);
                }
            }
        }
    }
    return image;
}

std::string FontPages::glyphSizes(const std::map<uint32_t, UnifontGlyph>& glyphs) {
    std::string sizes(65536, '\0');
    for (const auto& [c, glyph] : glyphs) {
        // sizes has one byte for each value up to 0xFFFF, so anything higher must not index it.
        if (c > 0xFFFF || !isDrawn(c)) {
            continue;
        }
        int first = -1, last = -1;
        // Columns are scanned from the left, and one inked pixel settles a column. The first hit
        // fixes first, while last moves on with every hit.
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 16; ++y) {
                if (glyph.inked(x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        if (first >= 0) {
            // Both columns are 0 to 15 and take four bits each: ink from column 1 to column 6
            // gives 0x16.
            sizes[c] = static_cast<char>(first << 4 | last);
        }
    }
    return sizes;
}
