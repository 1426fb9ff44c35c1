#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"

#include <memory>

class CompoundTag;
class Entity;
class TileSource;

// The spawning logic of a mob spawner.
//
// Stand-in until the spawners exist: it keeps the entity type to spawn
// (saved as "EntityId") and the entity shown inside it; it ticks and
// spawns nothing, so the spin stays where it is set.
class BaseMobSpawner {
public:
    BaseMobSpawner();
    virtual ~BaseMobSpawner();

    // Drops the pending spawn entry (none here) and the shown entity, and
    // spawns `type` from now on.
    void setEntityId(EntityType type);
    EntityType getEntityId() const { return entityId; }
    // The entity shown inside the spawner, made on first use at the
    // spawner's position; null while the type is 1.
    Entity* getDisplayEntity(TileSource& region);

    virtual void tick(TileSource&) {}
    virtual void load(const CompoundTag& tag);
    virtual void save(CompoundTag& tag) const;
    // Where it spawns around.
    virtual TilePos getPos() const { return {}; }

    // 1 spawns nothing.
    EntityType entityId = 1;
    // The shown entity's turn; the renderer draws it at 10 degrees a unit.
    float spin = 0.0f;
    float oSpin = 0.0f;

private:
    std::unique_ptr<Entity> displayEntity;
};
