#pragma once

#include "Core/Resources/TextureUVSet.h"

#include <cstdint>

// A texture that the client cuts into opaque rectangles at start-up, so that
// a sprite-like tile draws exactly its visible texels. `width` 0 takes the
// texel rectangle from the UV set; the offsets are texel columns and rows
// added to the texture coordinates of every rectangle.
struct SpriteSource {
    TextureUVSet uv;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};
