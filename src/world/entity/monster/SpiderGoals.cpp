/*
 * Adds the spider's dependence on light to the stock melee and targeting goals. Both use the same
 * threshold, so a brightness of exactly 0.5 counts as light for each.
 */
#include "world/entity/monster/SpiderGoals.h"

#include "world/entity/monster/Spider.h"

namespace {

constexpr float kLight = 0.5f;

} // namespace

SpiderAttackGoal::SpiderAttackGoal(Spider& spider) : MeleeAttackGoal(spider, 1.0f, true) {}

bool SpiderAttackGoal::canContinueToUse() {
    // The draw is made only in light. Clearing the target ends the chase itself, and
    // SpiderTargetGoal finds no new one until it is dark.
    if (mob.getBrightness(1.0f) >= kLight && mob.random._genRandInt32() % 100u == 0) {
        mob.setTarget(nullptr);
        return false;
    }
    return MeleeAttackGoal::canContinueToUse();
}

float SpiderAttackGoal::getAttackReachSqr(Entity& target) {
    return 4.0f + target.bbWidth;
}

SpiderTargetGoal::SpiderTargetGoal(Spider& spider)
    : NearestAttackableTargetGoal(spider, kEntityTypeNone, 16.0f, 10, true) {}

bool SpiderTargetGoal::canUse() {
    return mob.getBrightness(1.0f) < kLight && NearestAttackableTargetGoal::canUse();
}
