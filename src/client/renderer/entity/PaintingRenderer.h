#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"

#include <unordered_map>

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

    // Six faces for every 16 by 16 cell of the motive.
    static zge::Mesh buildMesh(const PaintingMotive& motive);

    std::unordered_map<const PaintingMotive*, zge::Mesh> meshes;
};
