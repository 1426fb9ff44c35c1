#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/model/BoatModel.h"

#include <memory>
#include <string>

class Material;

// A boat: its model in the texture of its wood, jittered, pitched and
// wobbling when hurt; in the blend pass a depth-only box that keeps the
// water surface out of the hull. Frame thread only.
class BoatRenderer : public EntityRenderer, public AppPlatformListener {
public:
    BoatRenderer();

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    void renderWaterHole(Entity& entity, const Vec3& position, const Vec2& rotation,
                         float partialTicks) override;
    void onAppSuspended() override { waterHoleMesh.reset(); }

    // The texture of wood type 0 to 5; oak for any other value a peer
    // sends.
    static const std::string& woodTexture(int32_t wood);
    // The mask is left out under a tile of this material.
    static bool suppressesWaterHole(const Material& above);

    std::unique_ptr<BoatModel> model;
    MaterialPtr waterHoleMaterial;
    zge::Mesh waterHoleMesh;
};
