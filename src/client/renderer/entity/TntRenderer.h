#pragma once

#include "client/renderer/entity/EntityRenderer.h"

#include <cstdint>

// A primed explosive: the TNT tile, swelling in its last ten ticks and
// flashing white every five. Frame thread only.
class TntRenderer : public EntityRenderer {
public:
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    // Drawn white at this fuse.
    static bool flashes(int32_t fuse) { return (fuse / 5) % 2 == 0; }
    // The swell at f = fuse - partial tick + 1: 1 until the last ten ticks.
    static float swell(float f);
};
