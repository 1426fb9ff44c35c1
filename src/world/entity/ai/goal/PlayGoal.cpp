/*
 * Keeps a village child running about for a fixed time. canUse looks for a playmate and remembers
 * its unique id, start marks the child as chasing and sets the timer, and tick either follows the
 * friend or picks random spots. The chasing flag is shared between villagers, and stop must clear
 * it before others can choose this child again.
 */
#include "world/entity/ai/goal/PlayGoal.h"

#include "util/Random.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/entity/npc/Villager.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

PlayGoal::PlayGoal(Villager& villager, float speed) : villager(villager), speed(speed) {
    setRequiredControlFlags(kFlagMove);
}

bool PlayGoal::canUse() {
    // A negative age means a child. It is tested first, so an adult draws no random number here.
    if (villager.getAge() >= 0 || villager.random._genRandInt32() % 400u != 0 || villager.region == nullptr) {
        return false;
    }
    friendId = -1;
    Villager* chosen = nullptr;
    float best = 0.0f;
    const EntityType type = villager.getEntityTypeId();
    for (Entity* entity :
         villager.region->getEntitiesOfType(type, villager.bb.grow(Vec3(6.0f, 3.0f, 6.0f)), &villager)) {
        auto* other = dynamic_cast<Villager*>(entity);
        if (other == nullptr || other->chasing || other->getAge() >= 0) {
            continue;
        }
        const float distance = villager.pos.distanceToSqr(other->pos);
        if (chosen == nullptr || distance <= best) {
            chosen = other;
            best = distance;
        }
    }
    if (chosen != nullptr) {
        friendId = chosen->getOrCreateUniqueID();
        return true;
    }
    Vec3 spot;
    // Only whether a spot exists matters here; tick draws its own spots later.
    return RandomTargetPos::getPos(spot, villager, 16, 3);
}

void PlayGoal::start() {
    if (_friend() != nullptr) {
        villager.chasing = true;
    }
    playTime = kPlayTime;
}

void PlayGoal::stop() {
    villager.chasing = false;
    friendId = -1;
}

void PlayGoal::tick() {
    --playTime;
    if (friendId != -1) {
        Villager* other = _friend();
        // The path is renewed only beyond 2 tiles (squared distance 4).
        if (other != nullptr && villager.pos.distanceToSqr(other->pos) > 4.0f) {
            villager.getNavigation().moveTo(*other, speed);
        }
        return;
    }
    if (villager.getNavigation().isDone()) {
        Vec3 spot;
        if (RandomTargetPos::getPos(spot, villager, 16, 3)) {
            villager.getNavigation().moveTo(spot.x, spot.y, spot.z, speed);
        }
    }
}

Villager* PlayGoal::_friend() const {
    if (friendId == -1 || villager.region == nullptr) {
        return nullptr;
    }
    // The cast also gives null when the id finds nothing.
    return dynamic_cast<Villager*>(villager.region->dimension->getEntity(friendId, false));
}
