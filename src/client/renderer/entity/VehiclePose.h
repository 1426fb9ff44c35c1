#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>
#include <string>

class Entity;

// What the renderers of boats, minecarts and the other small entities
// share: the per-vehicle jitter, the hurt wobble and binding a texture of
// the dispatcher's texture manager. Frame thread only.
class VehiclePose {
public:
    // The small offset of a vehicle with this unique id, so that vehicles
    // in one place do not flicker into each other.
    static Vec3 jitter(int64_t uniqueId);
    // The entity's id, taken from its level's counter first when unset.
    static int64_t takeUniqueId(Entity& entity);
    // Degrees about x of a vehicle hurt `hurtTime` ticks ago with `damage`
    // toward `direction`, at partial tick a; 0 once the hurt time is over.
    static float hurtWobble(int32_t hurtTime, float damage, int32_t direction, float a);
    // Binds the named texture on the unit; false without a texture
    // manager.
    static bool bindTexture(const std::string& name, uint32_t unit);
};
