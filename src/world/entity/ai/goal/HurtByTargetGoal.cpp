/*
 * Makes the mob target its last attacker once the inherited _canAttack accepts it, and can pass
 * that target on to others of the same type. canUse only tests; start reads the attacker again and
 * sets the targets.
 */
#include "world/entity/ai/goal/HurtByTargetGoal.h"

#include "world/entity/PathfinderMob.h"
#include "world/level/TileSource.h"

#include <vector>

namespace {

constexpr float kAlertRange = 12.0f;

} // namespace

HurtByTargetGoal::HurtByTargetGoal(PathfinderMob& mob, bool alertSameType)
    : TargetGoal(mob, 16.0f, false), alertSameType(alertSameType) {
    setRequiredControlFlags(kFlagMove);
}

bool HurtByTargetGoal::canUse() {
    return _canAttack(mob.getLastHurtByMob());
}

void HurtByTargetGoal::alertOther(Mob& ally, Mob* attacker) {
    ally.setTarget(attacker);
}

void HurtByTargetGoal::start() {
    Mob* attacker = mob.getLastHurtByMob();
    mob.setTarget(attacker);
    if (!alertSameType || mob.region == nullptr) {
        return;
    }
    const AABB box = mob.bb.grow(Vec3(kAlertRange, kAlertRange, kAlertRange));
    // A copy: the region reuses its answer for the next query.
    const std::vector<Entity*> near = mob.region->getEntitiesOfType(mob.getEntityTypeId(), box, &mob);
    for (Entity* entity : near) {
        auto* ally = dynamic_cast<Mob*>(entity);
        // An ally that is already fighting keeps its target, and isValidTarget is asked for each
        // ally because the attacker may suit one and not another.
        if (ally != nullptr && ally->getTarget() == nullptr && isValidTarget(*ally, attacker, true, false)) {
            alertOther(*ally, attacker);
        }
    }
}
