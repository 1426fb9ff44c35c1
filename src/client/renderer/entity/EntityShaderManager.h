#pragma once

#include "Core/Math/Vec2.h"

struct TextureUVSet;

// Sets the entity shader constants ("EntityConstants") before a draw.
//
// Stand-in until entity rendering exists: the glint animation that the
// GUI's item drawing sets up.
//
// Frame thread only.
class EntityShaderManager {
public:
    virtual ~EntityShaderManager() = default;

    // No overlay, white light, the glint colour as change colour, UV_ANIM
    // (1, 1), UV_OFFSET (-(t x 0.0008) / scale.x, (t x 0.0005) / scale.x)
    // with t the clock in whole milliseconds, UV_ROTATION -20 and 80 degrees
    // in radians, GLINT_UV_SCALE the scale; then the buffer is uploaded.
    static void setupGlintUVAnimation(const Vec2& scale);
    // With the scale (1 / |u1 - u0|, 1 / |v1 - v0|) of the icon.
    static void setupGlintUVAnimation(const TextureUVSet& icon);
};
