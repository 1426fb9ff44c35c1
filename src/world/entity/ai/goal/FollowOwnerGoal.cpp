/*
 * Paths a tamed animal to its owner and, when no path is found and the gap is large, moves it
 * there directly. canUse stores the owner's unique id; canContinueToUse and tick resolve it again
 * through _owner, so no player pointer is kept between ticks. start and stop are a pair around the
 * navigation's avoidWater flag: one saves and clears it, the other puts it back.
 */
#include "world/entity/ai/goal/FollowOwnerGoal.h"

#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <cmath>

namespace {

constexpr float kTeleportDistanceSqr = 144.0f;

} // namespace

FollowOwnerGoal::FollowOwnerGoal(TamableAnimal& animal, float speed, float startDistance, float stopDistance)
    : animal(animal), speed(speed), startDistance(startDistance), stopDistance(stopDistance) {}

bool FollowOwnerGoal::canUse() {
    if (!animal.isTame()) {
        return false;
    }
    Player* found = animal.getOwner();
    if (found == nullptr || animal.isSitting() ||
        animal.pos.distanceToSqr(found->pos) < startDistance * startDistance) {
        return false;
    }
    owner = found->getOrCreateUniqueID();
    return true;
}

// Ends when the path is finished as well as within stopDistance. canUse then asks for
// startDistance again, so a startDistance above stopDistance keeps the animal from starting and
// stopping at one boundary.
bool FollowOwnerGoal::canContinueToUse() {
    const Player* found = _owner();
    return found != nullptr && !animal.getNavigation().isDone() &&
           animal.pos.distanceToSqr(found->pos) > stopDistance * stopDistance && !animal.isSitting();
}

void FollowOwnerGoal::start() {
    timeToRecalcPath = 0;
    PathNavigation& navigation = animal.getNavigation();
    oldAvoidWater = navigation.avoidWater;
    navigation.avoidWater = false;
}

void FollowOwnerGoal::stop() {
    owner = -1;
    animal.getNavigation().stop();
    animal.getNavigation().avoidWater = oldAvoidWater;
}

void FollowOwnerGoal::tick() {
    Player* found = _owner();
    if (found == nullptr) {
        return;
    }
    animal.getLookControl().setLookAt(*found, 10.0f, static_cast<float>(animal.getMaxHeadXRot()));
    if (animal.isSitting() || animal.riding != nullptr) {
        return;
    }
    // start sets the counter to 0, so the first tick paths at once; after that every tenth call
    // that gets here does.
    if (--timeToRecalcPath > 0) {
        return;
    }
    timeToRecalcPath = 10;
    if (animal.getNavigation().moveTo(*found, speed)) {
        return;
    }
    if (animal.pos.distanceToSqr(found->pos) < kTeleportDistanceSqr) {
        return;
    }
    _teleportNear(*found);
}

// Tries the 16 border cells of a 5 by 5 square in a fixed order and takes the first with a solid
// top below and two non-solid tiles for the body. With the owner at x 10.3, ox is 8 and the
// columns run from 8 to 12. If none fits, the animal stays where it is.
void FollowOwnerGoal::_teleportNear(Player& target) {
    if (animal.region == nullptr) {
        return;
    }
    TileSource& region = *animal.region;
    // A plain cast would turn -0.5 into 0 instead of tile -1, hence floor.
    const int32_t ox = static_cast<int32_t>(std::floor(target.pos.x)) - 2;
    const int32_t oz = static_cast<int32_t>(std::floor(target.pos.z)) - 2;
    const int32_t y = static_cast<int32_t>(std::floor(target.bb.min.y));
    for (int32_t i = 0; i <= 4; ++i) {
        for (int32_t j = 0; j <= 4; ++j) {
            if (i >= 1 && i <= 3 && j >= 1 && j <= 3) {
                continue;
            }
            const int32_t x = ox + i;
            const int32_t z = oz + j;
            if (region.isTopSolidBlocking(TilePos(x, y - 1, z)) && !Tile::solid[region.getTile(x, y, z)] &&
                !Tile::solid[region.getTile(x, y + 1, z)]) {
                animal.moveTo(static_cast<float>(x) + 0.5f, static_cast<float>(y),
                              static_cast<float>(z) + 0.5f, animal.yRot, animal.xRot);
                animal.getNavigation().stop();
                return;
            }
        }
    }
}

Player* FollowOwnerGoal::_owner() const {
    if (owner == -1 || animal.region == nullptr) {
        return nullptr;
    }
    Entity* found = animal.region->dimension->getEntity(owner, false);
    return found != nullptr && found->getEntityTypeId() == Player::kType ? static_cast<Player*>(found)
                                                                         : nullptr;
}
