#pragma once

#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class Entity;
class TileSource;

// One weighted entry a spawner may pick its next mob from: a type and the
// properties saved with it.
struct SpawnData {
    SpawnData() = default;
    SpawnData(int32_t weight, EntityType type) : weight(weight), type(type) {}
    // "Weight", "Type" and a copy of "Properties" (empty when absent).
    explicit SpawnData(const CompoundTag& tag);
    SpawnData(const SpawnData& other);
    SpawnData& operator=(const SpawnData& other);
    virtual ~SpawnData() = default;

    // "Properties", "Type", "Weight".
    std::unique_ptr<CompoundTag> save() const;

    int32_t weight = 0;
    EntityType type = kEntityTypeNone;
    CompoundTag properties;
};

// The logic of a mob spawner: while a player is near it spins a display
// mob, smokes and flames, counts its delay down and then tries to place
// spawnCount mobs of its type within spawnRange, unless maxNearbyEntities of
// them are close already. Its owner ticks it, passes its save data through
// it and tells it where it is.
//
// Every draw comes from the level's generator. Clients count down and spin
// too; only the host spawns. Used by the thread that ticks its level.
class BaseMobSpawner {
public:
    static constexpr int32_t kEventSpawned = 2004;
    // The tile event announcing a new delay.
    static constexpr int32_t kTileEventDelay = 1;

    BaseMobSpawner();
    virtual ~BaseMobSpawner();
    BaseMobSpawner(const BaseMobSpawner&) = delete;
    BaseMobSpawner& operator=(const BaseMobSpawner&) = delete;

    // Spin, particles, countdown and the spawning attempt (see the .cpp).
    virtual void tick(TileSource& region);
    // The keys save writes. A delay below -1 reads as -1 (pick a new one).
    virtual void load(const CompoundTag& tag);
    // "EntityId" and the shorts, then "SpawnData" and "SpawnPotentials"
    // when there is a pending entry or a potential.
    virtual void save(CompoundTag& tag) const;
    // Where it spawns around.
    virtual TilePos getPos() const = 0;

    // The pending entry's type when there is one, else entityId.
    EntityType getEntityId() const { return nextSpawnData != nullptr ? nextSpawnData->type : entityId; }
    // Drops the display mob and spawns `type` from now on (a pending entry
    // still overrides it).
    void setEntityId(EntityType type);
    // The mob shown inside the spawner, made on first use at the spawner's
    // position; null while entityId is 1.
    Entity* getDisplayEntity(TileSource& region);
    // A new delay within the bounds, a pick among the potentials, and tile
    // event 1 at the spawner.
    void delay(TileSource& region);

    // Ticks until the next attempt; -1 asks for a new delay.
    int32_t spawnDelay = 20;
    // The display mob's turn in whole degrees; the renderer draws it at 10
    // degrees a unit.
    float spin = 0.0f;
    float oSpin = 0.0f;
    // 1 spawns nothing.
    EntityType entityId = kEntityTypeNone;
    std::vector<SpawnData> spawnPotentials;
    // When present its type overrides entityId.
    std::unique_ptr<SpawnData> nextSpawnData;
    int32_t minSpawnDelay = 200;
    int32_t maxSpawnDelay = 200;
    int32_t spawnCount = 4;
    int32_t maxNearbyEntities = 6;
    int32_t requiredPlayerRange = 16;
    int32_t spawnRange = 4;

private:
    std::unique_ptr<Entity> displayEntity;
};
