/*
 * Ties a mob's age to its baby flag and its box. setAge is the one place here that writes the age,
 * so growing, loading and construction all update the flag and the size with it.
 */
#include "world/entity/AgableMob.h"

#include "nbt/CompoundTag.h"
#include "world/level/Level.h"

AgableMob::AgableMob(TileSource& region) : PathfinderMob(region) {
    // Defined before setAge, which writes this flag whenever the age crosses zero.
    entityData.define<int8_t>(kDataAgeFlags, 0);
    setAge(0);
}

void AgableMob::setAge(int32_t newAge) {
    // The synched flag is touched only when the sign changes: -1 to 0 clears it, 0 to -1 sets it,
    // and -5 to -4 leaves it alone.
    if (age < 0 && newAge >= 0) {
        entityData.clearFlag(kDataAgeFlags, kFlagBaby);
    } else if (age >= 0 && newAge < 0) {
        entityData.setFlag(kDataAgeFlags, kFlagBaby);
    }
    age = newAge;
    _updateSize(isBaby());
}

bool AgableMob::isBaby() const {
    // A client goes by the synched flag, not by its own age field.
    if (level != nullptr && level->isClientSide()) {
        return entityData.getFlag(kDataAgeFlags, kFlagBaby);
    }
    return age < 0;
}

void AgableMob::_updateSize(bool baby) {
    // Until the kind gives its adult size the entity's own box stands.
    if (fullWidth <= 0.0f) {
        return;
    }
    const float scale = baby ? 0.5f : 1.0f;
    const float width = fullWidth * scale;
    const float height = fullHeight * scale;
    if (width != bbWidth || height != bbHeight) {
        const float oldWidth = bbWidth;
        bbWidth = width;
        bbHeight = height;
        move(oldWidth - width, 0.0f, oldWidth - width);
    }
}

void AgableMob::setSize(float width, float height) {
    const bool first = fullWidth <= 0.0f;
    fullWidth = width;
    fullHeight = height;
    // Only the first size reaches the box directly; a later one waits for the next _updateSize,
    // which also halves it for a baby.
    if (!first) {
        return;
    }
    Entity::setSize(width, height);
}

void AgableMob::aiStep() {
    Mob::aiStep();
    if (age < 0) {
        setAge(age + 1);
    } else if (age > 0) {
        setAge(age - 1);
    }
    if (level->isClientSide()) {
        _updateSize(isBaby());
        return;
    }
    // Through setAge, so that a baby reaching 0 here loses its flag and half
    // size as well.
    if (age < 0) {
        setAge(age + 1);
        if (age == 0) {
            onGrownUp();
        }
    } else if (age > 0) {
        setAge(age - 1);
    }
}

void AgableMob::addAdditionalSaveData(CompoundTag& tag) {
    PathfinderMob::addAdditionalSaveData(tag);
    tag.putInt("Age", age);
    tag.putInt("ForcedAge", forcedAge);
}

void AgableMob::readAdditionalSaveData(const CompoundTag& tag) {
    PathfinderMob::readAdditionalSaveData(tag);
    setAge(tag.getInt("Age"));
    forcedAge = tag.getInt("ForcedAge");
}
