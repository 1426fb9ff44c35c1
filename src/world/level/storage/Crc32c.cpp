#include "world/level/storage/Crc32c.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> _makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0x82f63b78u & (0u - (crc & 1u)));
        }
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = _makeTable();

} // namespace

uint32_t Crc32c::extend(uint32_t crc, const void* bytes, size_t size) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = kTable[(crc ^ in[i]) & 0xffu] ^ (crc >> 8);
    }
    return ~crc;
}
