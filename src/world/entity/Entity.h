#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/Color.h"
#include "Core/Math/Vec2.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityDataTable.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"
#include "world/level/TileID.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ChangeDimensionPacket;
class CompoundTag;
class EntityDamageSource;
class ItemEntity;
class ItemInstance;
class Level;
class LightningBolt;
class Material;
class Packet;
class Player;
class Random;
class TileSource;
struct MoveEntityData;

// A position and rotation received for an entity; either part may be absent.
struct EntityPosRotUpdate {
    Vec3 position;
    float yRot = 0.0f;
    float xRot = 0.0f;
    bool hasRotation = false;
    bool hasPosition = false;
};

// The base of everything that lives in the world outside the tile grid:
// mobs and players, projectiles, vehicles, dropped items, lightning. It owns
// its position, motion, rotation and collision box, its per-tick
// housekeeping (fire, water, portals, falling out of the world), its
// synchronised data, its identity and its place in a chunk's entity list.
//
// Host and client run the same class: the host simulates; a client copy is
// made from an add packet and follows the host's packets. Angles are in
// degrees; pos.y is the box bottom plus heightOffset.
//
// Entities are owned by their chunk's list or by the level; other code keeps
// an EntityUniqueID or a TempEPtr, never a raw pointer across ticks. Riding
// relations (`riding`, `riders`) are plain pointers kept in step by both
// sides; the level breaks them when either entity leaves it.
//
// Used by the thread that ticks its level. Random draws come from the shared
// entity generator (EntityRandom::shared) unless the level's is named.
class Entity {
public:
    // Synchronised items every entity but a particle defines.
    static constexpr uint8_t kDataFlags = 0;
    static constexpr uint8_t kDataAir = 1;
    static constexpr uint8_t kDataNameTag = 2;
    static constexpr uint8_t kDataNameTagVisible = 3;
    static constexpr uint8_t kDataSilent = 4;
    static constexpr uint8_t kDataImmobile = 15;
    // Bits of kDataFlags.
    static constexpr int32_t kFlagOnFire = 0;
    static constexpr int32_t kFlagSneaking = 1;
    static constexpr int32_t kFlagSprinting = 3;
    static constexpr int32_t kFlagUsingItem = 4;
    static constexpr int32_t kFlagInvisible = 5;

    static constexpr int32_t kNoPortalEntrance = 255;
    // Saved x and z beyond this are not positions of the world: from 2^23 on
    // a float holds no fraction of a tile, so a body's box has no width
    // there and nothing can stand (a player would fall through the ground).
    static constexpr float kMaxHorizontalCoordinate = 8388608.0f;
    // A saved y is clamped into this.
    static constexpr float kMinSavedY = -5.0f;
    static constexpr float kMaxSavedY = 138.0f;

    // In `region`, whose level and dimension it takes; at (0, 0, 0). A
    // particle defines no synchronised data.
    Entity(TileSource& region, bool isParticle);
    // A player's: in the level, without a region, in dimension 2 until the
    // player is placed.
    explicit Entity(Level& level);
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // The virtual operations, in the order of the class's table.

    // After a client copy was made from its add packet.
    virtual void postNetworkSpawn() {}
    virtual void reset() { _reset(); }
    // The type of the entity named by getSourceUniqueId; 1 when none.
    virtual EntityType getSourceEntityType() const;
    // Flags it removed; the level and the chunk take it out at the end of
    // the tick.
    virtual void remove();
    virtual void applyMoveData(const EntityPosRotUpdate& update);
    void setPos(const Vec3& position) { setPos(position.x, position.y, position.z); }
    // Stores pos and builds the box around it (bbWidth wide, bbHeight high,
    // its bottom at _bottomAt(y)); on a host an added entity changes chunk
    // when it crossed into another.
    virtual void setPos(float x, float y, float z);
    // y - heightOffset + ySlideOffset, or the highest of the few floats
    // above it that still give back y as a move works the position out: a
    // box rebuilt from a position stays on the floor its feet stood on.
    float _bottomAt(float y) const;
    virtual const Vec3& getPos() const { return pos; }
    virtual const Vec3& getPosOld() const { return posOld; }
    virtual Vec3 getInterpolatedPos(float a) const { return posOld + (pos - posOld) * a; }
    virtual const Vec3& getMotion() const { return motion; }
    // Stores both, then brings each into [-360, 360] by whole turns, moving
    // the previous rotation by the same turns.
    virtual void setRot(float yaw, float pitch);
    // The collision move (Entity_move.cpp).
    virtual void move(float dx, float dy, float dz);
    virtual void checkTileCollisions();
    // y is the box bottom; pos, posOld and posPrev all take the position.
    virtual void moveTo(float x, float y, float z, float yaw, float pitch);
    // Accelerates along the yaw: strafe sideways, forward ahead.
    virtual void moveRelative(float strafe, float forward, float speed);
    // Aims at a received position over `steps` ticks; the base applies it at
    // once.
    virtual void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps);
    virtual void lerpMotion(const Vec3& value) { motion = value; }
    // Mouse turning: yaw += a * 0.15, pitch -= b * 0.15 within [-90, 90];
    // the previous rotation moves by the same amounts.
    virtual void turn(float dYaw, float dPitch);
    // turn without touching the previous rotation.
    virtual void interpolateTurn(float dYaw, float dPitch);
    // The packet that makes a client copy; empty for type 1.
    virtual std::unique_ptr<Packet> getAddPacket();
    virtual void tick();
    // The housekeeping of every tick: portals, water, fire, lava, the void.
    virtual void baseTick();
    // A rider's tick, in place of tick (Entity_riding.cpp).
    virtual void rideTick();
    virtual void positionRider(Entity& rider);
    // How far the entity sits above its vehicle's ride height.
    virtual float getRidingHeight() const { return heightOffset; }
    // Where riders sit, above pos.y.
    virtual float getRideHeight() const { return bbHeight * 0.75f; }
    // False when the vehicle refuses.
    virtual bool startRiding(Entity& vehicle);
    virtual void addRider(Entity& rider);
    virtual void removeRider(Entity& rider);
    // Strict overlap of the box with (x0, y0, z0)-(x1, y1, z1).
    virtual bool intersects(float x0, float y0, float z0, float x1, float y1, float z1) const;
    // The box moved by (dx, dy, dz) (grown by `grow` first) meets no
    // collision box, counting unloaded chunks as solid, and holds no liquid.
    virtual bool isFree(float dx, float dy, float dz);
    virtual bool isFree(float dx, float dy, float dz, float grow);
    // The head is inside a solid tile.
    virtual bool isInWall();
    virtual bool isInvisible() const;
    virtual bool isNameTagVisible() const;
    virtual const std::string& getNameTag() const;
    virtual bool isInWater() const { return wasInWater; }
    virtual bool isInWaterOrRain();
    virtual bool isInLava();
    // The eyes are below the surface of a liquid (of that material; any
    // liquid for null).
    virtual bool isUnderLiquid(const Material* material);
    virtual float getShadowRadius() const { return bbWidth; }
    virtual void makeStuckInWeb();
    virtual float getHeadHeight() const { return 0.0f; }
    virtual float getCenterHeight() const { return bbHeight * 0.5f; }
    // Whether the sky is visible from about the entity's eyes.
    virtual bool getLightColor();
    // The dimension's brightness at the interpolated position.
    virtual float getBrightness(float a);
    virtual bool interactWith(Player& player);
    virtual bool canInteractWith(Player& player);
    virtual std::string getInteractText(Player& player);
    virtual void playerTouch(Player& player);
    virtual void push(float x, float y, float z);
    // Two entities push each other apart.
    virtual void push(Entity& other);
    virtual bool isImmobile() const;
    virtual bool isSilent() const;
    virtual bool isPickable() const { return false; }
    virtual bool isPushable() const { return false; }
    // The type has the mob bit.
    virtual bool isMob() const { return (getEntityTypeId() & kEntityTypeMob) != 0; }
    virtual bool isSneaking() const { return false; }
    virtual bool isAlive() const { return !removed; }
    virtual bool isOnFire() const;
    // Counted among the entities spawned by night; a monster answers its
    // "SpawnedByNight" flag.
    virtual bool isSpawnedByNight() const { return true; }
    virtual bool shouldRenderAtSqrDistance(float distanceSqr) const;
    // Answers whether the damage was taken; the base only marks the hurt.
    virtual bool hurt(const EntityDamageSource& source, int32_t damage);
    virtual void animateHurt() {}
    // Burning damage (cause 7); whether it was taken.
    virtual bool hurtByCause7(int32_t damage);
    virtual void thunderHit(LightningBolt& bolt);
    virtual void handleEntityEvent(int8_t event);
    virtual float getPickRadius() const { return 0.1f; }
    // Drops a copy of the stack yOffset above the feet, to be picked up after
    // 10 ticks; the item entity, or null when the level refused it.
    virtual ItemEntity* spawnAtLocation(const ItemInstance& item, float yOffset);
    virtual ItemEntity* spawnAtLocation(int32_t itemId, int32_t count, float yOffset);
    virtual ItemEntity* spawnAtLocation(int32_t itemId, int32_t count);
    virtual void awardKillScore(Entity& victim, int32_t score);
    virtual void setEquippedSlot(int32_t slot, const ItemInstance& item);
    virtual void setEquippedSlot(int32_t slot, int32_t itemId, int32_t aux);
    // Save data (Entity_save.cpp). False, writing nothing, for a removed
    // entity or one of type 1; else "id" and saveWithoutId.
    virtual bool save(CompoundTag& tag);
    virtual void saveWithoutId(CompoundTag& tag);
    // Reads the keys of saveWithoutId with their clamps, then the class's
    // own. False when the saved position is not one of the world
    // (readSavedPosition): the entity keeps the position it had and the
    // rest is read; a chunk's entity must then be dropped, a player placed.
    virtual bool load(const CompoundTag& tag);
    // The position "Pos" of a saved compound: three finite floats, x and z
    // within kMaxHorizontalCoordinate, y clamped to the saved range. False,
    // out left as it was, when it holds none the world can have.
    static bool readSavedPosition(const CompoundTag& tag, Vec3& out);
    // "Pos" of a saved compound as a message shows it.
    static std::string _describePosition(const CompoundTag& tag);
    // Appends a link per "LinksTag" entry, this entity being the vehicle.
    virtual void loadLinks(const CompoundTag& tag, std::vector<EntityLink>& links);
    virtual EntityType getEntityTypeId() const = 0;
    virtual int32_t queryEntityRenderer() { return 0; }
    // The owner: the shooter, thrower or igniter; -1 for none.
    virtual EntityUniqueID getSourceUniqueId() const { return -1; }
    // Unless wet: burning for at least `seconds`.
    virtual void setOnFire(int32_t seconds);
    virtual AABB getWaterCheckBox() const;
    virtual void handleInsidePortal();
    virtual int32_t getPortalCooldown() const { return 300; }
    virtual int32_t getPortalWaitTime() const { return 0; }
    virtual int32_t getDimensionId() const { return dimensionId; }
    virtual void handleChangeDimensionPacket(const ChangeDimensionPacket& packet);
    // Asks the level to move it into the other dimension.
    virtual void changeDimension(int32_t dimension);
    // The entity that steers it; -1 for none.
    virtual EntityUniqueID getControllingEntityId() const { return -1; }
    virtual void checkFallDamage(float dy, bool landed);
    // The base passes the distance on to the riders.
    virtual void causeFallDamage(float distance);
    // Keeps the old box until the next setPos.
    virtual void setSize(float width, float height);
    virtual void outOfWorld() { remove(); }
    virtual void markHurt() { hurtMarked = true; }
    // Fire damage (cause 6), unless fire-immune.
    virtual void burn(int32_t damage);
    virtual void lavaHurt();
    virtual void readAdditionalSaveData(const CompoundTag& tag);
    virtual void addAdditionalSaveData(CompoundTag& tag);
    virtual void playStepSound(int32_t x, int32_t y, int32_t z, TileID tile);
    // Tells every tile the box grown by `grow` covers that the entity is
    // inside it.
    virtual void checkInsideTiles(float grow);
    // Pushes the entity out of a solid tile at (x, y, z), toward the nearest
    // free face.
    virtual void checkInTile(float x, float y, float z);
    // The water check: true when the entity is in water, which puts out its
    // fire and ends its fall.
    virtual bool updateInWaterState();
    virtual void doWaterSplashEffect();
    // `move` calls it for each blocked axis: 0 x, 1 y, 2 z.
    virtual void onMotionBlocked(int32_t axis);
    virtual void playSound(const std::string& name, float volume, float pitch);
    // A client copy: a packet changed synchronised item `id`.
    virtual void onSynchedDataUpdate(int32_t id);
    // True while it has no rider.
    virtual bool canAddRider(Entity& rider) const;
    // The side that simulates the entity queues its movement and motion
    // reports when they changed enough.
    virtual void sendMotionPacketIfNeeded();
    // Gets off the vehicle, 1.6 ahead of it when exitOffset is set.
    virtual void stopRiding(bool exitOffset);
    virtual void buildDebugInfo(std::string& out);

    // The ticking of a chunk's entity, through `source`: nothing unless
    // every chunk under the box is there; then the region and chunk follow,
    // the previous position and rotation are kept, the entity ticks (or
    // rides) and, on a host, its riders are synchronised and ticked.
    virtual void tickInRegion(TileSource& source);

    // Non-virtual operations.

    // The state a reset gives: previous position and rotation, no fire, not
    // removed, no fall, the base synchronised items defined once.
    void _reset();
    // (pitch, yaw), with the vehicle's added when its riders' rotation is
    // relative.
    Vec2 getRotation() const;
    Vec2 getInterpolatedRotation(float a) const;
    // The unit look direction of the interpolated rotation, through the
    // shared sine table.
    Vec3 getViewVector(float a) const;
    // (x, z) = (-sin yaw, cos yaw) of the yaw with the vehicle's added.
    Vec2 getHorizontalDirection() const;
    // Three floats r1, r2, r3 in that order: (min + size * (r3, r2, r1)).
    Vec3 getRandomPointInAABB(Random& random) const;
    // The type, or every bit of a pure category mask.
    bool isType(EntityType type) const { return entityTypeMatches(getEntityTypeId(), type); }
    bool intersects(const AABB& box) const { return bb.intersects(box); }
    // Host: an added entity goes into the list of the chunk its position
    // lies in; nothing while either chunk is missing.
    void updateChunkMembership();
    // Gives the entity a movement record to report against.
    void _initMovementTracking();
    // The unique id, taken from the level's counter on first need.
    EntityUniqueID getOrCreateUniqueID();

    // Riding (Entity_riding.cpp).

    // One link per rider, in order: type 1 for the first, 2 for the others.
    std::vector<EntityLink> getLinks();
    // Host: the links when they changed, then the riders' ticks.
    void syncRiders(TileSource& source);
    void removeAllRiders();
    bool hasRider(const Entity& rider) const;
    // Dismounting: `distance` ahead of the vehicle where the box is free
    // (three heights), else on top of it.
    void placeOnDismount(Entity& vehicle, float distance);
    // A client's vehicle (a boat) reports its movement at once.
    void sendClientMotionPacketIfNeeded();
    // The controlling player is the local one; with none, the host.
    bool shouldSendMovement();

    // Synchronised reads.
    bool getStatusFlag(int32_t bit) const { return entityData.getFlag(kDataFlags, bit); }
    void setStatusFlag(int32_t bit, bool value);

    // Members, in declaration order.

    // Its riders' rotation is relative to its own (a boat's).
    bool riderRotationRelative = false;
    EntityDataTable entityData;
    Vec3 pos;
    // The column whose chunk lists the entity.
    ChunkPos chunkPos;
    float renderDistanceScale = 1.0f;
    // Where it lives; null for a player without a region. Not owned.
    TileSource* region = nullptr;
    int32_t dimensionId = 0;
    // Filed in a chunk's entity list by the level.
    bool added = false;
    Level* level = nullptr; // not owned
    // The position at the start of the current tick.
    Vec3 posOld;
    // Blocks per tick.
    Vec3 motion;
    float yRot = 0.0f;
    float xRot = 0.0f;
    float yRotO = 0.0f;
    float xRotO = 0.0f;
    // A rider's lag behind its vehicle's turning.
    float xRideRotA = 0.0f;
    float yRideRotA = 0.0f;
    // The height of the thin tile under the entity found by the last move.
    float shadowOffset = 0.0f;
    Color tint = Color::TRANSPARENT;
    AABB bb{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    float heightOffset = 0.0f;
    float bbWidth = 0.6f;
    float bbHeight = 1.8f;
    float walkDistO = 0.0f;
    float walkDist = 0.0f;
    // The position before this tick's update; renderers interpolate from it.
    Vec3 posPrev;
    // Where its chunk last saw it (LevelChunk::noteEntityMoves): a move from
    // there marks the chunk's entity record changed.
    Vec3 posSeenByChunk;
    // The visual lift after a step up.
    float ySlideOffset = 0.0f;
    // The step-up height.
    float footSize = 0.0f;
    // 0 to 1: weakens the pushing of other entities.
    float pushthrough = 0.0f;
    int32_t tickCount = 0;
    int32_t airSupply = 300;
    // Ticks left burning; below 0 the fire immunity after leaving a fire.
    int32_t fireTicks = 0;
    int32_t flameTime = 1;
    int32_t portalCooldown = 0;
    bool insidePortal = false;
    // Asks the local player's portal overlay to advance.
    bool portalOverlayPending = false;
    // The side a portal was entered from, 0 to 3; 255 none.
    int32_t portalEntranceDir = kNoPortalEntrance;
    int32_t portalTime = 0;
    // The renderer's index; 1 asks queryEntityRenderer.
    int32_t rendererId = 0;
    // The first rider first. Not owned.
    std::vector<Entity*> riders;
    // Since the links were last sent.
    bool ridersChanged = false;
    Entity* riding = nullptr; // not owned
    // The vehicle left last; the two don't push each other. Only compared.
    Entity* lastVehicle = nullptr;
    float fallDistance = 0.0f;
    // Solid-bodied: tiles are not placed into its box, spawns avoid it.
    bool blocksBuilding = false;
    // The results of the last move.
    bool onGround = false;
    bool horizontalCollision = false;
    bool verticalCollision = false;
    bool collision = false;
    bool hurtMarked = false;
    bool noPhysics = false;
    bool dead = false;
    bool fireImmune = false;
    // Ticks left of the window after a hit in which a mob takes only what
    // exceeds that hit.
    int32_t invulnerableTime = 0;
    EntityUniqueID uniqueId = -1;
    // The last movement reported; null for an entity that reports none.
    std::unique_ptr<MoveEntityData> lastSentMove;
    Vec3 lastSentMotion;
    bool wasInWater = false;
    bool makeStepSound = true;
    bool firstTick = true;
    int32_t nextStep = 1;
    // Consumed by the next move.
    bool isStuckInWeb = false;
    bool immobile = false;
    bool removed = false;
    bool isParticle = false;
    // Kept by the level rather than a chunk (lightning).
    bool isGlobal = false;
    bool dataDefined = false;
};
