#include "game/SkinInfoData.h"

namespace {

constexpr int32_t kWidth = 64;

// Copies a w x h face from (sx, sy) to (dx, dy), mirrored left to right.
void _copyMirrored(std::string& pixels, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w,
                   int32_t h) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t from =
                (static_cast<size_t>(sy + y) * kWidth + static_cast<size_t>(sx + w - 1 - x)) * 4;
            const size_t to = (static_cast<size_t>(dy + y) * kWidth + static_cast<size_t>(dx + x)) * 4;
            pixels.replace(to, 4, pixels, from, 4);
        }
    }
}

// A limb's 16 x 16 block: top and bottom above four 4-wide sides (outer,
// front, inner, back). The mirrored limb swaps the outer and inner sides.
void _mirrorLimb(std::string& pixels, int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
    _copyMirrored(pixels, sx + 4, sy, dx + 4, dy, 4, 4);
    _copyMirrored(pixels, sx + 8, sy, dx + 8, dy, 4, 4);
    _copyMirrored(pixels, sx + 8, sy + 4, dx, dy + 4, 4, 12);
    _copyMirrored(pixels, sx + 4, sy + 4, dx + 4, dy + 4, 4, 12);
    _copyMirrored(pixels, sx, sy + 4, dx + 8, dy + 4, 4, 12);
    _copyMirrored(pixels, sx + 12, sy + 4, dx + 12, dy + 4, 4, 12);
}

} // namespace

void SkinInfoData::convertSkinData(std::string& bytes) {
    if (bytes.size() == kFullBytes) {
        return;
    }
    if (bytes.size() != kClassicBytes) {
        bytes.clear();
        return;
    }
    bytes.resize(kFullBytes, '\0');
    _mirrorLimb(bytes, 0, 16, 16, 48);
    _mirrorLimb(bytes, 40, 16, 32, 48);
}
