#pragma once

#include <cstdint>

// One rectangle of a texture atlas. The corners are in texture coordinates
// (0..1) and already pulled inward by the atlas; texel coordinates are a
// corner times texelWidth or texelHeight. A default set is the empty texture:
// all coordinates 0, running index -1, atlas 0.
struct TextureUVSet {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // Size of the whole atlas image in texels, as its metadata gives it.
    float texelWidth = 0.0f;
    float texelHeight = 0.0f;
    // Running number of the rectangle within its atlas, in file order.
    int32_t index = -1;
    // 0 terrain, 1 items.
    int32_t atlasIndex = 0;

    constexpr bool operator==(const TextureUVSet&) const = default;
};
