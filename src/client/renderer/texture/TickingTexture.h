#pragma once

#include "Core/Resources/TextureUVSet.h"

#include <array>
#include <cstdint>

// Stand-in for the world renderer's animated atlas pictures (water, lava,
// fire, portals), which replace it in place: the rectangle of the terrain
// atlas a picture animates, how its frame fills it, and the current frame.
class TickingTexture {
public:
    // 1: the frame fills the rectangle (at most 16 x 16 texels); 2: the frame
    // tiled two by two over a 32 x 32 area (rectangles 16 texels high).
    int32_t replicate = 1;
    TextureUVSet uvs;
    // 16 x 16 RGBA texels, row by row.
    std::array<uint8_t, 16 * 16 * 4> pixels{};

    TickingTexture() = default;
    TickingTexture(const TextureUVSet& uvs, int32_t replicate) : replicate(replicate), uvs(uvs) {}
    virtual ~TickingTexture() = default;

    // Advances the frame; once per game tick.
    virtual void tick() {}
};
