#pragma once

#include "Core/Math/Vec3.h"

#include <array>

class Tessellator;

// One corner of a box face: position and skin coordinate.
struct ModelVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
};

// One face of a box: four vertices.
struct PolygonQuad {
    std::array<ModelVertex, 4> vertices;

    // (q0 - q1) x (q0 - q3) normalised; zero when its length is below 1e-4.
    Vec3 normal() const;

    // The face's normal (the zero vector for a degenerate face), then its
    // four vertices scaled, into an open batch of the tessellator.
    void render(Tessellator& tessellator, float scale) const;
};

// The geometry of one axis-aligned box of a model part: eight corners and
// six faces whose texture coordinates follow the skin layout of a box of
// (w, h, d) texels at the texture offset: faces 2 and 3 (top and bottom)
// d high in the upper row, faces 1, 4, 0 and 5 (the sides) h high below.
// A mirrored box exchanges its x corners and reverses each face's vertex
// order; its texture rectangles stay those of the unmirrored box.
class ModelBox {
public:
    ModelBox(float x, float y, float z, int w, int h, int d, float inflate, bool mirror, int texOffsX,
             int texOffsY, int textureWidth, int textureHeight);

    std::array<ModelVertex, 8> corners;
    std::array<PolygonQuad, 6> faces;
};
