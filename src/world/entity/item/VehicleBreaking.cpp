/*
 * Breaks a vehicle in a fixed order: riders off, smoke, removal, then the drop. The vehicle is
 * still used after remove(), for its position and to spawn the item.
 */
#include "world/entity/item/VehicleBreaking.h"

#include "Core/Math/Vec3.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

#include <cstdint>

void breakVehicle(Entity& vehicle, const ItemInstance* drop) {
    vehicle.removeAllRiders();
    Level& level = *vehicle.level;
    const Vec3& at = vehicle.pos;
    for (int32_t i = 0; i < 4; ++i) {
        // Separate statements fix the order of the draws, which C++ would leave open among call
        // arguments. The puffs spread up to 0.15 sideways and 0.1 upward.
        const float r1 = level.random.nextFloat();
        const float r2 = level.random.nextFloat();
        const float r3 = level.random.nextFloat();
        level.addParticle(ParticleType::Smoke,
                          Vec3(at.x + r3 * 0.3f - 0.15f, at.y + r2 * 0.1f, at.z + r1 * 0.3f - 0.15f), Vec3(),
                          0);
    }
    vehicle.remove();
    if (drop != nullptr) {
        vehicle.spawnAtLocation(*drop, 0.0f);
    }
}
