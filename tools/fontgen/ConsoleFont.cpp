/*
 * Turns the bytes of a PSF console font into glyph bitmaps and a map from code points to glyph
 * indices. The leading bytes choose the format; the size fields are filled in next, because the
 * helper that copies the glyph rows reads them from the output object. The optional Unicode table
 * follows the bitmaps and is walked in glyph order, its entries carrying no index of their own. A
 * false result can leave the output half filled, so its contents count only after a true one.
 */
#include "ConsoleFont.h"

namespace {

// Needs at + 4 <= b.size(). Each byte passes through uint8_t because a plain char may be signed,
// and 0x80 or more would then set all the higher bits.
uint32_t readLE32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// Expects bytesPerRow and height to be set in out, and offset <= bytes.size(), or the subtraction
// below would wrap round.
bool readGlyphs(const std::string& bytes, size_t offset, size_t count, ConsoleFont& out) {
    const size_t size = static_cast<size_t>(out.bytesPerRow) * static_cast<size_t>(out.height);
    // Dividing the remaining bytes by the glyph size avoids an overflow in count * size. A size of
    // zero, from a version 1 height byte of 0, is refused before the division.
    if (size == 0 || count > (bytes.size() - offset) / size) {
        return false;
    }
    out.glyphs.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* start = reinterpret_cast<const uint8_t*>(bytes.data() + offset + i * size);
        out.glyphs[i].assign(start, start + size);
    }
    return true;
}

// Decodes one UTF-8 sequence at `at` and moves past it; 0xFFFFFFFF (and one
// byte skipped) for a bad one.
uint32_t decodeUtf8(const std::string& b, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
    const uint8_t lead = byte(at);
    const size_t extra = lead < 0x80             ? 0
                         : (lead & 0xE0) == 0xC0 ? 1
                         : (lead & 0xF0) == 0xE0 ? 2
                         : (lead & 0xF8) == 0xF0 ? 3
                                                 : 4;
    // The whole sequence, extra + 1 bytes, must fit in what is left; at < b.size() is the caller's
    // duty.
    if (extra == 4 || extra >= b.size() - at) {
        ++at;
        return 0xFFFFFFFF;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E2 88 9E gives 0x2, then 0x88, then 0x221E.
    uint32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead is skipped, so a 0xFF that cut the sequence short is still there for
            // parse to end the glyph's entry.
            ++at;
            return 0xFFFFFFFF;
        }
        c = c << 6 | (byte(at + i) & 0x3Fu);
    }
    at += extra + 1;
    return c;
}

} // namespace

bool ConsoleFont::parse(const std::string& bytes, ConsoleFont& out) {
    out = {};
    if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0x36 &&
        static_cast<uint8_t>(bytes[1]) == 0x04) {
        // Version 1: mode byte (1: 512 glyphs, 2 or 4: a table), height.
        const auto mode = static_cast<uint8_t>(bytes[2]);
        out.width = 8;
        out.bytesPerRow = 1;
        out.height = static_cast<uint8_t>(bytes[3]);
        const size_t count = (mode & 1) != 0 ? 512 : 256;
        if (!readGlyphs(bytes, 4, count, out)) {
            return false;
        }
        if ((mode & 6) == 0) {
            return true;
        }
        // Per glyph: 16-bit code points, 0xFFFE starts sequences (skipped),
        // 0xFFFF ends the glyph's entry.
        size_t at = 4 + count * static_cast<size_t>(out.height);
        for (size_t glyph = 0; glyph < count; ++glyph) {
            bool inSequence = false;
            while (true) {
                if (at + 2 > bytes.size()) {
                    return false;
                }
                const uint32_t u = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
                at += 2;
                if (u == 0xFFFF) {
                    break;
                }
                if (u == 0xFFFE) {
                    inSequence = true;
                } else if (!inSequence) {
                    // emplace leaves an existing entry alone, so the lowest glyph index wins a
                    // repeated code point.
                    out.glyphOfCodePoint.emplace(u, glyph);
                }
            }
        }
        return true;
    }
    if (bytes.size() >= 32 && readLE32(bytes, 0) == 0x864AB572u) {
        // Version 2: header size, flags (1: a table), count, glyph size,
        // height, width.
        const uint32_t headerSize = readLE32(bytes, 8);
        const uint32_t flags = readLE32(bytes, 12);
        const uint32_t count = readLE32(bytes, 16);
        const uint32_t glyphSize = readLE32(bytes, 20);
        out.height = static_cast<int>(readLE32(bytes, 24));
        out.width = static_cast<int>(readLE32(bytes, 28));
        // Values too large for int turn negative in the casts and fail here too. The limit of 64
        // keeps bytesPerRow * height at 512 or less.
        if (out.width <= 0 || out.width > 64 || out.height <= 0 || out.height > 64 ||
            headerSize > bytes.size() || count > 65536) {
            return false;
        }
        out.bytesPerRow = (out.width + 7) / 8;
        // Both sizes must agree: readGlyphs steps by bytesPerRow * height, while the table's
        // position is computed from glyphSize.
        if (glyphSize != static_cast<uint32_t>(out.bytesPerRow * out.height) ||
            !readGlyphs(bytes, headerSize, count, out)) {
            return false;
        }
        if ((flags & 1) == 0) {
            return true;
        }
        // Per glyph: UTF-8 code points, 0xFE starts sequences, 0xFF ends.
        size_t at = headerSize + static_cast<size_t>(count) * glyphSize;
        for (size_t glyph = 0; glyph < count; ++glyph) {
            bool inSequence = false;
            while (true) {
                if (at >= bytes.size()) {
                    return false;
                }
                const auto b = static_cast<uint8_t>(bytes[at]);
                // Neither 0xFF nor 0xFE occurs in UTF-8, so both markers can be tested before
                // decoding.
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                const uint32_t c = decodeUtf8(bytes, at);
                if (c != 0xFFFFFFFF && !inSequence) {
                    out.glyphOfCodePoint.emplace(c, glyph);
                }
            }
        }
        return true;
    }
    return false;
}

// Points outside the glyph count as blank. In a font 12 wide, pixel (10, 3) is in byte 3 * 2 + 1 =
// 7 under the mask 0x20.
bool ConsoleFont::inked(size_t glyph, int x, int y) const {
    if (glyph >= glyphs.size() || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    const uint8_t row = glyphs[glyph][static_cast<size_t>(y * bytesPerRow + x / 8)];
    return (row & (0x80 >> (x % 8))) != 0;
}
