/*
 * Copies one stored frame per tick into the pixels and wraps after the last; without a whole
 * usable frame, tick leaves the pixels alone.
 */
#include "client/renderer/texture/PortalTexture.h"

#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cstring>

PortalTexture::PortalTexture(const TextureData& image)
    : TickingTexture(Tile::portal != nullptr ? Tile::portal->getTexture(0) : TextureUVSet{}, 1),
      image(image) {
    // Frames need 16 RGBA rows of 16 texels each.
    const bool usable = this->image.format == TextureFormat::RGBA && this->image.width == 16;
    // A row takes 64 bytes, so 2048 bytes at height 40 give 32 rows, 2 frames.
    frameCount =
        usable ? std::min(this->image.height, static_cast<int32_t>(this->image.pixels.size() / 64)) / 16 : 0;
}

void PortalTexture::tick() {
    if (frameCount <= 0) {
        return;
    }
    std::memcpy(pixels.data(), image.pixels.data() + static_cast<size_t>(frame) * 1024, 1024);
    if (++frame >= frameCount) {
        frame = 0;
    }
}
