/*
 * Chooses a snowball's damage by the kind of entity struck, then leaves the hurting, the particles
 * and the removal to the base class's shared impact.
 */
#include "world/entity/projectile/Snowball.h"

#include "Core/Math/HitResult.h"
#include "world/entity/Mob.h"

Snowball::Snowball(TileSource& region) : Throwable(region) {
    rendererId = 30;
    shootFromRotation();
}

Snowball::Snowball(Mob& thrower) : Throwable(thrower) {
    rendererId = 30;
}

void Snowball::onHit(const HitResult& hit) {
    const bool blaze = hit.type == HitResultType::ENTITY && hit.entity != nullptr &&
                       hit.entity->getEntityTypeId() == kBlazeType;
    _hitEntityOrTile(hit, kSnowballItem, blaze ? 3 : 0);
}
