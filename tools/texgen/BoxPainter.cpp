/*
 * Maps the six faces of a model box to rectangles of its texture and paints them through a
 * callback. paintBox, onFace and fillFace all take their positions from faceRect, so the layout is
 * defined in one place.
 */
#include "texgen/BoxPainter.h"

#include "texgen/Noise.h"

namespace texgen {

// For w = 8, h = 12, d = 4 at offset (0, 0) the front is at (4, 4), face 0 at (12, 4) and the back
// at (16, 4).
Rect faceRect(const Box& b, int f) {
    switch (f) {
    case face::kRight: return {b.u + b.d + b.w, b.v + b.d, b.d, b.h};
    case face::kLeft: return {b.u, b.v + b.d, b.d, b.h};
    case face::kTop: return {b.u + b.d, b.v, b.w, b.d};
    case face::kBottom: return {b.u + b.d + b.w, b.v, b.w, b.d};
    case face::kFront: return {b.u + b.d, b.v + b.d, b.w, b.h};
    default: return {b.u + b.d + b.w + b.d, b.v + b.d, b.w, b.h};
    }
}

void paintBox(Image& img, const Box& b, const FacePaint& paint) {
    for (int f = 0; f < 6; ++f) {
        const Rect r = faceRect(b, f);
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                const int ty = f == face::kBottom ? r.y + r.h - 1 - y : r.y + y;
                img.set(r.x + x, ty, paint(f, x, y, r.w, r.h));
            }
        }
    }
}

FacePaint material(uint64_t seed, const Ramp& ramp, int cell, float contrast, float jitter) {
    // Copies the ramp and settings, so the callback may outlive the arguments. The face number
    // enters both noise inputs, which varies the grain between faces.
    return [=](int f, int x, int y, int, int) {
        const float n = fbm(seed + static_cast<uint64_t>(f), x + 0.5f, y + 0.5f, 64, cell * 2, 2);
        const float v =
            (n - 0.5f) * contrast + 0.5f + (hash01(seed ^ 0x3Full, x + f * 17, y) - 0.5f) * jitter;
        return pick(ramp, v);
    };
}

void onFace(Image& img, const Box& b, int f, int x, int y, const std::vector<std::string>& rows,
            const std::string& keys, const std::vector<Rgba>& colors) {
    const Rect r = faceRect(b, f);
    img.pattern(r.x + x, r.y + y, rows, keys, colors);
}

void fillFace(Image& img, const Box& b, int f, Rect r, Rgba c) {
    const Rect fr = faceRect(b, f);
    img.fillRect({fr.x + r.x, fr.y + r.y, r.w, r.h}, c);
}

} // namespace texgen
