#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zge {

// One attribute of a vertex, in the order the vertex lays them out.
enum class VertexField : uint8_t {
    POSITION = 0,   // three float32
    COLOR = 1,      // four unsigned normalised bytes, red first
    NORMAL = 2,     // four normalised bytes (signed from feature level 10_0)
    TEXCOORD_0 = 3, // two normalised 16-bit values (unsigned from 10_0)
    TEXCOORD_1 = 4,
};

inline constexpr int kVertexFieldCount = 5;

// Bytes each field takes in a vertex, by field value.
inline constexpr std::array<uint8_t, kVertexFieldCount> kVertexFieldSizes = {12, 4, 4, 4, 4};

// The attribute names the shaders declare, by field value.
inline constexpr std::array<std::string_view, kVertexFieldCount> kVertexFieldNames = {
    "POSITION", "COLOR", "NORMAL", "TEXCOORD_0", "TEXCOORD_1"};

} // namespace zge
