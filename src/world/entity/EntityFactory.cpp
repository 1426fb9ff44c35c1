#include "world/entity/EntityFactory.h"

#include "nbt/CompoundTag.h"
#include "world/entity/Entity.h"
#include "world/entity/Mob.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <unordered_map>
#include <utility>

namespace {

std::unordered_map<int32_t, EntityFactory::Maker>& _makers() {
    static std::unordered_map<int32_t, EntityFactory::Maker> makers;
    return makers;
}

std::unordered_map<EntityType, EntityFactory::MobMaker>& _mobMakers() {
    static std::unordered_map<EntityType, EntityFactory::MobMaker> makers;
    return makers;
}

} // namespace

std::unique_ptr<Entity> EntityFactory::loadEntity(const CompoundTag& tag, TileSource& region) {
    const auto it = _makers().find(tag.getInt("id"));
    if (it == _makers().end()) {
        return nullptr;
    }
    std::unique_ptr<Entity> entity = it->second();
    if (entity == nullptr) {
        return nullptr;
    }
    entity->region = &region;
    entity->level = region.level;
    entity->dimensionId = region.dimension->id;
    entity->load(tag);
    return entity;
}

std::unique_ptr<Mob> EntityFactory::createSpawnedEntity(EntityType type, TileSource& region,
                                                        const Vec3& pos) {
    const auto it = _mobMakers().find(type);
    if (it == _mobMakers().end()) {
        return nullptr;
    }
    std::unique_ptr<Mob> mob = it->second();
    if (mob == nullptr) {
        return nullptr;
    }
    mob->region = &region;
    mob->level = region.level;
    mob->dimensionId = region.dimension->id;
    mob->moveTo(pos.x, pos.y, pos.z, region.level->random.nextFloat() * 360.0f, 0.0f);
    return mob;
}

void EntityFactory::registerMobType(EntityType type, MobMaker maker) {
    _mobMakers()[type] = std::move(maker);
}

void EntityFactory::registerType(int32_t saveId, Maker maker) {
    _makers()[saveId] = std::move(maker);
}

void EntityFactory::clearTypes() {
    _makers().clear();
    _mobMakers().clear();
}
