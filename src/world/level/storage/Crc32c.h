#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32C (Castagnoli), as the database checks its log records and table
// blocks with, and the mask it stores them under.
namespace Crc32c {

// crc extended by the bytes (0 to start).
uint32_t extend(uint32_t crc, const void* bytes, size_t size);
// The stored form of a crc, and back.
inline uint32_t mask(uint32_t crc) {
    return ((crc >> 15) | (crc << 17)) + 0xa282ead8u;
}
inline uint32_t unmask(uint32_t stored) {
    const uint32_t rotated = stored - 0xa282ead8u;
    return (rotated >> 17) | (rotated << 15);
}

} // namespace Crc32c
