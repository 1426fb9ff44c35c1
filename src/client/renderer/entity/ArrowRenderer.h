#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"

// An arrow: a tail cross-piece and two crossed lengthwise quads, turned
// along its flight and wobbling while it shakes in a tile. Frame thread
// only.
class ArrowRenderer : public EntityRenderer, public AppPlatformListener {
public:
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    void onAppSuspended() override { mesh.reset(); }

    // The three quads, built through the shared tessellator.
    static zge::Mesh buildMesh();

    zge::Mesh mesh;
};
