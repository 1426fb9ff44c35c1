#pragma once

#include "Renderer/HAL/Base/TextureDescription.h"

namespace zge {

// The device-independent part of a texture: what it was made as.
class TextureBase {
public:
    static constexpr uint32_t kMipmappedLevels = 5;

    const TextureDescription& getDescription() const { return description; }
    bool isCreated() const { return created; }

    // Turns the description into a mip-mapped one: 5 levels, and the point
    // filtering it must have becomes PointMipLinear. A description that is
    // mip-mapped already is left alone; another filtering raises an
    // assertion and is left alone too.
    void convertToMipmapedTexture();

protected:
    TextureDescription description;
    bool created = false;
};

// Sizes and names of the one supported pixel format.
namespace TextureHelper {
// 4 for R8G8B8A8; anything else raises "Unknown textureFormat: " and gives 4.
uint32_t textureFormatToByteStride(uint32_t format);
} // namespace TextureHelper

} // namespace zge
