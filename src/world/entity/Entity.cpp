#include "world/entity/Entity.h"

#include "nbt/CompoundTag.h"

Entity::~Entity() = default;

bool Entity::isAlive() const {
    return !removed;
}

void Entity::remove() {
    removed = true;
}

void Entity::setPos(const Vec3& position) {
    pos = position;
    const float half = bbWidth * 0.5f;
    const float bottom = pos.y - heightOffset;
    bb.set(pos.x - half, bottom, pos.z - half, pos.x + half, bottom + bbHeight, pos.z + half);
}

bool Entity::save(CompoundTag& tag) {
    const EntityType type = getEntityTypeId();
    if (removed || type == 1) {
        return false;
    }
    tag.putInt("id", type & 0xFF);
    addAdditionalSaveData(tag);
    return true;
}

void Entity::load(const CompoundTag& tag) {
    readAdditionalSaveData(tag);
}

void Entity::addAdditionalSaveData(CompoundTag&) {}

void Entity::readAdditionalSaveData(const CompoundTag&) {}
