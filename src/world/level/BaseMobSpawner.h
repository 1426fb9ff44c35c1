#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"

class CompoundTag;
class TileSource;

// The spawning logic of a mob spawner.
//
// Stand-in until the spawners exist: it keeps the entity type to spawn
// (saved as "EntityId"), ticks and spawns nothing.
class BaseMobSpawner {
public:
    virtual ~BaseMobSpawner() = default;

    // Drops the pending spawn entry (none here) and spawns `type` from now on.
    void setEntityId(EntityType type) { entityId = type; }
    EntityType getEntityId() const { return entityId; }

    virtual void tick(TileSource&) {}
    virtual void load(const CompoundTag& tag);
    virtual void save(CompoundTag& tag) const;
    // Where it spawns around.
    virtual TilePos getPos() const { return {}; }

    // 1 spawns nothing.
    EntityType entityId = 1;
};
