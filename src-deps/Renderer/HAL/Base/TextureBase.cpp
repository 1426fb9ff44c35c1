/*
 * Switches a texture's description to mip maps and gives the byte size of a pixel; neither touches
 * pixel data.
 */
#include "Renderer/HAL/Base/TextureBase.h"

#include "Renderer/Assert.h"

#include <string>

void zge::TextureBase::convertToMipmapedTexture() {
    if (description.mipCount == kMipmappedLevels) {
        return;
    }
    // Checked before either field changes, so a refused description keeps its old level count and
    // filtering together.
    if (description.filtering != static_cast<uint8_t>(TextureFiltering::Point)) {
        ZGE_ASSERT(false,
                   "Unsupported filtering level for mip maps, please add the correct filtering case: " +
                       std::to_string(description.filtering));
        return;
    }
    description.mipCount = kMipmappedLevels;
    description.filtering = static_cast<uint8_t>(TextureFiltering::PointMipLinear);
}

uint32_t zge::TextureHelper::textureFormatToByteStride(uint32_t format) {
    ZGE_ASSERT(format == kTextureFormatR8G8B8A8Unorm, "Unknown textureFormat: " + std::to_string(format));
    return 4;
}
