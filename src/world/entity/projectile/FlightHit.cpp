/*
 * Finds the entity that a projectile's step strikes first. The broad search gathers entities
 * around the box swept by the motion, then each candidate is tested against the segment itself,
 * which the caller may have cut short at a tile.
 */
#include "world/entity/projectile/FlightHit.h"

#include "Core/Math/AABB.h"
#include "Core/Math/HitResult.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

#include <vector>

Entity* findFlightHit(Entity& projectile, const Vec3& from, const Vec3& to, bool ownerGrace,
                      const std::function<bool(Entity&)>& isOwner) {
    // A copy: the owner test and the hit that follows may ask the region
    // for entities again.
    const std::vector<Entity*> candidates =
        projectile.region->getEntities(&projectile, projectile.bb.expand(projectile.motion).grow(1.0f));
    Entity* best = nullptr;
    float bestDistance = 0.0f;
    for (Entity* candidate : candidates) {
        if (!candidate->isPickable()) {
            continue;
        }
        if (isOwner(*candidate) && ownerGrace) {
            continue;
        }
        // The extra 0.3 on each side makes small projectiles easier to land: a flight passing 0.2
        // beside the bare box still counts.
        const HitResult crossing = candidate->bb.grow(0.3f).clip(from, to);
        if (!crossing.isHit()) {
            continue;
        }
        const float distance = from.distanceTo(crossing.pos);
        if (distance < bestDistance || bestDistance == 0.0f) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
