#pragma once

#include "Core/Math/Color.h"

#include <array>
#include <cstdint>

class TextureResource;

// The 16 x 16 table of light colours the terrain samples on unit 1: row = sky
// light, column = block light. Rebuilt only when its inputs moved past their
// tolerances; the last table is also kept process-wide for getColor.
//
// Frame thread only.
class LightTexture {
public:
    struct Params {
        Color sunrise;
        int32_t dimensionId = 0;
        float gamma = 0.0f;
        float skyBrightness = 0.0f;
        bool nightVision = false;
        float nightVisionStrength = 0.0f;
        int32_t skyFlash = 0;
        const std::array<float, 16>* ramp = nullptr;

        // Within the rebuild tolerances of `other`.
        bool matches(const Params& other) const;
    };

    // Fills the target with opaque blue and uploads it; the first update
    // always rebuilds.
    explicit LightTexture(TextureResource& target);

    // Rebuilds when the parameters differ from the last ones. True: rebuilt.
    bool update(const Params& params);

    // A bilinear sample of the last table: low 16 bits block light x 16,
    // high 16 bits sky light x 16.
    static Color getColor(uint32_t packedLight);
    // The texels of the last rebuild, RGBA.
    static const std::array<uint8_t, 1024>& getTexels();

    Params params;
    TextureResource& target;
};
