#include "world/entity/EntityFactory.h"

#include "nbt/CompoundTag.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <unordered_map>
#include <utility>

namespace {

std::unordered_map<int32_t, EntityFactory::Maker>& _makers() {
    static std::unordered_map<int32_t, EntityFactory::Maker> makers;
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

void EntityFactory::registerType(int32_t saveId, Maker maker) {
    _makers()[saveId] = std::move(maker);
}

void EntityFactory::clearTypes() {
    _makers().clear();
}
