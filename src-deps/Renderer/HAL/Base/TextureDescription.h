#pragma once

#include "Renderer/HAL/Enums/TextureEnums.h"

#include <cstdint>

namespace zge {

struct TextureDescription {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t textureFormat = kTextureFormatR8G8B8A8Unorm;
    uint32_t sampleCount = 1;
    uint32_t mipCount = 1; // 5 for mip-mapped textures
    uint8_t textureWrapping = static_cast<uint8_t>(TextureWrapping::Clamp);
    uint8_t filtering = static_cast<uint8_t>(TextureFiltering::Point);
    // A texture the CPU reads and writes (the GL back end keeps it in memory)
    // instead of one the shaders sample.
    bool cpuAccess = false;

    bool operator==(const TextureDescription&) const = default;
};

} // namespace zge
