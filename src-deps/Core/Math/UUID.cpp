/*
 * Converts identifiers to and from text, sixteen hexadecimal digits to each 64-bit half.
 */
#include "Core/Math/UUID.h"

#include <cstdio>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

UUID UUID::fromString(std::string_view text) {
    uint64_t halves[2] = {0, 0};
    int digits = 0;
    for (char c : text) {
        const int v = hexValue(c);
        if (v < 0) {
            continue;
        }
        // Tested before the index below is formed: a 33rd digit would give 32 / 16 = 2, past the
        // end of halves.
        if (digits >= 32) {
            return {};
        }
        uint64_t& half = halves[digits / 16];
        // Earlier digits move up by four bits, so the first digit of a half ends in its top four
        // bits.
        half = (half << 4) | static_cast<uint64_t>(v);
        ++digits;
    }
    if (digits != 32) {
        return {};
    }
    return {halves[0], halves[1]};
}

std::string UUID::asString() const {
    char buffer[40];
    // The first three groups are the 32, 16 and 16 bits of most, the last two the 16 and 48 bits
    // of least.
    std::snprintf(buffer, sizeof(buffer), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(most >> 32),
                  static_cast<unsigned>((most >> 16) & 0xFFFF), static_cast<unsigned>(most & 0xFFFF),
                  static_cast<unsigned>(least >> 48),
                  static_cast<unsigned long long>(least & 0xFFFFFFFFFFFFull));
    return buffer;
}
