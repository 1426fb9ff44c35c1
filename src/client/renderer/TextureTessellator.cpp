/*
 * Turns a rectangle of image texels into a slab one unit thick, with image x along x and image y
 * along z. Opaque texels get front and back quads, then two sweeps add side quads wherever opacity
 * changes along a row or column. Quads go to the tessellator as four vertices each, with one flag
 * per quad kept in the same order. The flags become indices at the end, and end() then takes the
 * mesh.
 */
#include "client/renderer/TextureTessellator.h"

#include "Core/Resources/TextureData.h"
#include "client/renderer/Tessellator.h"

#include <algorithm>

namespace {

constexpr uint8_t kTransparent[4] = {0, 0, 0, 0};

// The texel at (x, y) with both coordinates wrapped into the image, or
// transparent black for an image without RGBA texels.
const uint8_t* _texel(const TextureData& image, int x, int y) {
    // 64-bit sizes keep the byte count w * h * 4 from overflowing an int.
    const int64_t w = image.width;
    const int64_t h = image.height;
    if (w <= 0 || h <= 0 || image.format != TextureFormat::RGBA ||
        image.pixels.size() < static_cast<size_t>(w * h * 4)) {
        return kTransparent;
    }
    // The remainder keeps the sign of x, hence the added width: in a 16-wide image, x = -1 gives
    // -1, then 15.
    const int64_t xx = (x % w + w) % w;
    const int64_t yy = (y % h + h) % h;
    return image.pixels.data() + static_cast<size_t>((yy * w + xx) * 4);
}

bool _opaque(const uint8_t* texel) {
    return texel[3] >= 10;
}

} // namespace

TextureTessellator::TextureTessellator(Tessellator& target)
    : MemoryTracker("TextureTessellator"), tessellator(target) {}

// Must run before the quad's vertices, which take the current colour and normal. A non-zero light
// direction bakes the shade into the colour and sends no normal; its actual direction is not used.
// The factor is 1 for +y (clamped from 1.3), 0.75 for -y, 0.925 for either x side and 1 for either
// z side.
void TextureTessellator::_shade(const glm::vec3& n, const uint8_t* texel) {
    float r = texel[0] / 255.0f;
    float g = texel[1] / 255.0f;
    float b = texel[2] / 255.0f;
    const float a = texel[3] / 255.0f;
    if (lightDirection != glm::vec3(0.0f)) {
        const float s = std::clamp(
            (n.y + 1.0f) * 0.5f * 0.55f - 0.1f * n.x * n.x + 0.1f * n.z * n.z + 0.45f + 0.3f, 0.0f, 1.0f);
        r *= s;
        g *= s;
        b *= s;
    } else {
        tessellator.normal(n.x, n.y, n.z);
    }
    tessellator.color(r, g, b, a);
}

void TextureTessellator::tessellate(const TextureData& image, int x0, int y0, int x1, int y1, bool front,
                                    bool back) {
    flippedQuads.clear();
    tessellator.begin(zge::PrimitiveMode::TriangleList);
    // x1 and y1 are inclusive, so the ends lie one past them. An empty rectangle leaves the batch
    // begun without vertices, and end() then returns an empty mesh.
    const int xe = x1 + 1;
    const int ye = y1 + 1;
    if (xe <= x0 || ye <= y0) {
        return;
    }
    // Texture coordinates run from 0 to 1 over the rectangle, not the whole image: 16 texels
    // across give steps of 0.0625.
    const float du = 1.0f / static_cast<float>(xe - x0);
    const float dv = 1.0f / static_cast<float>(ye - y0);
    const auto vertex = [&](float x, float y, float z, float u, float v) {
        tessellator.tex(u, v);
        tessellator.vertex(x, y, z);
    };

    for (int x = x0; x < xe; ++x) {
        for (int y = y0; y < ye; ++y) {
            const uint8_t* texel = _texel(image, x, y);
            if (!_opaque(texel)) {
                continue;
            }
            const auto X = static_cast<float>(x - x0);
            const auto Z = static_cast<float>(y - y0);
            const float u0 = X * du;
            const float u1 = u0 + du;
            const float v0 = Z * dv;
            const float v1 = v0 + dv;
            if (front) {
                _shade({0.0f, -1.0f, 0.0f}, texel);
                vertex(X + 1, 0, Z, u1, v0);
                vertex(X + 1, 0, Z + 1, u1, v1);
                vertex(X, 0, Z + 1, u0, v1);
                vertex(X, 0, Z, u0, v0);
                flippedQuads.push_back(false);
            }
            if (back) {
                _shade({0.0f, 1.0f, 0.0f}, texel);
                // Listed in the opposite rotation to the front quad, so both face outwards with
                // the same unflipped indices.
                vertex(X, 1, Z, u0, v0);
                vertex(X, 1, Z + 1, u0, v1);
                vertex(X + 1, 1, Z + 1, u1, v1);
                vertex(X + 1, 1, Z, u1, v0);
                flippedQuads.push_back(false);
            }
        }
    }

    // Both ends of every run along x.
    for (int y = y0; y < ye; ++y) {
        const auto Z = static_cast<float>(y - y0);
        const float v0 = Z * dv;
        const float v1 = std::clamp(v0 + dv, 0.0f, 1.0f);
        bool previous = false;
        const uint8_t* previousTexel = kTransparent;
        float X = 0.0f;
        // Goes one step past the last texel, which counts as transparent, so a run touching the
        // edge is closed. Opaque texels 2 to 4 give a quad at X = 2 facing -x and one at X = 5
        // facing +x.
        for (int x = x0; x <= xe; ++x) {
            const float u0 = static_cast<float>(x - x0) * du;
            const float u1 = std::clamp(u0 + du, 0.0f, 1.0f);
            const uint8_t* texel = x == xe ? kTransparent : _texel(image, x, y);
            const bool current = x != xe && _opaque(texel);
            if (current != previous) {
                if (current) {
                    _shade({-1.0f, 0.0f, 0.0f}, texel);
                } else {
                    // The run ended one texel back, so the colour comes from its last opaque
                    // texel.
                    _shade({1.0f, 0.0f, 0.0f}, previousTexel);
                }
                vertex(X, 0, Z, u0, v0);
                vertex(X, 0, Z + 1, u0, v1);
                vertex(X, 1, Z + 1, u1, v1);
                vertex(X, 1, Z, u1, v0);
                // Both ends list their vertices in the same order; flipping the closing quad
                // reverses its winding so that it faces the other way.
                flippedQuads.push_back(!current);
            }
            X += 1.0f;
            previous = current;
            previousTexel = texel;
        }
    }

    // Both ends of every run along z.
    for (int x = x0; x < xe; ++x) {
        const auto X = static_cast<float>(x - x0);
        const float u0 = X * du;
        const float u1 = std::clamp(u0 + du, 0.0f, 1.0f);
        bool previous = false;
        const uint8_t* previousTexel = kTransparent;
        float Z = 0.0f;
        // Works like the sweep along x, with the extra step closing runs at the last row.
        for (int y = y0; y <= ye; ++y) {
            const float v0 = static_cast<float>(y - y0) * dv;
            const float v1 = std::clamp(v0 + dv, 0.0f, 1.0f);
            const uint8_t* texel = y == ye ? kTransparent : _texel(image, x, y);
            const bool current = y != ye && _opaque(texel);
            if (current != previous) {
                if (current) {
                    _shade({0.0f, 0.0f, -1.0f}, texel);
                } else {
                    _shade({0.0f, 0.0f, 1.0f}, previousTexel);
                }
                vertex(X, 1, Z, u0, v1);
                vertex(X + 1, 1, Z, u1, v1);
                vertex(X + 1, 0, Z, u1, v0);
                vertex(X, 0, Z, u0, v0);
                flippedQuads.push_back(!current);
            }
            Z += 1.0f;
            previous = current;
            previousTexel = texel;
        }
    }

    // Indices start only now because they follow the vertices in the tessellator's array.
    tessellator.beginIndices(static_cast<int>(flippedQuads.size() * 6));
    for (size_t i = 0; i < flippedQuads.size(); ++i) {
        // Quad i starts at vertex 4 * i, so each flag pushed above must match exactly four
        // vertices.
        tessellator.quad(static_cast<uint32_t>(4 * i), flippedQuads[i]);
    }
}

// Call after tessellate; the mesh gets its own buffers and the tessellator is free for another
// batch.
zge::Mesh TextureTessellator::end() {
    return tessellator.end(false);
}

std::pair<int32_t, int32_t> TextureTessellator::getStats() const {
    // Covers the flag storage alone; the tessellator reports its vertex bytes itself.
    return {static_cast<int32_t>(flippedQuads.capacity()), 1};
}
