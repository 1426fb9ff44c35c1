#pragma once

#include "Core/Math/Color.h"
#include "Core/Platform/AppPlatformListener.h"
#include "client/renderer/entity/EntityRenderer.h"

#include <cstdint>

struct TextureUVSet;

// An experience orb: a camera-facing quad of its icon, pulsing between
// green and yellow. Frame thread only.
class ExperienceOrbRenderer : public EntityRenderer, public AppPlatformListener {
public:
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    // Icon 0 to 10 of the 4 by 3 sheet.
    static TextureUVSet iconRect(int32_t icon);
    // The overlay at animation time t ((ticks + partial tick) / 2).
    static Color orbColor(float t);

    float orbSize = 0.3f;
};
