/*
 * Draws shapes, character patterns and other images into an RGBA byte buffer, and does the colour
 * arithmetic for them. The shape methods write through set, which replaces a pixel, or blend,
 * which lays a colour over it; both ignore positions outside the image, so the loops need no
 * clipping. Reading outside gives a transparent pixel, which ellipse, outline and bevel rely on at
 * the borders. Fill and tint walk the bytes directly.
 */
#include "texgen/Image.h"

#include <algorithm>
#include <cmath>

namespace texgen {

namespace {

// Adding 0.5 before the cast rounds to nearest: 99.6 becomes 100. Clamping comes before the cast
// because a float outside the byte range must not be converted.
uint8_t _clampByte(float v) {
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

} // namespace

Rgba shade(Rgba c, float f) {
    return {_clampByte(c.r * f), _clampByte(c.g * f), _clampByte(c.b * f), c.a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    const float s = 1.0f - t;
    return {_clampByte(a.r * s + b.r * t), _clampByte(a.g * s + b.g * t), _clampByte(a.b * s + b.b * t),
            _clampByte(a.a * s + b.a * t)};
}

Rgba withAlpha(Rgba c, uint8_t alpha) {
    c.a = alpha;
    return c;
}

float luminance(Rgba c) {
    // The weights add up to 1, so white gives 1 and a pure grey keeps its own level.
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

Rgba grey(Rgba c, float f) {
    const uint8_t v = _clampByte(luminance(c) * 255.0f * f);
    return {v, v, v, c.a};
}

Image::Image(int width, int height, Rgba fill)
    : w(width), h(height), px(static_cast<size_t>(width * height) * 4) {
    // The parameter hides the method of the same name, hence this->.
    this->fill(fill);
}

Rgba Image::get(int x, int y) const {
    if (!inside(x, y)) {
        return kClear;
    }
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba Image::getWrapped(int x, int y) const {
    // The remainder of a negative number is negative in C++, so w is added and the remainder taken
    // again: with w = 16, x = -1 gives 15. The image must not be empty, as w and h are divisors.
    return get(((x % w) + w) % w, ((y % h) + h) % h);
}

void Image::set(int x, int y, Rgba c) {
    if (!inside(x, y)) {
        return;
    }
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0) {
        return;
    }
    if (c.a == 255) {
        set(x, y, c);
        return;
    }
    const Rgba d = get(x, y);
    const float sa = c.a / 255.0f;
    const float da = d.a / 255.0f;
    // Alpha 0 has returned above, so oa is greater than 0 and can divide below.
    const float oa = sa + da * (1.0f - sa);
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // result's alpha. With both alphas at one half, oa is 0.75, and 255 over 0 gives 255 * 0.5 /
    // 0.75 = 170.
    auto channel = [&](uint8_t s, uint8_t t) { return _clampByte((s * sa + t * da * (1.0f - sa)) / oa); };
    set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), _clampByte(oa * 255.0f)});
}

void Image::fill(Rgba c) {
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
}

// Overwrites alpha too, so kClear erases the area; blendRect would leave it unchanged.
void Image::fillRect(Rect r, Rgba c) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            set(x, y, c);
        }
    }
}

void Image::blendRect(Rect r, Rgba c) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            blend(x, y, c);
        }
    }
}

void Image::frame(Rect r, Rgba c) {
    for (int x = r.x; x < r.x + r.w; ++x) {
        set(x, r.y, c);
        set(x, r.y + r.h - 1, c);
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
        set(r.x, y, c);
        set(r.x + r.w - 1, y, c);
    }
}

// Bresenham's line with dy kept negative, so one loop serves all directions. Both ends are drawn,
// and each pixel is blended once, which matters for translucent colours. From (0, 0) to (2, 1) it
// visits (0, 0), (1, 1) and (2, 1).
void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Both tests use the error from before the step, so x and y can advance together on a
        // diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0.0f || ry <= 0.0f) {
        return;
    }
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Measures from the pixel's centre, so a circle with cx = 8 is symmetric about the
            // border between columns 7 and 8.
            const float u = (x + 0.5f - cx) / rx;
            const float v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) {
                blend(x, y, c);
            }
        }
    }
}

void Image::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    // The mask separates the shape from what is already drawn. Its edge is the set of filled
    // pixels with an empty neighbour; where the image cuts the ellipse, the border counts as empty
    // and is drawn too.
    Image mask(w, h);
    mask.fillEllipse(cx, cy, rx, ry, rgb(0xFFFFFF));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (mask.get(x, y).a == 0) {
                continue;
            }
            if (mask.get(x - 1, y).a == 0 || mask.get(x + 1, y).a == 0 || mask.get(x, y - 1).a == 0 ||
                mask.get(x, y + 1).a == 0) {
                blend(x, y, c);
            }
        }
    }
}

void Image::fillPolygon(const std::vector<float>& xy, Rgba c) {
    const size_t n = xy.size() / 2;
    if (n < 3) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px0 = x + 0.5f;
            const float py0 = y + 0.5f;
            bool in = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const float xi = xy[2 * i], yi = xy[2 * i + 1];
                const float xj = xy[2 * j], yj = xy[2 * j + 1];
                // An edge counts if exactly one end lies below the pixel's centre. This skips
                // level edges, so yj - yi is never 0, and counts a shared corner consistently.
                if ((yi > py0) != (yj > py0) && px0 < (xj - xi) * (py0 - yi) / (yj - yi) + xi) {
                    in = !in;
                }
            }
            if (in) {
                blend(x, y, c);
            }
        }
    }
}

// With replace, transparent source pixels erase what is below; without it, they leave it alone.
void Image::draw(const Image& src, int x, int y, bool replace) {
    for (int sy = 0; sy < src.h; ++sy) {
        for (int sx = 0; sx < src.w; ++sx) {
            if (replace) {
                set(x + sx, y + sy, src.get(sx, sy));
            } else {
                blend(x + sx, y + sy, src.get(sx, sy));
            }
        }
    }
}

void Image::drawScaled(const Image& src, int x, int y, int factor, bool replace) {
    // A factor of 0 or less leaves the loops empty, so the division below is not reached.
    for (int sy = 0; sy < src.h * factor; ++sy) {
        for (int sx = 0; sx < src.w * factor; ++sx) {
            const Rgba c = src.get(sx / factor, sy / factor);
            if (replace) {
                set(x + sx, y + sy, c);
            } else {
                blend(x + sx, y + sy, c);
            }
        }
    }
}

Image Image::crop(Rect r) const {
    // Parts of r beyond the image come out transparent, and the result still has the full size of
    // r.
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            out.set(x, y, get(r.x + x, r.y + y));
        }
    }
    return out;
}

Image Image::flippedX() const {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.set(w - 1 - x, y, get(x, y));
        }
    }
    return out;
}

Image Image::rotated90() const {
    // Width and height swap. The top left pixel goes to the top right, so the turn is clockwise.
    Image out(h, w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.set(h - 1 - y, x, get(x, y));
        }
    }
    return out;
}

void Image::pattern(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
                    const std::vector<Rgba>& colors) {
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t col = 0; col < rows[row].size(); ++col) {
            const char ch = rows[row][col];
            if (ch == ' ' || ch == '.') {
                continue;
            }
            const size_t k = keys.find(ch);
            // Characters without a key, or with a key but no colour, leave the pixel as it is.
            if (k == std::string::npos || k >= colors.size()) {
                continue;
            }
            blend(x + static_cast<int>(col), y + static_cast<int>(row), colors[k]);
        }
    }
}

void Image::outline(Rgba c) {
    // Tests read the copy; otherwise a fresh outline pixel would count as solid and the outline
    // would spread along the scan.
    Image before = *this;
    auto solid = [&](int x, int y) { return before.get(x, y).a >= 128; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Faint pixels with alpha 1 to 127 neither receive the outline nor cause one.
            if (before.get(x, y).a != 0) {
                continue;
            }
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
                set(x, y, c);
            }
        }
    }
}

void Image::bevel(float light, float dark) {
    Image before = *this;
    auto empty = [&](int x, int y) { return before.get(x, y).a < 128; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = before.get(x, y);
            if (c.a < 128) {
                continue;
            }
            // Light wins where a pixel has empty neighbours on both sides, as in a line one pixel
            // wide. Reading the copy keeps the result independent of scan order.
            if (empty(x - 1, y) || empty(x, y - 1)) {
                set(x, y, shade(c, light));
            } else if (empty(x + 1, y) || empty(x, y + 1)) {
                set(x, y, shade(c, dark));
            }
        }
    }
}

void Image::tint(Rgba c) {
    for (size_t i = 0; i < px.size(); i += 4) {
        // Whole-number product, rounded down: 200 * 128 / 255 gives 100. A channel of 255 in c
        // changes nothing.
        px[i] = static_cast<uint8_t>(px[i] * c.r / 255);
        px[i + 1] = static_cast<uint8_t>(px[i + 1] * c.g / 255);
        px[i + 2] = static_cast<uint8_t>(px[i + 2] * c.b / 255);
    }
}

} // namespace texgen
