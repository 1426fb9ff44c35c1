#pragma once

#include "texgen/Image.h"

#include <string>
#include <vector>

namespace texgen {

// Helpers for 16 by 16 item icons: shapes are painted in flat colours, then
// `finishIcon` adds the dark outline and the light and dark edges.

// Three tones of one material.
struct Tones {
    Rgba dark;
    Rgba mid;
    Rgba light;
};
Tones tonesOf(uint32_t mid);

// Every pixel within r of the segment.
void thickLine(Image& img, float x0, float y0, float x1, float y1, float r, Rgba c);
// A polyline of thick segments.
void thickPath(Image& img, const std::vector<float>& xy, float r, Rgba c);
// Outline around the opaque pixels, then a bevel.
void finishIcon(Image& img, Rgba outline = rgb(0x1c1814));
// Rows of characters with keys mapped to colours (see Image::pattern).
Image iconArt(const std::vector<std::string>& rows, const std::string& keys, const std::vector<Rgba>& colors);

} // namespace texgen
