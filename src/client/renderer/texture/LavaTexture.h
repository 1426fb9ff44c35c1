#pragma once

#include "client/renderer/texture/TickingTexture.h"

#include <array>

// Still lava: a wobbling blur of heat that flares up at random cells.
class LavaTexture : public TickingTexture {
public:
    // The rectangle of the lava tile's texture.
    LavaTexture();
    LavaTexture(const TextureUVSet& uvs, int32_t replicate) : TickingTexture(uvs, replicate) {}

    void tick() override;

    std::array<float, 256> current{};
    std::array<float, 256> next{};
    std::array<float, 256> heat{};
    std::array<float, 256> heatVelocity{};

protected:
    // Cells, then the swap; the frame drawn from current shifted by `shift`
    // rows.
    void _step(int32_t shift);
};

// Flowing lava: as still lava, scrolling down one row every three ticks;
// tiled two by two over the atlas item "flowing_lava".
class LavaSideTexture : public LavaTexture {
public:
    explicit LavaSideTexture(const TextureUVSet& uvs) : LavaTexture(uvs, 2) {}

    void tick() override;

    int32_t tickCount = 0;
};
