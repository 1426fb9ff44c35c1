/*
 * Closes 1/steps of the remaining gap on each tick, so a gap of 9 with 3 steps left goes 3, 3, 3
 * and the last tick lands on the target.
 */
#include "world/entity/EntityInterpolator.h"

#include "Core/Math/Mth.h"
#include "world/entity/Entity.h"

#include <algorithm>

void EntityInterpolator::tick(Entity& entity) {
    if (steps < 1) {
        return;
    }
    const float n = static_cast<float>(steps);
    const Vec3& at = entity.pos;
    // Copied before setPos, because `at` refers to entity.pos and shows the new height afterwards.
    const float y0 = at.y;
    entity.setPos(at.x + (x - at.x) / n, at.y + (y - at.y) / n, at.z + (z - at.z) / n);
    if (addsFall) {
        entity.fallDistance += std::max(y0 - entity.pos.y, 0.0f);
    }

    float yaw = entity.yRot;
    float pitch = entity.xRot;
    if (entity.riding != nullptr && entity.riding->riderRotationRelative) {
        const Vec2 vehicle = entity.riding->getRotation();
        yaw += vehicle.y;
        pitch += vehicle.x;
    }
    const float dYaw = Mth::wrapDegrees(yRot - yaw);
    entity.setRot(yaw + dYaw / n, pitch + (xRot - pitch) / n);
    --steps;
}
