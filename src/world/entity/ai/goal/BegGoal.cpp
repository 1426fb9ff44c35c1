/*
 * Remembers the watched player by unique id instead of by pointer and looks it up again at each
 * use, so a player who has left gives null and the goal ends. canUse stores the id, start raises
 * the pose flag and draws the time, tick counts it down, and stop takes back the flag and the id.
 */
#include "world/entity/ai/goal/BegGoal.h"

#include "world/entity/ai/control/LookControl.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

bool BegGoal::canUse() {
    Player* nearest =
        wolf.level->getNearestPlayer(wolf.getDimensionId(), wolf.pos.x, wolf.pos.y, wolf.pos.z, lookDistance);
    // The id is stored even if the player holds nothing of interest; canUse is then false and its
    // next call overwrites it.
    player = nearest != nullptr ? nearest->getOrCreateUniqueID() : -1;
    return nearest != nullptr && _playerHoldsInteresting(*nearest);
}

bool BegGoal::canContinueToUse() {
    const Player* found = _player();
    if (found == nullptr || !found->isAlive()) {
        return false;
    }
    if (wolf.pos.distanceToSqr(found->pos) > lookDistance * lookDistance) {
        return false;
    }
    return lookTime > 0 && _playerHoldsInteresting(*found);
}

void BegGoal::start() {
    wolf.entityData.setFlag(Wolf::kDataAgeFlags, kFlagInterested);
    lookTime = 40 + static_cast<int32_t>(wolf.random._genRandInt32() % 40u);
}

void BegGoal::stop() {
    wolf.entityData.clearFlag(Wolf::kDataAgeFlags, kFlagInterested);
    player = -1;
}

void BegGoal::tick() {
    Player* found = _player();
    if (found == nullptr) {
        return;
    }
    // A mob's look point is its eye.
    wolf.getLookControl().setLookAt(*found, 10.0f, static_cast<float>(wolf.getMaxHeadXRot()));
    --lookTime;
}

bool BegGoal::_playerHoldsInteresting(const Player& holder) const {
    const ItemInstance* carried = holder.getCarriedItem();
    if (carried == nullptr) {
        return false;
    }
    // For a tame wolf a bone gets no special treatment and counts only if isFood accepts it.
    if (!wolf.isTame() && carried->getId() == kBoneId) {
        return true;
    }
    return wolf.isFood(carried);
}

Player* BegGoal::_player() const {
    if (player == -1 || wolf.region == nullptr) {
        return nullptr;
    }
    Entity* found = wolf.region->dimension->getEntity(player, false);
    // The id could belong to an entity of another kind, so the type is compared before the
    // static_cast.
    return found != nullptr && found->getEntityTypeId() == Player::kType ? static_cast<Player*>(found)
                                                                         : nullptr;
}
