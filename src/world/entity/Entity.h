#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"

#include <cstdint>

class CompoundTag;
class Level;
class TileSource;

// The base of everything that moves: its position and box, the chunk that
// stores it, its region and level, and the flags the level and chunks read.
// Kinds of entity derive from it and override its virtual operations.
// Used by the thread that ticks its level.
class Entity {
public:
    Entity() = default;
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual EntityType getEntityTypeId() const = 0;
    // The type equals `type`, or holds every bit of a category mask.
    bool isType(EntityType type) const { return entityTypeMatches(getEntityTypeId(), type); }
    // Not removed.
    virtual bool isAlive() const;
    // Flags the entity removed; the level destroys it later.
    virtual void remove();
    // Strict overlap of the entity's box with `box`.
    bool intersects(const AABB& box) const { return bb.intersects(box); }

    // The feet.
    const Vec3& getPos() const { return pos; }
    // Moves the entity and its box (width bbWidth, height bbHeight, its
    // bottom heightOffset below pos.y).
    void setPos(const Vec3& position);

    // False, writing nothing, for a removed entity or one of type 1;
    // otherwise the int "id" (the low byte of the type) and the entity's own
    // keys.
    bool save(CompoundTag& tag);
    void load(const CompoundTag& tag);

    EntityUniqueID uniqueId = -1;
    Vec3 pos;
    Vec3 posPrev;
    Vec3 motion;
    AABB bb;
    float bbWidth = 0.6f;
    float bbHeight = 1.8f;
    float heightOffset = 0.0f;
    // The source it lives in; null when it has none. Not owned.
    TileSource* region = nullptr;
    Level* level = nullptr;
    int32_t dimensionId = 0;
    // The chunk that stores it (written by LevelChunk::addEntity).
    ChunkPos chunkPos;
    bool removed = false;
    bool added = false;
    bool global = false;
    // Tiles may not be placed into its box.
    bool blocksBuilding = false;
    bool onGround = false;

protected:
    virtual void addAdditionalSaveData(CompoundTag& tag);
    virtual void readAdditionalSaveData(const CompoundTag& tag);
};
