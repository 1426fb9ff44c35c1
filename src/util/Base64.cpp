/*
 * Encodes bytes as base64 text, three bytes to four characters, padding the last group with '='.
 */
#include "util/Util.h"

namespace {

// Value 63 is written as '-', so a decoder has to use this same table.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";

} // namespace

namespace Util {

std::string base64Encode(const void* bytes, size_t length) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    // The exact final size, rounded up to whole groups: 4 bytes give 8 characters.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out.push_back(kBase64Alphabet[(group >> 18) & 63]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63]);
        out.push_back(kBase64Alphabet[(group >> 6) & 63]);
        out.push_back(kBase64Alphabet[group & 63]);
    }
    const size_t rest = length - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: the single byte 0x4D splits into 19 and 16 and gives
        // "TQ==".
        uint32_t group = uint32_t{in[i]} << 16;
        if (rest == 2) {
            group |= uint32_t{in[i + 1]} << 8;
        }
        out.push_back(kBase64Alphabet[(group >> 18) & 63]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

} // namespace Util
