/*
 * Courts a partner villager and spawns a child if the two are close together when the countdown
 * ends. Each villager runs its own goal: canUse puts the chosen partner's id in matingPartnerId,
 * where the partner's goal can see it and answer. The courtship goes on while the village has
 * room, the villager's age is 0 and the partner stays willing; stop clears the village and the id.
 */
#include "world/entity/ai/goal/MakeLoveGoal.h"

#include "util/Random.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/village/Villages.h"
#include "world/entity/npc/Villager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <utility>

namespace {

constexpr float kBreedDistanceSqr = 2.25f;

} // namespace

MakeLoveGoal::MakeLoveGoal(Villager& villager) : villager(villager) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool MakeLoveGoal::villageNeedsMoreVillagers() const {
    const std::shared_ptr<Village> home = village.lock();
    if (home == nullptr) {
        return false;
    }
    // A noBreedTick of 0 stands for none set; otherwise breeding waits until 3600 ticks have
    // passed since it.
    if (home->noBreedTick != 0 && home->currentTick - home->noBreedTick < kNoBreedTime) {
        return false;
    }
    // The cast drops the fraction: 10 doors give 3.5, so 3, and there is room only while the
    // population is 2 or less.
    return home->population < static_cast<int32_t>(static_cast<double>(home->doors.size()) * 0.35);
}

bool MakeLoveGoal::canUse() {
    if (villager.isBaby() || villager.random._genRandInt32() % 500u != 0 || villager.region == nullptr) {
        return false;
    }
    const TilePos at(villager.pos);
    village = villager.level->villages->getClosestVillage(at.x, at.y, at.z, 0);
    if (village.expired() || !villageNeedsMoreVillagers()) {
        return false;
    }
    const EntityUniqueID self = villager.getOrCreateUniqueID();
    Villager* chosen = nullptr;
    float best = 0.0f;
    for (Entity* entity : villager.region->getEntitiesOfType(
             Villager::kType, villager.bb.grow(Vec3(8.0f, 3.0f, 8.0f)), &villager)) {
        auto* other = static_cast<Villager*>(entity);
        // A villager that has already picked this one is taken at once, before distance, age or
        // willingness is looked at, so that the two pair up.
        if (other->matingPartnerId == self) {
            chosen = other;
            break;
        }
        if (other->matingPartnerId != -1 || other->getAge() != 0 || !other->willing) {
            continue;
        }
        const float distance = villager.pos.distanceToSqr(other->pos);
        if (chosen == nullptr || distance <= best) {
            chosen = other;
            best = distance;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    villager.matingPartnerId = chosen->getOrCreateUniqueID();
    return true;
}

bool MakeLoveGoal::canContinueToUse() {
    if (loveMakingTime < 0 || !villageNeedsMoreVillagers() || villager.getAge() != 0 ||
        villager.matingPartnerId == -1) {
        return false;
    }
    const Villager* partner = _partner();
    return partner != nullptr && partner->willing;
}

void MakeLoveGoal::stop() {
    village.reset();
    villager.matingPartnerId = -1;
}

void MakeLoveGoal::tick() {
    --loveMakingTime;
    Villager* partner = _partner();
    if (partner == nullptr) {
        return;
    }
    villager.getLookControl().setLookAt(*partner, 10.0f, 30.0f);
    // Only the tick that brings loveMakingTime from 1 to 0 can breed. If the two are more than 1.5
    // blocks apart then, the chance is gone: the next tick makes it -1 and canContinueToUse ends
    // the goal. The partner must also have a choice of its own, an id other than -1.
    if (villager.pos.distanceToSqr(partner->pos) > kBreedDistanceSqr) {
        villager.getNavigation().moveTo(*partner, 0.25f);
    } else if (loveMakingTime == 0 && partner->matingPartnerId != -1) {
        _breed(*partner);
    }
    if (villager.random._genRandInt32() % 35u == 0) {
        villager.level->broadcastEntityEvent(villager, kEntityEventLove);
    }
}

Villager* MakeLoveGoal::_partner() const {
    if (villager.matingPartnerId == -1 || villager.region == nullptr) {
        return nullptr;
    }
    Entity* found = villager.region->dimension->getEntity(villager.matingPartnerId, false);
    return found != nullptr && found->getEntityTypeId() == Villager::kType ? static_cast<Villager*>(found)
                                                                           : nullptr;
}

void MakeLoveGoal::_breed(Villager& partner) {
    std::unique_ptr<AgableMob> child = villager.getBreedOffspring(partner);
    // A nonzero age makes canContinueToUse end the courtship for both parents.
    partner.setAge(6000);
    villager.setAge(6000);
    child->setAge(AgableMob::kBabyAge);
    child->moveTo(villager.pos.x, villager.pos.y, villager.pos.z, 0.0f, 0.0f);
    child->finalizeSpawn();
    child->postInit();
    // The child has to be set up and its event sent before the move below, which leaves this
    // pointer empty.
    villager.level->broadcastEntityEvent(*child, kEntityEventLove);
    villager.level->addEntity(std::move(child));
}
