/*
 * Keeps a client level's entities under their ids and ticks them. heldEntities owns what putEntity
 * stores, while the dimension's index and globalEntities hold plain pointers to the same objects,
 * so those pointers must go before the owner does. takeEntity gives the ownership back for
 * removeEntity, and tick runs the held entities ahead of Level::tick.
 */
#include "world/level/MultiPlayerLevel.h"

#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelStorage.h"

#include <vector>

MultiPlayerLevel::MultiPlayerLevel(SoundPlayer& soundPlayer, const std::string& name,
                                   const LevelSettings& settings)
    : Level(soundPlayer, nullptr, name, settings, true) {}

MultiPlayerLevel::~MultiPlayerLevel() {
    for (auto& [id, dimension] : dimensions) {
        // Erases just the entries that point at held entities. This has to precede
        // heldEntities.clear(), which destroys the objects and would leave dangling pointers in
        // the index.
        std::erase_if(dimension->entitiesById,
                      [&](const auto& entry) { return heldEntities.contains(entry.second); });
    }
    globalEntities.clear();
    heldEntities.clear();
}

bool MultiPlayerLevel::addEntity(std::unique_ptr<Entity> entity) {
    if (entity == nullptr) {
        return false;
    }
    if (entity->uniqueId == -1) {
        entity->uniqueId = getNewUniqueID();
    }
    const EntityUniqueID id = entity->uniqueId;
    putEntity(id, std::move(entity));
    return true;
}

void MultiPlayerLevel::tick() {
    // The host's entities move here only by their own ticks (their steps
    // towards the host's positions among them); before the players', so
    // that a local rider sits where its vehicle went this tick.
    for (const std::unique_ptr<Player>& player : players) {
        // The first live local player with a region picks the dimension to tick; without one, no
        // held entity ticks here.
        if (player->isLocalPlayer() && player->region != nullptr && !player->removed) {
            tickEntities(*player->region);
            break;
        }
    }
    Level::tick();
    if (adventureSettings.dayCycleActive) {
        levelData.time = (levelData.time + 1) % kTimeCycle;
    }
}

void MultiPlayerLevel::tickEntities(TileSource& source) {
    // A tick may add or remove entities: walk a copy.
    std::vector<Entity*> entities;
    entities.reserve(source.dimension->entitiesById.size());
    for (const auto& [id, entity] : source.dimension->entitiesById) {
        entities.push_back(entity);
    }
    for (Entity* entity : entities) {
        // An earlier tick in this loop may have destroyed this entity, so its address is looked up
        // before it is dereferenced; swapping the two tests would read freed memory.
        if (heldEntities.contains(entity) && !entity->removed) {
            entity->tickInRegion(source);
        }
    }
}

void MultiPlayerLevel::putEntity(EntityUniqueID id, std::unique_ptr<Entity> entity) {
    if (entity == nullptr) {
        return;
    }
    // The old entity has to leave before the index slot is written, or the slot would be
    // overwritten while it still led to the old one.
    if (Entity* old = getEntity(id, false)) {
        old->remove();
        std::unique_ptr<Entity> handle = takeEntity(*old);
        removeEntity(handle);
    }
    Dimension* dimension = getDimension(entity->getDimensionId());
    if (dimension == nullptr) {
        return;
    }
    entity->uniqueId = id;
    if (entity->isGlobal) {
        globalEntities.push_back(entity.get());
    }
    dimension->entitiesById[id] = entity.get();
    Entity* raw = entity.get();
    heldEntities.emplace(raw, std::move(entity));
}

std::unique_ptr<Entity> MultiPlayerLevel::takeEntity(Entity& entity) {
    const auto it = heldEntities.find(&entity);
    if (it == heldEntities.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the entity.
    std::unique_ptr<Entity> handle = std::move(it->second);
    heldEntities.erase(it);
    return handle;
}
