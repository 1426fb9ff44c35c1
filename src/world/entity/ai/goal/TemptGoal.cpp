/*
 * Finds the nearest player in range, tests the carried item against the tempting ids and steers
 * the mob after that player. canUse stores the player's unique id and the other methods look it up
 * again through _player, so no Player pointer is kept between calls. start and stop form a pair:
 * start saves the navigation's avoidWater flag and clears it, and stop puts it back.
 */
#include "world/entity/ai/goal/TemptGoal.h"

#include "util/XorShift128.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kTemptRange = 10.0f;
constexpr float kWatchDistanceSqr = 36.0f;
constexpr float kStopDistanceSqr = 6.25f;

} // namespace

TemptGoal::TemptGoal(PathfinderMob& mob, float speed, std::vector<int16_t> items, bool scaredByPlayerMovement)
    : mob(mob), speed(speed), items(std::move(items)), scaredByPlayerMovement(scaredByPlayerMovement) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool TemptGoal::canUse() {
    // The wait counts calls, not ticks: once stop has set 100, the next 100 calls return false and
    // the one after looks for a player.
    if (calmDown > 0) {
        --calmDown;
        return false;
    }
    Player* nearest =
        mob.level->getNearestPlayer(mob.getDimensionId(), mob.pos.x, mob.pos.y, mob.pos.z, kTemptRange);
    player = nearest != nullptr ? nearest->getOrCreateUniqueID() : -1;
    if (nearest == nullptr) {
        return false;
    }
    const ItemInstance* carried = nearest->getCarriedItem();
    if (carried == nullptr) {
        return false;
    }
    const int id = carried->getId();
    return std::any_of(items.begin(), items.end(), [id](int16_t item) { return item == id; });
}

bool TemptGoal::canContinueToUse() {
    if (scaredByPlayerMovement) {
        Player* tempter = _player();
        if (tempter == nullptr) {
            return false;
        }
        // From 6 blocks outward the remembered position follows the player. Closer in it stays
        // fixed, so small steps add up until they pass 0.1 blocks (0.01 squared).
        if (mob.pos.distanceToSqr(tempter->pos) >= kWatchDistanceSqr) {
            px = tempter->pos.x;
            py = tempter->pos.y;
            pz = tempter->pos.z;
        } else {
            const Vec2 rotation = tempter->getRotation();
            if (tempter->pos.distanceToSqr(Vec3(px, py, pz)) > 0.01f ||
                std::fabs(rotation.x - pRotX) > 5.0f || std::fabs(rotation.y - pRotY) > 5.0f) {
                return false;
            }
        }
        // The rotation is refreshed on each call that gets here, so a turn is measured from the
        // previous call and a slow one goes unnoticed.
        const Vec2 rotation = tempter->getRotation();
        pRotX = rotation.x;
        pRotY = rotation.y;
    }
    // This picks the nearest player anew, so the followed player can change during a run.
    return canUse();
}

void TemptGoal::start() {
    if (Player* tempter = _player()) {
        px = tempter->pos.x;
        py = tempter->pos.y;
        pz = tempter->pos.z;
    }
    running = true;
    PathNavigation& navigation = mob.getNavigation();
    oldAvoidWater = navigation.avoidWater;
    navigation.avoidWater = false;
}

void TemptGoal::stop() {
    player = -1;
    mob.getNavigation().stop();
    calmDown = kCalmDownTime;
    running = false;
    mob.getNavigation().avoidWater = oldAvoidWater;
}

void TemptGoal::tick() {
    --timeToRecalcPath;
    Player* tempter = _player();
    if (tempter == nullptr) {
        return;
    }
    mob.getLookControl().setLookAt(*tempter, 30.0f, static_cast<float>(mob.getMaxHeadXRot()));
    if (mob.pos.distanceToSqr(tempter->pos) < kStopDistanceSqr) {
        mob.getNavigation().stop();
    } else if (timeToRecalcPath <= 0) {
        mob.getNavigation().moveTo(*tempter, speed);
        // A new route is requested every 8 to 11 ticks, because a path search on each tick would
        // be costly.
        timeToRecalcPath = 8 + static_cast<int32_t>(XorShift128::shared().next() & 3u);
    }
}

Player* TemptGoal::_player() const {
    if (player == -1 || mob.region == nullptr) {
        return nullptr;
    }
    Entity* found = mob.region->dimension->getEntity(player, false);
    // The type check must come before the cast, since the id lookup returns a plain Entity.
    return found != nullptr && found->getEntityTypeId() == Player::kType ? static_cast<Player*>(found)
                                                                         : nullptr;
}
