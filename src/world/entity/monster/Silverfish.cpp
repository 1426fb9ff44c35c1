/*
 * Sets up a small melee monster whose goals do most of its work. The constructor hands every goal
 * to the selectors but keeps a plain pointer to the wake-up goal, through which hurt starts the
 * countdown that goal holds. Attributes are set last, on top of those the Monster constructor
 * registered.
 */
#include "world/entity/monster/Silverfish.h"

#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/SilverfishMergeWithStoneGoal.h"
#include "world/entity/ai/goal/SilverfishWakeUpFriendsGoal.h"

#include <memory>

Silverfish::Silverfish(TileSource& region) : Monster(region) {
    rendererId = kRendererId;
    texture = "mob/silverfish.png";
    setSize(0.3f, 0.7f);
    auto friends = std::make_unique<SilverfishWakeUpFriendsGoal>(*this);
    // The pointer is taken before the move below, which leaves friends empty. The goal list owns
    // the goal, so friendsGoal is valid only while the list keeps it.
    friendsGoal = friends.get();
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(3, std::move(friends));
    goalSelector->addGoal(4, std::make_unique<MeleeAttackGoal>(*this, 1.0f, true));
    goalSelector->addGoal(5, std::make_unique<SilverfishMergeWithStoneGoal>(*this));
    targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(*this, true));
    targetSelector->addGoal(
        2, std::make_unique<NearestAttackableTargetGoal>(*this, kEntityTypePlayer, 16.0f, 10, true));
    Silverfish::registerAttributes();
}

void Silverfish::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    // The range caps health at 8, and the reset then fills it to that maximum.
    health.setRange(0.0f, 8.0f, 8.0f);
    health.resetToMaxValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.25f);
    getAttribute(SharedAttributes::attackDamage).setDefaultValue(1.0f);
}

bool Silverfish::hurt(const EntityDamageSource& source, int32_t damage) {
    if (!Monster::hurt(source, damage)) {
        return false;
    }
    // Only a landed hit from an entity counts, so other damage wakes nothing. A running timer is
    // left alone; otherwise steady hits would keep pushing the wake-up back.
    if (source.isEntitySource() && friendsGoal != nullptr && friendsGoal->wakeUpTimer == 0) {
        friendsGoal->wakeUpTimer = kWakeUpDelay;
    }
    return true;
}
