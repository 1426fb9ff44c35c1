#pragma once

#include "texgen/Image.h"
#include "texgen/TileArt.h"

#include <cstdint>
#include <functional>

namespace texgen {

// The skin area of one model box: texture offset (u, v) and its whole sizes
// w, h, d. The area is (2d + 2w) by (d + h) texels: the top row holds the
// top face (2) and the bottom face (3), the lower row the faces 1, 4 (the
// front, facing -z), 0 and 5 (the back).
struct Box {
    int u = 0;
    int v = 0;
    int w = 0;
    int h = 0;
    int d = 0;
};

namespace face {
constexpr int kRight = 0; // +x
constexpr int kLeft = 1;  // -x
constexpr int kTop = 2;
constexpr int kBottom = 3;
constexpr int kFront = 4; // -z
constexpr int kBack = 5;  // +z
} // namespace face

// Texel rectangle of one face of the box.
Rect faceRect(const Box& b, int f);

// Paints every face of the box: paint(face, x, y, faceWidth, faceHeight),
// with (x, y) from the face's top-left as seen from outside (the bottom
// face's rows run the other way in the texture, as the model reads them).
using FacePaint = std::function<Rgba(int f, int x, int y, int fw, int fh)>;
void paintBox(Image& img, const Box& b, const FacePaint& paint);

// A material: noise of a ramp keyed by position on the box, the same
// texture on every face.
FacePaint material(uint64_t seed, const Ramp& ramp, int cell = 2, float contrast = 1.2f,
                   float jitter = 0.25f);

// Draws rows of characters onto one face (see Image::pattern), the first
// row at the face's top.
void onFace(Image& img, const Box& b, int f, int x, int y, const std::vector<std::string>& rows,
            const std::string& keys, const std::vector<Rgba>& colors);
// Fills a rectangle of one face.
void fillFace(Image& img, const Box& b, int f, Rect r, Rgba c);

} // namespace texgen
