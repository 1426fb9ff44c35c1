#pragma once

#include "Core/Resources/TextureUVSet.h"

#include <array>
#include <cstdint>
#include <memory>

class TextureAtlas;
class TextureManager;

// An animated picture of the terrain atlas (water, lava, fire, portals): the
// rectangle it animates, how its frame fills it, and a 16 x 16 RGBA frame
// that tick recomputes. The texture manager ticks every one each game tick
// and copies the frames into "terrain-atlas.tga".
//
// Frame thread only.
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
    // Binds "terrain-atlas.tga" on unit 0.
    virtual void bindTexture(TextureManager& textures);

    // 0 fire, 1 still water, 2 flowing water, 3 still lava, 4 flowing lava;
    // null for any other type.
    static std::unique_ptr<TickingTexture> create(int32_t type, const TextureAtlas& atlas);

    // The process-wide xorshift128 draw the water and lava animations share.
    static uint32_t nextShared();
    // Back to the generator's published start state (tests).
    static void resetShared();
};
