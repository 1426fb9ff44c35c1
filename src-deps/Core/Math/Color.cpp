/*
 * Turns a hue, counted in whole turns, and a saturation into a colour.
 */
#include "Core/Math/Color.h"

#include <cmath>

Color Color::fromHSB(float hue, float saturation) {
    if (saturation == 0.0f) {
        return WHITE;
    }
    // Only the fraction of the hue counts: 1.25 and -0.75 both give h6 = 1.5, so sector 1 with f =
    // 0.5, and at saturation 1 the colour (0.5, 1, 0).
    const float h6 = (hue - std::floor(hue)) * 6.0f;
    if (!(h6 >= 0.0f && h6 < 6.0f)) {
        return TRANSPARENT; // not finite, or the fraction rounded up to 1
    }
    const int sector = static_cast<int>(h6);
    const float f = h6 - std::floor(h6);
    const float p = 1.0f - saturation;
    const float q = 1.0f - f * saturation;
    const float t = 1.0f - (1.0f - f) * saturation;
    switch (sector) {
    case 0: return {1.0f, t, p, 1.0f};
    case 1: return {q, 1.0f, p, 1.0f};
    case 2: return {p, 1.0f, t, 1.0f};
    case 3: return {p, q, 1.0f, 1.0f};
    case 4: return {t, p, 1.0f, 1.0f};
    case 5: return {1.0f, p, q, 1.0f};
    default: return TRANSPARENT;
    }
}
