#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

// One 8-bit RGBA colour.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Rgba&) const = default;
};

// 0xRRGGBB, opaque.
constexpr Rgba rgb(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), 255};
}
constexpr Rgba rgba(uint32_t hex, uint8_t alpha) {
    Rgba c = rgb(hex);
    c.a = alpha;
    return c;
}
constexpr Rgba kClear{0, 0, 0, 0};

// Channels scaled by f (alpha kept), clamped.
Rgba shade(Rgba c, float f);
// t = 0 gives a, t = 1 gives b; alpha mixed too.
Rgba mix(Rgba a, Rgba b, float t);
// The same colour with another alpha.
Rgba withAlpha(Rgba c, uint8_t alpha);
// Perceived brightness 0..1.
float luminance(Rgba c);
// A grey of the colour's brightness, scaled by f.
Rgba grey(Rgba c, float f = 1.0f);

// A rectangle of whole pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// An RGBA image, row by row from the top, 4 bytes per pixel. Drawing outside
// the image is clipped.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = kClear);

    int width() const { return w; }
    int height() const { return h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    const std::vector<uint8_t>& bytes() const { return px; }

    Rgba get(int x, int y) const;
    // Coordinates wrap around the edges.
    Rgba getWrapped(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend of c onto the pixel.
    void blend(int x, int y, Rgba c);

    void fill(Rgba c);
    void fillRect(Rect r, Rgba c);
    void blendRect(Rect r, Rgba c);
    // The one-pixel border of r.
    void frame(Rect r, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    // Pixels whose centre lies inside the polygon (even-odd rule).
    void fillPolygon(const std::vector<float>& xy, Rgba c);

    // Copies src with its top-left corner at (x, y); blended unless `replace`.
    void draw(const Image& src, int x, int y, bool replace = false);
    // Copies src scaled by a whole factor.
    void drawScaled(const Image& src, int x, int y, int factor, bool replace = false);
    Image crop(Rect r) const;
    Image flippedX() const;
    Image rotated90() const;

    // Draws rows of characters, one pixel each; a space or '.' leaves the
    // pixel, any other character takes its colour from the palette string
    // pairs ("aX" maps 'a' to colour X given in `colors` at the same index).
    void pattern(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
                 const std::vector<Rgba>& colors);

    // A darker outline one pixel wide around every opaque region (alpha >= 128)
    // into transparent neighbours (4-neighbourhood).
    void outline(Rgba c);
    // Lightens opaque pixels whose upper or left neighbour is transparent and
    // darkens those whose lower or right neighbour is, for a raised look.
    void bevel(float light, float dark);
    // Multiplies every pixel's colour by c (alpha kept).
    void tint(Rgba c);

private:
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;
};

} // namespace texgen
