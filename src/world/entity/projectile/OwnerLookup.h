#pragma once

#include "world/entity/Entity.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

// The live entity of a unique id as a projectile credits it: the projectile's
// own dimension first, then the level's others; null for -1 or none.
inline Entity* findOwnerEntity(const Entity& projectile, EntityUniqueID id) {
    if (id == -1) {
        return nullptr;
    }
    if (projectile.region != nullptr) {
        if (Entity* found = projectile.region->dimension->getEntity(id, false)) {
            return found;
        }
    }
    return projectile.level->getEntity(id, false);
}
