/*
 * Turns a box's size and texture offset into textured quads and feeds them to a tessellator. The
 * constructor computes everything once: the corners first, then each face as copies of four
 * corners with their own texture coordinates. PolygonQuad::render derives the normal from the
 * stored positions and scales them only on output, so the box itself stays in unscaled units.
 */
#include "client/renderer/model/ModelBox.h"

#include "client/renderer/Tessellator.h"

#include <algorithm>
#include <utility>

namespace {

Vec3 _position(const ModelVertex& v) {
    return Vec3(v.x, v.y, v.z);
}

} // namespace

Vec3 PolygonQuad::normal() const {
    const Vec3 q0 = _position(vertices[0]);
    return (q0 - _position(vertices[1])).cross(q0 - _position(vertices[3])).normalized();
}

void PolygonQuad::render(Tessellator& tessellator, float scale) const {
    const Vec3 n = normal();
    tessellator.normal(n.x, n.y, n.z);
    for (const ModelVertex& v : vertices) {
        tessellator.tex(v.u, v.v);
        tessellator.vertex(v.x * scale, v.y * scale, v.z * scale);
    }
}

ModelBox::ModelBox(float x, float y, float z, int w, int h, int d, float inflate, bool mirror, int texOffsX,
                   int texOffsY, int textureWidth, int textureHeight) {
    float x0 = x - inflate;
    float x1 = x + static_cast<float>(w) + inflate;
    const float y0 = y - inflate;
    const float y1 = y + static_cast<float>(h) + inflate;
    const float z0 = z - inflate;
    const float z1 = z + static_cast<float>(d) + inflate;
    // Swapping x flips the winding of each face; the reversal at the end of the face loop turns it
    // back, so the normals still point outward.
    if (mirror) {
        std::swap(x0, x1);
    }
    corners = {{{x0, y0, z0},
                {x1, y0, z0},
                {x1, y1, z0},
                {x0, y1, z0},
                {x0, y0, z1},
                {x1, y0, z1},
                {x1, y1, z1},
                {x0, y1, z1}}};

    // Corner indices and texel rectangles (ua, va, ub, vb) per face.
    const int u = texOffsX;
    const int v = texOffsY;
    struct Layout {
        std::array<int, 4> corner;
        int ua, va, ub, vb;
    };
    // For an 8 by 8 by 8 box at offset (0, 0), face 4 covers texels 8 to 16 both ways, which is u
    // 0.125 to 0.25 on a texture 64 wide. Inflation does not enter here, so an inflated box shows
    // the same texels.
    const std::array<Layout, 6> layout = {{
        {{5, 1, 2, 6}, u + d + w, v + d, u + d + w + d, v + d + h},
        {{0, 4, 7, 3}, u, v + d, u + d, v + d + h},
        {{5, 4, 0, 1}, u + d, v, u + d + w, v + d},
        {{2, 3, 7, 6}, u + d + w, v + d, u + d + w + w, v},
        {{1, 0, 3, 2}, u + d, v + d, u + d + w, v + d + h},
        {{4, 5, 6, 7}, u + d + w + d, v + d, u + d + w + d + w, v + d + h},
    }};
    const auto width = static_cast<float>(textureWidth);
    const auto height = static_cast<float>(textureHeight);
    for (size_t f = 0; f < layout.size(); ++f) {
        const Layout& l = layout[f];
        const std::array<std::pair<int, int>, 4> uv = {
            {{l.ub, l.va}, {l.ua, l.va}, {l.ua, l.vb}, {l.ub, l.vb}}};
        for (size_t i = 0; i < 4; ++i) {
            // A copy, because three faces share each corner with different texture coordinates.
            ModelVertex vertex = corners[static_cast<size_t>(l.corner[i])];
            vertex.u = static_cast<float>(uv[i].first) / width;
            vertex.v = static_cast<float>(uv[i].second) / height;
            faces[f].vertices[i] = vertex;
        }
        if (mirror) {
            std::reverse(faces[f].vertices.begin(), faces[f].vertices.end());
        }
    }
}
