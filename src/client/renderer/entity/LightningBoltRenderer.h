#pragma once

#include "client/renderer/entity/EntityRenderer.h"

#include <array>
#include <cstdint>
#include <vector>

// A lightning bolt: a zigzag trunk and two branches from the bolt's seed,
// each in four widening translucent layers of quad tubes. Frame thread
// only.
class LightningBoltRenderer : public EntityRenderer {
public:
    // One triangle strip of ten vertices: a tube segment between two
    // heights.
    using Strip = std::array<Vec3, 10>;

    LightningBoltRenderer();

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    // Every strip of the bolt with this seed at the position, in drawing
    // order.
    static std::vector<Strip> buildStrips(int32_t seed, const Vec3& position);

    MaterialPtr lightningMaterial;
};
