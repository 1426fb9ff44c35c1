/*
 * Sets up a spider's goals and wall-climbing navigation, and settles its climbing flag, its
 * possible rider and its drops. The host works out the climbing flag after each mob tick and
 * shares it through the synchronised byte, which onLadder reads back on either side. finalizeSpawn
 * may build a skeleton, hand it to the level and seat it on the spider.
 */
#include "world/entity/monster/Spider.h"

#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LeapAtTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/monster/Skeleton.h"
#include "world/entity/monster/SpiderGoals.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <memory>
#include <utility>

namespace {

// Sky darkening from here on is night.
constexpr uint8_t kNightDarkening = 4;
constexpr uint32_t kJockeyChance = 100;

} // namespace

Spider::Spider(TileSource& region) : Monster(region) {
    rendererId = kRendererId;
    texture = "mob/spider.tga";
    setSize(1.4f, 0.9f);
    entityData.define<int8_t>(kDataFlags, 0);
    auto climber = std::make_unique<WallClimberPathNavigation>(*this);
    // Taken before the move empties climber. The navigation member owns the object, so this
    // pointer holds only while that member is not replaced.
    climberNavigation = climber.get();
    navigation = std::move(climber);
    goalSelector->addGoal(1, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(3, std::make_unique<LeapAtTargetGoal>(*this, 0.4f));
    goalSelector->addGoal(4, std::make_unique<SpiderAttackGoal>(*this));
    goalSelector->addGoal(5, std::make_unique<RandomStrollGoal>(*this, 0.8f));
    goalSelector->addGoal(6, std::make_unique<LookAtPlayerGoal>(*this, 8.0f));
    goalSelector->addGoal(6, std::make_unique<RandomLookAroundGoal>(*this));
    targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(*this, false));
    targetSelector->addGoal(2, std::make_unique<SpiderTargetGoal>(*this));
    // Within a constructor a virtual call does not reach a derived class, so a subclass with other
    // attributes has to set them itself.
    Spider::registerAttributes();
}

void Spider::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 6.0f, 16.0f);
    health.resetToDefaultValue();
    AttributeInstance& speed = getAttribute(SharedAttributes::movementSpeed);
    if (speed.getDefaultValue() != 0.3f) {
        speed.setDefaultValue(0.3f);
    }
}

void Spider::tick() {
    Mob::tick();
    if (level != nullptr && !level->isClientSide()) {
        // Runs after the mob tick, so that it uses the collision of this tick's movement. Both
        // parts are needed: a spider that merely brushes a wall with no target tile does not
        // climb.
        setClimbing(horizontalCollision && climberNavigation->hasTargetPos());
    }
}

void Spider::setClimbing(bool value) {
    int8_t flags = entityData.getByte(kDataFlags);
    // Touches bit 0 only and keeps the other seven.
    flags = static_cast<int8_t>(value ? (flags | 1) : (flags & ~1));
    entityData.set<int8_t>(kDataFlags, flags);
}

void Spider::playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) {
    Mob::playStepSound(x, y, z, tile);
    playSound("mob.spider.walk", 1.0f, 1.0f);
}

void Spider::finalizeSpawn() {
    if (region == nullptr || level == nullptr) {
        return;
    }
    // Refuses only a spider under open sky by day; one in a cave goes on to the draw at noon too.
    if (region->dimension->skyDarken < kNightDarkening && region->canSeeSky(TilePos(pos))) {
        return;
    }
    if (level->random._genRandInt32() % kJockeyChance != 0) {
        return;
    }
    std::unique_ptr<Mob> skeleton = EntityFactory::createSpawnedEntity(Skeleton::kType, *region, pos);
    if (skeleton == nullptr) {
        return;
    }
    // Set up before the level takes it: a refused entity is gone.
    skeleton->spawnedOnSurface = true;
    skeleton->finalizeSpawn();
    // The plain pointer is taken before ownership moves to the level. It may be used only when
    // addEntity returns true, since otherwise the skeleton no longer exists.
    Mob* rider = skeleton.get();
    if (level->addEntity(std::move(skeleton))) {
        rider->startRiding(*this);
    }
}

void Spider::dropDeathLoot(int32_t looting) {
    Mob::dropDeathLoot(looting);
    if (lastHurtByPlayerTime <= 0) {
        return;
    }
    // One chance in three, and looting adds a second draw that succeeds looting times out of
    // looting + 1. Looting 0 adds nothing, as a remainder by 1 is 0; looting 1 gives 1/3 + 2/3 *
    // 1/2 = 2/3 in all.
    bool eye = random._genRandInt32() % 3u == 0;
    // Keeps a looting of -1 from becoming a remainder by zero.
    if (!eye && looting + 1 != 0) {
        eye = random._genRandInt32() % static_cast<uint32_t>(looting + 1) > 0;
    }
    if (eye) {
        spawnAtLocation(kSpiderEyeId, 1);
    }
}

bool Spider::canBeAffected(const ActiveMobEffect& effect) const {
    return effect.id != MobEffect::kPoison && Mob::canBeAffected(effect);
}
