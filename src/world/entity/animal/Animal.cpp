/*
 * Runs the breeding state, death rewards and position scoring shared by the farm and tamable
 * animals. Everything about love turns on inLove: feeding sets it, aiStep counts it down, a hit or
 * a nonzero age clears it, canMate reads it, and it is saved with the animal.
 */
#include "world/entity/animal/Animal.h"

#include "nbt/CompoundTag.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int32_t kFedInteraction = 1;
constexpr int32_t kHeartsOnFeeding = 7;
constexpr int32_t kHeartInterval = 16;
constexpr int32_t kFleeTicks = 60;

} // namespace

Animal::Animal(TileSource& region) : AgableMob(region) {
    persistent = true;
}

// The food is consumed only after every condition holds. An animal already in love can be fed
// again: that uses another item and restarts the count at 600 instead of adding to it.
bool Animal::interactWith(Player& player) {
    ItemInstance* carried = player.getSelectedItem();
    if (carried == nullptr || carried->isNull() || !isFood(carried) || isBaby() || getAge() != 0) {
        return false;
    }
    player.consumeItem(*carried);
    TelemetryEvents::fireMobInteracted(player, *this, kFedInteraction);
    inLove = kLoveTicks;
    attackTarget = -1;
    for (int32_t i = 0; i < kHeartsOnFeeding; ++i) {
        _spawnHeart();
    }
    return true;
}

bool Animal::isFood(const ItemInstance* item) const {
    return item != nullptr && item->getId() == kWheatId;
}

// The pointer comparison keeps an animal from mating with itself.
bool Animal::canMate(const Animal* other) const {
    return other != nullptr && other != this && other->getEntityTypeId() == getEntityTypeId() && inLove > 0 &&
           other->inLove > 0;
}

bool Animal::hurt(const EntityDamageSource& source, int32_t damage) {
    // Flight is restarted at 60 ticks here, not cleared, and the base decides afterwards whether
    // the hit counts.
    fleeTime = kFleeTicks;
    attackTarget = -1;
    inLove = 0;
    return AgableMob::hurt(source, damage);
}

void Animal::aiStep() {
    AgableMob::aiStep();
    // Checked after the base step and before the countdown, so an animal whose age is not 0 loses
    // its love without showing another heart.
    if (getAge() != 0) {
        inLove = 0;
    }
    if (inLove > 0) {
        --inLove;
        // The count is lowered before the test, so from 600 the hearts come at 592, 576 and so on
        // down to 0, which makes 38.
        if (inLove % kHeartInterval == 0) {
            _spawnHeart();
        }
    }
}

void Animal::dropAllDeathLoot(int32_t looting) {
    dropEquipment(looting);
    if (isBaby()) {
        return;
    }
    dropDeathLoot(looting);
    // The rare drop has a chance of 2.5% plus 1% per looting level, so looting 3 gives 5.5%. It
    // comes on top of the normal loot.
    if (random.nextFloat() < 0.025f + 0.01f * static_cast<float>(looting)) {
        dropRareDeathLoot();
    }
}

int32_t Animal::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0 || isBaby()) {
        return 0;
    }
    return 1 + static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
}

float Animal::rateTargetPosition(const TilePos& at) {
    if (region->getTile(at.neighbor(0, -1, 0)) == Tile::grass->id) {
        return 10.0f;
    }
    const Brightness light = region->getRawBrightness(at, true);
    // The light is capped at 15 to keep the index inside the ramp.
    return region->dimension->brightnessRamp[std::min<size_t>(light, 15)] - 0.5f;
}

Vec3 Animal::_randomParticlePos() {
    const float a = random.nextFloat();
    const float b = random.nextFloat();
    const float c = random.nextFloat();
    // The sideways spread is a full bbWidth each way, twice the half width of the body: a width of
    // 0.9 puts hearts up to 0.9 from the centre. Height runs from 0.5 above the feet to 0.5 above
    // the top.
    return {pos.x + bbWidth * (2.0f * c - 1.0f), pos.y + 0.5f + b * bbHeight,
            pos.z + bbWidth * (2.0f * a - 1.0f)};
}

void Animal::_spawnHeart() {
    const Vec3 direction = random.nextVec3() * 0.02f;
    level->addParticle(ParticleType::Heart, _randomParticlePos(), direction, 0);
}

void Animal::addAdditionalSaveData(CompoundTag& tag) {
    AgableMob::addAdditionalSaveData(tag);
    tag.putInt("InLove", inLove);
}

void Animal::readAdditionalSaveData(const CompoundTag& tag) {
    AgableMob::readAdditionalSaveData(tag);
    inLove = tag.getInt("InLove");
}
