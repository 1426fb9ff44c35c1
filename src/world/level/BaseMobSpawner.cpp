#include "world/level/BaseMobSpawner.h"

#include "nbt/CompoundTag.h"

void BaseMobSpawner::load(const CompoundTag& tag) {
    entityId = tag.contains("EntityId", Tag::Int) ? tag.getInt("EntityId") : 1;
}

void BaseMobSpawner::save(CompoundTag& tag) const {
    tag.putInt("EntityId", entityId);
}
