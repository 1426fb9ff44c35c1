#pragma once

#include "Core/Debug/MemoryTracker.h"
#include "Renderer/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class Tessellator;
struct TextureData;

// Turns a rectangle of an RGBA image into a slab one unit per texel: every
// opaque texel (alpha 10 or more) gets a front and a back face, and each end
// of an opaque run along a row or a column gets a side face. Faces take the
// texel's colour. Item icons in the hand and the cloud layer are built with
// it. Works on the tessellator it is given (not owned).
class TextureTessellator : public MemoryTracker {
public:
    explicit TextureTessellator(Tessellator& tessellator);

    // Builds the slab of the inclusive texel rectangle x0..x1, y0..y1 (which
    // wraps around the image's edges) into the tessellator as one open batch.
    void tessellate(const TextureData& image, int x0, int y0, int x1, int y1, bool front, bool back);
    // The batch as a mesh with its own buffers.
    zge::Mesh end();

    std::pair<int32_t, int32_t> getStats() const override;

    // Not zero: a fixed shade is baked into the colours and no normals are
    // written.
    glm::vec3 lightDirection{0.0f};

private:
    void _shade(const glm::vec3& normal, const uint8_t* texel);

    std::vector<bool> flippedQuads;
    Tessellator& tessellator;
};
