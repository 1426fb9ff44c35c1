/*
 * Turns sky, gamma and night vision settings into 256 RGBA texels, and samples that table on the
 * CPU. An update first compares the new settings with those of the last rebuild; if they moved
 * enough, it computes the texels, stores them for the static readers and uploads them to the
 * target. The stored table is shared by all instances, so the last rebuild wins, and it reads as
 * black until the first one.
 */
#include "client/renderer/texture/LightTexture.h"

#include "client/renderer/texture/TextureResource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::array<uint8_t, 1024>& _published() {
    static std::array<uint8_t, 1024> texels{};
    return texels;
}

} // namespace

// The three sunrise differences are summed, so 0.004 in each channel (0.012) already counts as a
// change. The strength matters only while night vision is on, and the ramp is compared by address,
// not by content.
bool LightTexture::Params::matches(const Params& other) const {
    return std::fabs(sunrise.r - other.sunrise.r) + std::fabs(sunrise.g - other.sunrise.g) +
                   std::fabs(sunrise.b - other.sunrise.b) <
               0.01f &&
           std::fabs(skyBrightness - other.skyBrightness) < 0.01f && dimensionId == other.dimensionId &&
           gamma == other.gamma && nightVision == other.nightVision &&
           (!nightVision || nightVisionStrength == other.nightVisionStrength) && skyFlash == other.skyFlash &&
           ramp == other.ramp;
}

LightTexture::LightTexture(TextureResource& target) : target(target) {
    params.dimensionId = 2;
    target.image.width = 16;
    target.image.height = 16;
    target.image.format = TextureFormat::RGBA;
    target.image.pixels.assign(1024, 0);
    for (size_t i = 0; i < 256; ++i) {
        target.image.pixels[i * 4 + 2] = 255;
        target.image.pixels[i * 4 + 3] = 255;
    }
    target.uploadWithMips();
}

bool LightTexture::update(const Params& next) {
    // The settings kept are those of the last rebuild, not of the last call, so slow drift adds up
    // until it passes the tolerance. They start with a null ramp, so the first call that brings a
    // ramp cannot match.
    if (next.matches(params) || next.ramp == nullptr) {
        return false;
    }
    std::array<uint8_t, 1024> texels{};
    const std::array<float, 16>& ramp = *next.ramp;
    for (int i = 0; i < 256; ++i) {
        const float S = ramp[static_cast<size_t>(i / 16)];
        const float L = ramp[static_cast<size_t>(i % 16)] * 1.6f;
        const float k = next.sunrise.a * 0.3f;
        const float base = (1.0f - k) * S * (next.skyBrightness * 0.95f + 0.05f);
        float skyR = S * next.sunrise.r * k + base;
        float skyG = S * next.sunrise.g * k + base;
        float skyB = S * next.sunrise.b * k + base;
        if (next.skyFlash > 0) {
            skyR = skyG = skyB = S;
        }
        const float h = next.skyBrightness * 0.65f + 0.35f;
        float c[3];
        // Blue is not scaled by h, so as skyBrightness falls to 0 (h = 0.35) the sky light turns
        // bluish. Other dimensions ignore the sky rows and add a fixed tint to the block light.
        if (next.dimensionId == 0) {
            c[0] = (h * skyR + L) * 0.96f + 0.03f;
            c[1] = (h * skyG + (L * 0.6f * 0.6f + 0.24f + 0.4f) * L) * 0.96f + 0.03f;
            c[2] = (skyB + (L * L * 0.6f + 0.4f) * L) * 0.96f + 0.03f;
        } else {
            c[0] = L * 0.75f + 0.22f;
            c[1] = (L * 0.6f * 0.6f + 0.24f + 0.4f) * L * 0.75f + 0.28f;
            c[2] = (L * L * 0.6f + 0.4f) * L * 0.75f + 0.25f;
        }
        if (next.nightVision) {
            // The smallest reciprocal belongs to the brightest channel, so full strength lifts
            // that one to 1 and keeps the hue: 0.2, 0.4, 0.5 become 0.4, 0.8, 1.
            const float m = std::min({1.0f / c[0], 1.0f / c[1], 1.0f / c[2]});
            for (float& channel : c) {
                channel =
                    channel * m * next.nightVisionStrength + channel * (1.0f - next.nightVisionStrength);
            }
        }
        for (int j = 0; j < 3; ++j) {
            // The cap must come before the fourth power, which is even: an uncapped 2 would come
            // out as 0. For v = 0.5, gamma 0 stores 130 and gamma 1 stores 237.
            float v = std::min(c[j], 1.0f);
            const float inverse = 1.0f - v;
            v = ((1.0f - inverse * inverse * inverse * inverse) * next.gamma + v * (1.0f - next.gamma)) *
                    0.96f +
                0.03f;
            v = std::clamp(v, 0.0f, 1.0f);
            texels[static_cast<size_t>(i * 4 + j)] = static_cast<uint8_t>(static_cast<int32_t>(v * 255.0f));
        }
        texels[static_cast<size_t>(i * 4 + 3)] = 255;
    }
    params = next;
    _published() = texels;
    target.image.pixels.assign(texels.begin(), texels.end());
    // After a release only the image is refreshed; the next upload of the target sends it.
    if (target.isCreated()) {
        target.upload();
    }
    return true;
}

const std::array<uint8_t, 1024>& LightTexture::getTexels() {
    return _published();
}

Color LightTexture::getColor(uint32_t packedLight) {
    const auto level = [](uint32_t half) {
        float v = static_cast<float>(half) / 256.0f * 16.0f - 0.5f;
        if (v < 0.0f) {
            v = 0.0f;
        }
        if (v >= 15.0f) {
            v = 14.0f;
        }
        return v;
    };
    // A half of 240 gives 14.5, an even mix of columns 14 and 15; halves up to 8 give column 0
    // alone.
    const float b = level(packedLight & 0xFFFFu);
    const float s = level(packedLight >> 16);
    // Past 14 the sample would read a 17th texel: it stays at the last pair.
    const int b0 = std::min(static_cast<int>(std::floor(b)), 14);
    const int s0 = std::min(static_cast<int>(std::floor(s)), 14);
    const float fb = b - static_cast<float>(b0);
    const float fs = s - static_cast<float>(s0);
    const std::array<uint8_t, 1024>& t = _published();
    const auto at = [&t](int row, int column, int channel) {
        return static_cast<float>(t[static_cast<size_t>((row * 16 + column) * 4 + channel)]);
    };
    float rgb[3];
    for (int c = 0; c < 3; ++c) {
        rgb[c] = ((at(s0, b0 + 1, c) * fb + at(s0, b0, c) * (1.0f - fb)) * (1.0f - fs) +
                  (at(s0 + 1, b0 + 1, c) * fb + at(s0 + 1, b0, c) * (1.0f - fb)) * fs) /
                 255.0f;
    }
    return Color(rgb[0], rgb[1], rgb[2], 1.0f);
}
