/*
 * Fills a texture with biome tints and reads tints back from it. refresh writes one row per biome
 * id from the grass and foliage colours, halving each channel so that values up to 2 fit a byte;
 * getColor doubles them again. Both work on the image of target and share its layout of four bytes
 * per texel, row by row.
 */
#include "client/renderer/texture/ColourMap.h"

#include "client/renderer/texture/TextureResource.h"
#include "world/level/FoliageColor.h"
#include "world/level/GrassColor.h"
#include "world/level/biome/Biome.h"

#include <algorithm>
#include <cmath>

namespace {

// Reads 0xRRGGBB with full alpha: 0x80FF00 gives about (0.5, 1, 0).
Color _unpack(int32_t packed) {
    return Color(static_cast<float>((packed >> 16) & 255) / 255.0f,
                 static_cast<float>((packed >> 8) & 255) / 255.0f, static_cast<float>(packed & 255) / 255.0f,
                 1.0f);
}

// Truncates: 1.0 is stored as 127 and reads back as about 0.996. The input must lie between 0 and
// 2.
uint8_t _half(float channel) {
    return static_cast<uint8_t>(static_cast<int32_t>(channel * 0.5f * 255.0f));
}

} // namespace

void ColourMap::refresh() {
    if (target == nullptr) {
        return;
    }
    TextureData& image = target->image;
    // The buffer must hold width x height x 4 bytes, as the loop below writes without further
    // checks.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return;
    }
    for (int32_t r = 0; r < image.height; ++r) {
        const Biome* biome = Biome::getBiome(r);
        if (biome == nullptr) {
            // A row without a biome keeps its earlier texels.
            continue;
        }
        const float temperature = biome->getTemperature();
        const Color grass = _unpack(GrassColor::get(temperature, biome->downfall));
        const Color foliage = _unpack(FoliageColor::get(temperature, biome->downfall));
        for (int32_t j = 0; j < image.width; ++j) {
            Color c;
            // The pattern repeats every eight columns: grass in 0, fixed greens in 1 to 4, foliage
            // in 5 to 7.
            switch (j & 7) {
            case 0: c = grass; break;
            case 1: c = Color(97.0f / 255.0f, 153.0f / 255.0f, 97.0f / 255.0f); break;
            case 2:
            case 3:
            case 4: c = Color(128.0f / 255.0f, 167.0f / 255.0f, 85.0f / 255.0f); break;
            default: c = foliage; break;
            }
            const float snow = biome->foliageSnow;
            // Only columns from 8 on turn snowy, blending towards 1.8: a channel of 0.4 with s =
            // 0.5 becomes 0.2 + 0.9 = 1.1, stored as 140.
            if (snow > 0.0f && j >= 8) {
                const float s = std::min(snow, 1.0f);
                c.r = c.r * (1.0f - s) + s * 1.8f;
                c.g = c.g * (1.0f - s) + s * 1.8f;
                c.b = c.b * (1.0f - s) + s * 1.8f;
            }
            uint8_t* texel = image.pixels.data() + (static_cast<size_t>(r) * image.width + j) * 4;
            texel[0] = _half(c.r);
            texel[1] = _half(c.g);
            texel[2] = _half(c.b);
            texel[3] = 255;
        }
    }
    if (target->isCreated()) {
        target->upload();
    }
}

Color ColourMap::getColor(const Color& in) const {
    if (target == nullptr || target->image.width <= 0 || target->image.height <= 0) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const TextureData& image = target->image;
    // The clamp matters at the top end: in.r = 1 gives column 16, which becomes 15 in an image 16
    // wide.
    const int32_t column = std::clamp(static_cast<int32_t>(std::floor(in.r * 16.0f)), 0, image.width - 1);
    const int32_t row = std::clamp(static_cast<int32_t>(std::floor(in.g * 255.0f)), 0, image.height - 1);
    const uint8_t* texel = image.pixels.data() + (static_cast<size_t>(row) * image.width + column) * 4;
    return Color(texel[0] * 2.0f / 255.0f, texel[1] * 2.0f / 255.0f, texel[2] * 2.0f / 255.0f,
                 texel[3] / 255.0f);
}
