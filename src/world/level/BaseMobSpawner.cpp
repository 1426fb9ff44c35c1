#include "world/level/BaseMobSpawner.h"

#include "nbt/CompoundTag.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"

BaseMobSpawner::BaseMobSpawner() = default;
BaseMobSpawner::~BaseMobSpawner() = default;

void BaseMobSpawner::setEntityId(EntityType type) {
    displayEntity.reset();
    entityId = type;
}

Entity* BaseMobSpawner::getDisplayEntity(TileSource& region) {
    if (getEntityId() == 1) {
        return nullptr;
    }
    if (displayEntity == nullptr) {
        const TilePos at = getPos();
        displayEntity = EntityFactory::createSpawnedEntity(
            getEntityId(), region,
            Vec3(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)));
    }
    return displayEntity.get();
}

void BaseMobSpawner::load(const CompoundTag& tag) {
    entityId = tag.contains("EntityId", Tag::Int) ? tag.getInt("EntityId") : 1;
}

void BaseMobSpawner::save(CompoundTag& tag) const {
    tag.putInt("EntityId", entityId);
}
