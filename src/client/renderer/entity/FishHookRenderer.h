#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"

// A fishing hook: a small float cube and the three quads of the hook. No
// line is drawn. Frame thread only.
class FishHookRenderer : public EntityRenderer, public AppPlatformListener {
public:
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    void onAppSuspended() override { mesh.reset(); }

    static zge::Mesh buildMesh();

    zge::Mesh mesh;
};
