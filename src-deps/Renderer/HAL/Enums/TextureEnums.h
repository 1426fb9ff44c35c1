#pragma once

#include <cstdint>

namespace zge {

enum class TextureWrapping : uint8_t {
    Clamp = 0,
    Repeat = 1,
};

enum class TextureFiltering : uint8_t {
    Point = 0,
    Bilinear = 1,       // linear within a level, nearest level
    PointMipLinear = 2, // nearest within a level, linear between levels
};

// The one pixel format textures are made in: 8-bit RGBA.
inline constexpr uint32_t kTextureFormatR8G8B8A8Unorm = 28;

} // namespace zge
