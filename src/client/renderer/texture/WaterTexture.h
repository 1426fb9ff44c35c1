#pragma once

#include "client/renderer/texture/TickingTexture.h"

#include <array>

// Still water: heat spots that spread sideways and fade.
class WaterTexture : public TickingTexture {
public:
    // The rectangle of the atlas item "still_water".
    explicit WaterTexture(const TextureUVSet& uvs, int32_t replicate = 1) : TickingTexture(uvs, replicate) {}

    void tick() override;

    std::array<float, 256> current{};
    std::array<float, 256> next{};
    std::array<float, 256> heat{};
    std::array<float, 256> heatVelocity{};

protected:
    // Heat and its velocity, one cell at a time in row order.
    void _stepHeat(float fall, uint32_t threshold);
    // The texel of a cell value.
    static void _color(float value, uint8_t* texel);
};

// Flowing water: the spots run downwards and the frame scrolls down one row
// per tick; tiled two by two over the water tile's side rectangle.
class WaterSideTexture : public WaterTexture {
public:
    // The rectangle of the water tile's side.
    WaterSideTexture();

    void tick() override;

    int32_t tickCount = 0;
};
