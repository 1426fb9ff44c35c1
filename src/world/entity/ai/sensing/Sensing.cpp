/*
 * Answers from whichever set already holds the entity's id; otherwise asks the mob once and files
 * the result.
 */
#include "world/entity/ai/sensing/Sensing.h"

#include "world/entity/Mob.h"

bool Sensing::canSee(Entity& target) {
    const EntityUniqueID id = target.getOrCreateUniqueID();
    if (seen.contains(id)) {
        return true;
    }
    if (unseen.contains(id)) {
        return false;
    }
    const bool visible = mob.canSee(target);
    (visible ? seen : unseen).insert(id);
    return visible;
}
