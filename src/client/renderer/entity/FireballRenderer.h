#pragma once

#include "client/renderer/entity/EntityRenderer.h"

// A fireball: a camera-facing quad of the fireball image at the
// renderer's scale. Frame thread only.
class FireballRenderer : public EntityRenderer {
public:
    explicit FireballRenderer(float scale) : scale(scale) {}

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    float scale;
};
