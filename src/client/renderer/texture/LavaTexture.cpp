/*
 * Each step blurs the previous 16 x 16 grid along sine-bent offsets, feeds in heat, swaps the
 * grids and colours the pixels from the result. Heat and its velocity carry over from step to
 * step. Both tick methods run the same step and differ only in the row shift they pass.
 */
#include "client/renderer/texture/LavaTexture.h"

#include "Core/Math/SineTable.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

TextureUVSet _lavaUVs() {
    return Tile::flowingLava != nullptr ? Tile::flowingLava->getTexture(0) : TextureUVSet{};
}

int32_t _wrap(int32_t value) {
    return ((value % 16) + 16) % 16;
}

} // namespace

LavaTexture::LavaTexture() : TickingTexture(_lavaUVs(), 1) {}

void LavaTexture::_step(int32_t shift) {
    const SineTable& sine = SineTable::instance();
    constexpr float kTurn = 6.2831855f / 16.0f;
    for (int32_t i = 0; i < 16; ++i) {
        for (int32_t x = 0; x < 16; ++x) {
            const float si = sine.sin(static_cast<float>(i) * kTurn);
            const float sx = sine.sin(static_cast<float>(x) * kTurn);
            // 1.2 times the sine truncates to -1, 0 or 1: columns 3 to 5 read one row further
            // down, columns 11 to 13 one row further up, the others straight.
            const int32_t rowShift = static_cast<int32_t>(sx * 1.2f);
            const int32_t columnShift = static_cast<int32_t>(si * 1.2f);
            float sum = 0.0f;
            for (int32_t a = -1; a <= 1; ++a) {
                for (int32_t b = -1; b <= 1; ++b) {
                    sum += current[_wrap(i + a + rowShift) * 16 + _wrap(x + b + columnShift)];
                }
            }
            const int32_t k = i * 16 + x;
            const int32_t i1 = (i + 1) & 15;
            const int32_t x1 = (x + 1) & 15;
            next[k] = (heat[k] + heat[i * 16 + x1] + heat[i1 * 16 + x] + heat[i1 * 16 + x1]) * 0.25f * 0.8f +
                      sum * 0.1f;
            heat[k] = std::max(heat[k] + heatVelocity[k] * 0.01f, 0.0f);
            heatVelocity[k] -= 0.06f;
            // About one cell in 200 flares per step. From 1.5 the velocity needs 25 steps to fall
            // to 0, which lifts the heat by about 0.2.
            if (nextShared() < 21474837u) {
                heatVelocity[k] = 1.5f;
            }
        }
    }
    std::swap(current, next);
    for (int32_t k = 0; k < 256; ++k) {
        // The mask wraps negative rows: with shift 1, row 0 shows row 15.
        const float v = std::clamp(current[(k - shift * 16) & 255] * 2.0f, 0.0f, 1.0f);
        const float v2 = v * v;
        uint8_t* texel = pixels.data() + k * 4;
        texel[0] = static_cast<uint8_t>(static_cast<int32_t>(v * 100.0f + 155.0f));
        texel[1] = static_cast<uint8_t>(static_cast<int32_t>(v2 * 255.0f));
        texel[2] = static_cast<uint8_t>(static_cast<int32_t>(v2 * v2 * 128.0f));
        texel[3] = 255;
    }
}

void LavaTexture::tick() {
    _step(0);
}

void LavaSideTexture::tick() {
    ++tickCount;
    _step(tickCount / 3);
}
