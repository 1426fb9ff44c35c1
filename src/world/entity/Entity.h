#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityDataTable.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"

#include <cstdint>
#include <memory>
#include <vector>

class CompoundTag;
class EntityDamageSource;
class Level;
class Packet;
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
    virtual bool isInvisible() const { return false; }
    // Counted in the surface half by the natural spawner.
    virtual bool isInSurfaceSpawnGroup() const { return true; }
    // A mob (its type has the mob bit 0x100).
    bool isMob() const { return (getEntityTypeId() & kEntityTypeMob) != 0; }
    // Answers whether the damage was taken.
    virtual bool hurt(EntityDamageSource& source, int32_t damage);
    // The owner (shooter, igniter) and its type: -1 and 1 for none.
    virtual EntityUniqueID getSourceUniqueID() const { return -1; }
    virtual EntityType getSourceEntityType() const { return 1; }
    // Strict overlap of the entity's box with `box`.
    bool intersects(const AABB& box) const { return bb.intersects(box); }

    // One game tick.
    virtual void tick();
    // A tick through `source`; a client level ticks its entities this way.
    virtual void tickInRegion(TileSource& source);
    // The packet that makes the entity appear on a client; empty when it has
    // none.
    virtual std::unique_ptr<Packet> getAddPacket();
    // Sends the entity's movement when this side controls it and it moved.
    virtual void sendMotionPacketIfNeeded() {}

    // The feet.
    const Vec3& getPos() const { return pos; }
    // Moves the entity and its box (width bbWidth, height bbHeight, its
    // bottom heightOffset below pos.y).
    void setPos(const Vec3& position);
    // Places the entity, its previous position and its rotation.
    void moveTo(float x, float y, float z, float yaw, float pitch);
    const Vec3& getMotion() const { return motion; }
    // The unit look direction of the rotation interpolated by a (0..1).
    Vec3 getViewVector(float a) const;
    void lerpMotion(float x, float y, float z) { motion = Vec3(x, y, z); }
    // Aims an interpolation at position over `steps` ticks; 0 steps cancels it.
    void lerpTo(const Vec3& position, float yaw, float pitch, int32_t steps);
    int32_t getDimensionId() const { return dimensionId; }

    // Riding: `riding` is the vehicle, `riders` who rides this entity; none
    // owns the other.
    void startRiding(Entity& vehicle);
    void stopRiding(bool exitFromPassenger);
    void removeAllRiders();

    // False, writing nothing, for a removed entity or one of type 1;
    // otherwise the int "id" (the low byte of the type), "Pos" (three
    // floats), "Rotation" (yaw, pitch) and the entity's own keys.
    bool save(CompoundTag& tag);
    void load(const CompoundTag& tag);
    // Appends a link for each compound of the tag's "LinksTag" list, with
    // this entity as the vehicle.
    void loadLinks(const CompoundTag& tag, std::vector<EntityLink>& links) const;

    EntityUniqueID uniqueId = -1;
    Vec3 pos;
    Vec3 posPrev;
    Vec3 motion;
    // Degrees: yaw and pitch, now and at the previous tick.
    float yRot = 0.0f;
    float xRot = 0.0f;
    float yRotPrev = 0.0f;
    float xRotPrev = 0.0f;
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
    // The side it entered a portal from: 0 +z, 1 -x, 2 -z, 3 +x.
    int32_t portalEntranceDir = 0;
    Entity* riding = nullptr;
    std::vector<Entity*> riders;
    EntityDataTable entityData;
    // The pending interpolation: its target and the ticks left (0: none).
    Vec3 lerpTarget;
    int32_t lerpSteps = 0;

protected:
    virtual void addAdditionalSaveData(CompoundTag& tag);
    virtual void readAdditionalSaveData(const CompoundTag& tag);
};
