#pragma once

#include "Core/Math/Mth.h"

#include <cstdint>

// A colour map over climate: four corner colours blended by temperature and
// downfall. GrassColor and FoliageColor are its two instances. A plain value.
struct ClimateColorMap {
    struct Corner {
        uint8_t red;
        uint8_t green;
        uint8_t blue;
    };

    Corner c0;
    Corner c1;
    Corner c2;
    Corner c3;

    // 0xRRGGBB for temperature t and downfall d (both 0..1): a = (1 - t) *
    // 255 and b = (1 - t * d) * 255, truncated and clamped to 0..255, pick
    // the blend weights a / 256 and b / 256 between the corners.
    int32_t get(float temperature, float downfall) const {
        const int32_t a = Mth::clamp(Mth::truncToInt((1.0f - temperature) * 255.0f), 0, 255);
        const int32_t b = Mth::clamp(Mth::truncToInt((1.0f - temperature * downfall) * 255.0f), 0, 255);
        const float w = static_cast<float>(a) / 256.0f;
        const float v = static_cast<float>(b) / 256.0f;
        const int32_t red = _channel(c0.red, c1.red, c2.red, c3.red, w, v);
        const int32_t green = _channel(c0.green, c1.green, c2.green, c3.green, w, v);
        const int32_t blue = _channel(c0.blue, c1.blue, c2.blue, c3.blue, w, v);
        return (red << 16 | green << 8 | blue) & 0xFFFFFF;
    }

    static int32_t _channel(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, float w, float v) {
        const float top = _unit(b0) * (1.0f - w) + _unit(b1) * w;
        const float bottom = _unit(b2) * (1.0f - w) + _unit(b3) * w;
        const float colour = top * (1.0f - v) + bottom * v;
        return Mth::truncToInt(colour * 255.0f) & 0xFF;
    }
    static float _unit(uint8_t byte) { return static_cast<float>(byte) / 255.0f; }
};
