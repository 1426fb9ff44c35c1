/*
 * Computes the checksum with the processor's instruction where an x86-64 machine has SSE4.2 and
 * with a 256-entry table otherwise; both give the same result. extend inverts the crc on the way
 * in and out, and the loops work on the inverted value.
 */
#include "world/level/storage/Crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace {

constexpr std::array<uint32_t, 256> _makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            // The bracket is all ones when the low bit is set and zero otherwise, so the
            // polynomial goes in without a branch. Entry 128 shifts down to 1 in seven rounds and
            // becomes 0x82f63b78 in the eighth.
            crc = (crc >> 1) ^ (0x82f63b78u & (0u - (crc & 1u)));
        }
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = _makeTable();

uint32_t _extendByTable(uint32_t crc, const uint8_t* in, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        crc = kTable[(crc ^ in[i]) & 0xffu] ^ (crc >> 8);
    }
    return crc;
}

#if defined(__x86_64__)
// The processor's own instruction, eight bytes at a time: the tables of a
// world are checked whole when it opens.
__attribute__((target("sse4.2"))) uint32_t _extendByInstruction(uint32_t crc, const uint8_t* in,
                                                                size_t size) {
    uint64_t wide = crc;
    for (; size >= 8; in += 8, size -= 8) {
        uint64_t word = 0;
        std::memcpy(&word, in, sizeof word);
        wide = _mm_crc32_u64(wide, word);
    }
    crc = static_cast<uint32_t>(wide);
    for (; size > 0; ++in, --size) {
        crc = _mm_crc32_u8(crc, *in);
    }
    return crc;
}

bool _hasInstruction() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse4.2") != 0;
    }();
    return has;
}
#endif

} // namespace

uint32_t Crc32c::extend(uint32_t crc, const void* bytes, size_t size) {
    const auto* in = static_cast<const uint8_t*>(bytes);
#if defined(__x86_64__)
    if (_hasInstruction()) {
        // The inversions of consecutive calls cancel, so extending by two pieces in turn equals
        // extending by both at once.
        return ~_extendByInstruction(~crc, in, size);
    }
#endif
    return ~_extendByTable(~crc, in, size);
}
