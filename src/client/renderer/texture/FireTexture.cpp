/*
 * Simulates fire on a grid of heat 16 wide and 20 high and paints it into a 16 by 16 texture. Each
 * tick computes next from current, reseeds the bottom row, swaps the two buffers and then colours
 * the result.
 */
#include "client/renderer/texture/FireTexture.h"

#include "Core/Timing/Timing.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

TextureUVSet _fireUVs() {
    return Tile::fire != nullptr ? Tile::fire->getTexture(0) : TextureUVSet{};
}

} // namespace

FireTexture::FireTexture()
    : FireTexture(static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS() * 1000.0))) {}

FireTexture::FireTexture(uint32_t seed) : TickingTexture(_fireUVs(), 1), random(seed) {}

void FireTexture::tick() {
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 16; ++j) {
            // The cell below weighs 18 and six nearby cells 1 each, 24 in all. Dividing by 24 x
            // 1.05 makes heat fade as it rises: an even 1.0 becomes about 0.95. Side columns count
            // two cells fewer and cool faster.
            float s = current[((i + 1) % 20) * 16 + j] * 18.0f;
            for (int r = i; r <= i + 1; ++r) {
                for (int c = j - 1; c <= j + 1; ++c) {
                    if (c >= 0 && c < 16 && r < 20) {
                        s += current[r * 16 + c];
                    }
                }
            }
            next[i * 16 + j] = s / (24.0f * 1.05f);
        }
    }
    for (int j = 0; j < 16; ++j) {
        const uint32_t d = random._genRandInt32();
        // One random word supplies four bytes, giving heat from 0.2 to about 4.25. This replaces
        // what the loop above wrote in row 19, where the row below wraps to 0.
        next[19 * 16 + j] = static_cast<float>((d >> 8) & 255) / 256.0f *
                                (static_cast<float>(d & 255) / 256.0f) *
                                (static_cast<float>((d >> 16) & 255) / 256.0f) * 4.0f +
                            static_cast<float>(d >> 24) / 256.0f * 0.1f + 0.2f;
    }
    std::swap(current, next);
    // Only the top 16 rows are painted; the lower four just feed them.
    for (int k = 0; k < 256; ++k) {
        const float v = std::clamp(current[k] * 1.8f, 0.0f, 1.0f);
        uint8_t* texel = pixels.data() + k * 4;
        // At v = 0.5, a heat of about 0.28, the texel is (177, 63, 0) and just opaque; below that
        // it is fully transparent.
        texel[0] = static_cast<uint8_t>(static_cast<int32_t>(v * 155.0f + 100.0f));
        texel[1] = static_cast<uint8_t>(static_cast<int32_t>(v * v * 255.0f));
        texel[2] = static_cast<uint8_t>(static_cast<int32_t>(std::pow(v, 10.0f) * 255.0f));
        texel[3] = v >= 0.5f ? 255 : 0;
    }
}
