/*
 * Steers the creeper's swell direction. start halts the path and fixes the target, and tick sets 1
 * or -1 by distance and sight.
 */
#include "world/entity/ai/goal/SwellGoal.h"

#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/sensing/Sensing.h"
#include "world/entity/monster/Creeper.h"

SwellGoal::SwellGoal(Creeper& creeper) : creeper(creeper) {
    setRequiredControlFlags(kFlagMove);
}

bool SwellGoal::canUse() {
    // A fuse already burning passes without the 3-tile test, so the wider 7-tile limit in tick
    // decides from then on.
    if (creeper.entityData.getByte(Creeper::kDataSwellDir) > 0) {
        return true;
    }
    Mob* wanted = creeper.getTarget();
    return wanted != nullptr && creeper.pos.distanceToSqr(wanted->pos) < 9.0f;
}

void SwellGoal::start() {
    creeper.getNavigation().stop();
    target.set(creeper.getTarget());
}

void SwellGoal::stop() {
    target.set(nullptr);
}

void SwellGoal::tick() {
    Mob* kept = target.lock();
    if (kept == nullptr) {
        creeper.setSwellDir(-1);
        return;
    }
    const bool close = creeper.pos.distanceToSqr(kept->pos) <= 49.0f;
    creeper.setSwellDir(close && creeper.getSensing().canSee(*kept) ? 1 : -1);
}
