#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"

#include <unordered_map>
#include <vector>

struct PaintingMotive;

// A painting: per motive one mesh of 16 by 16 cells, each with the
// picture's part on the front, the plain back and the frame edges. Frame
// thread only.
class PaintingRenderer : public EntityRenderer, public AppPlatformListener {
public:
    static constexpr size_t kBuckets = 8;

    PaintingRenderer();

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    // Empties the mesh table.
    void onAppSuspended() override;

    // One 16 by 16 cell: its corners in texels around the centre and its
    // front's texture rectangle (u0 at x1, u1 at x0; v0 at y1, v1 at y0).
    struct Cell {
        float x0, x1, y0, y1;
        float u0, u1, v0, v1;
    };
    // Column by column, bottom row first.
    static std::vector<Cell> cells(const PaintingMotive& motive);
    // Six faces for every cell of the motive.
    static zge::Mesh buildMesh(const PaintingMotive& motive);

    std::unordered_map<const PaintingMotive*, zge::Mesh> meshes;
};
