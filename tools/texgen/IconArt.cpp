/*
 * Paints item icons on an Image: flat shapes come from thick lines or character rows, and
 * finishIcon then shades and outlines them.
 */
#include "texgen/IconArt.h"

#include <algorithm>
#include <cmath>

namespace texgen {

Tones tonesOf(uint32_t mid) {
    const Rgba m = rgb(mid);
    return {shade(m, 0.62f), m, mix(m, rgb(0xffffff), 0.42f)};
}

void thickLine(Image& img, float x0, float y0, float x1, float y1, float r, Rgba c) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    // The lower bound avoids a division by zero when both ends coincide; the line is then a disc.
    const float len2 = std::max(1e-6f, dx * dx + dy * dy);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
            const float qx = x0 + t * dx - px;
            const float qy = y0 + t * dy - py;
            if (qx * qx + qy * qy <= r * r) {
                img.set(x, y, c);
            }
        }
    }
}

void thickPath(Image& img, const std::vector<float>& xy, float r, Rgba c) {
    // Advances by one point, so segments share their ends. Fewer than two points draw nothing.
    for (size_t i = 0; i + 3 < xy.size(); i += 2) {
        thickLine(img, xy[i], xy[i + 1], xy[i + 2], xy[i + 3], r, c);
    }
}

// Bevel goes first: it finds edges by their transparent neighbours, which the outline fills.
void finishIcon(Image& img, Rgba outline) {
    img.bevel(1.18f, 0.8f);
    img.outline(outline);
}

Image iconArt(const std::vector<std::string>& rows, const std::string& keys,
              const std::vector<Rgba>& colors) {
    Image img(16, 16);
    img.pattern(0, 0, rows, keys, colors);
    return img;
}

} // namespace texgen
