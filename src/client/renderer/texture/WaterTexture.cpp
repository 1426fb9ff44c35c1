/*
 * Runs each water frame as a small heat simulation on a wrapping 16 x 16 grid. A tick blends
 * current and heat into next, lets _stepHeat move the heat on, swaps the grids and colours the
 * texels from the new current. Both classes draw from the one shared generator, so the order in
 * which they tick changes their pictures.
 */
#include "client/renderer/texture/WaterTexture.h"

#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

TextureUVSet _sideUVs() {
    return Tile::flowingWater != nullptr ? Tile::flowingWater->getTexture(3) : TextureUVSet{};
}

} // namespace

void WaterTexture::_stepHeat(float fall, uint32_t threshold) {
    for (int k = 0; k < 256; ++k) {
        heat[k] = std::max(heat[k] + heatVelocity[k] * 0.05f, 0.0f);
        heatVelocity[k] -= fall;
        // One draw per cell whatever the outcome: 214748365 of 2^32 is a chance of about 1 in 20,
        // 858993459 about 1 in 5.
        if (nextShared() < threshold) {
            heatVelocity[k] = 0.5f;
        }
    }
}

void WaterTexture::_color(float value, uint8_t* texel) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float v2 = v * v;
    texel[0] = static_cast<uint8_t>(static_cast<int32_t>(v2 * 32.0f + 112.0f));
    texel[1] = static_cast<uint8_t>(static_cast<int32_t>(v2 * 64.0f + 130.0f));
    texel[2] = 255;
    texel[3] = 255;
}

void WaterTexture::tick() {
    for (int i = 0; i < 16; ++i) {
        for (int x = 0; x < 16; ++x) {
            const float sum =
                current[i * 16 + ((x + 15) & 15)] + current[i * 16 + x] + current[i * 16 + ((x + 1) & 15)];
            // The three weights add up to about 0.91, so a spot without heat fades.
            next[i * 16 + x] = heat[i * 16 + x] * 0.8f + sum * 0.3030303f;
        }
    }
    _stepHeat(0.1f, 214748365u);
    std::swap(current, next);
    for (int k = 0; k < 256; ++k) {
        _color(current[k], pixels.data() + k * 4);
    }
}

WaterSideTexture::WaterSideTexture() : WaterTexture(_sideUVs(), 2) {}

void WaterSideTexture::tick() {
    for (int r = 0; r < 16; ++r) {
        for (int x = 0; x < 16; ++x) {
            const float sum =
                current[((r + 14) & 15) * 16 + x] + current[((r + 15) & 15) * 16 + x] + current[r * 16 + x];
            next[r * 16 + x] = heat[r * 16 + x] * 0.8f + sum * 0.3125f;
        }
    }
    _stepHeat(0.3f, 858993459u);
    const int32_t c = tickCount;
    tickCount = c + 1;
    std::swap(current, next);
    for (int k = 0; k < 256; ++k) {
        // Texel row j shows grid row j - (c + 1), wrapped by the mask: on the first tick (c = 0)
        // row 0 shows row 15.
        _color(current[(k - 16 * (c + 1)) & 255], pixels.data() + k * 4);
    }
}
