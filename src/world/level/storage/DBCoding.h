#pragma once

#include <cstdint>
#include <string_view>

// The database's little-endian fixed-width numbers and varints, as its
// log, manifest and table files store them.
namespace DBCoding {

inline uint32_t fixed32(const void* at) {
    const auto* b = static_cast<const uint8_t*>(at);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

inline uint64_t fixed64(const void* at) {
    return uint64_t(fixed32(at)) | uint64_t(fixed32(static_cast<const uint8_t*>(at) + 4)) << 32;
}

// Takes a varint off the front of in; false when in ends inside it or it
// runs past 64 bits.
inline bool varint(std::string_view& in, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift <= 63 && !in.empty(); shift += 7) {
        const auto byte = static_cast<uint8_t>(in.front());
        in.remove_prefix(1);
        value |= uint64_t(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace DBCoding
