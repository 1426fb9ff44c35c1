#pragma once

#include "Core/Math/HitResult.h"
#include "Core/Math/Vec2.h"
#include "Core/Math/Vec3.h"
#include "world/entity/Entity.h"

#include <cstdint>

class FishReward;
class ItemInstance;
class Player;
class Random;
class TileSource;

// The bobber a fishing rod casts. It flies from the angler's eyes, floats
// and bobs in water and, on the host, runs the fish cycle: a wait until a
// fish is lured (with splashes), the fish's approach (its trail), the bite
// and a short nibble. Reeling in during the nibble lands a catch and a
// little experience; reeling in a hooked entity pulls it to the angler. The
// rod's lure shortens the wait, its luck makes junk rarer; both widen the
// chance of treasure.
//
// The angler keeps the hook's unique id (Player::fishingHookId); the hook
// clears it when it gives up on its angler or is destroyed.
//
// Used by the thread that ticks its level; draws from the level's generator.
class FishingHook : public Entity {
public:
    static constexpr EntityType kType = 0x4D;
    // Synchronised items.
    static constexpr uint8_t kDataFishX = 20;
    static constexpr uint8_t kDataFishZ = 21;
    static constexpr uint8_t kDataFishHeading = 22;
    static constexpr uint8_t kDataLure = 23;
    static constexpr uint8_t kDataLuck = 24;
    static constexpr uint8_t kDataOwner = 25;
    // Entity events.
    static constexpr int8_t kEventFishTrail = 12;
    static constexpr int8_t kEventBite = 13;
    static constexpr int8_t kEventLureSplash = 14;
    static constexpr int32_t kFishingRodItem = 346;
    static constexpr int32_t kEnchantLuck = 22;
    static constexpr int32_t kEnchantLure = 23;
    // The wear reeling in costs the rod.
    static constexpr int32_t kWearCatch = 1;
    static constexpr int32_t kWearLoose = 2;
    static constexpr int32_t kWearPull = 3;

    // The factory's form for saved hooks: no angler, no rod.
    explicit FishingHook(TileSource& region);
    // Cast by `owner` with `rod` (may be null) from the owner's eyes.
    FishingHook(TileSource& region, EntityUniqueID owner, const ItemInstance* rod);
    // Clears the angler's hook id when it is still this hook's.
    ~FishingHook() override;

    // Entity operations.
    void postNetworkSpawn() override;
    void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) override;
    void lerpMotion(const Vec3& value) override;
    void tick() override;
    float getShadowRadius() const override { return 0.0f; }
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Reels in and removes the hook; the rod's wear: 0 on a client, 3 for a
    // hooked entity pulled, 1 for a catch, else 0; 2 whenever the hook's
    // last strike was not on an entity.
    virtual int32_t retrieve(Player& angler);
    // The angler; null when gone or none.
    Entity* getOwner() const;
    EntityUniqueID getOwnerId() const { return entityData.getInt64(kDataOwner); }
    int32_t getLureLevel() const { return entityData.getByte(kDataLure); }
    int32_t getLuckLevel() const { return entityData.getByte(kDataLuck); }

    // The cast: the direction made a unit vector (the fast inverse square
    // root), noise added, times 1.5.
    void shoot(Vec3 direction);
    // Motion toward the angler with an upward bonus; a pulled player's
    // client hears of it.
    void pullEntity(Entity& entity);
    // The tile or entity on this tick's path; an entity struck becomes the
    // hooked entity and takes a 0-damage hit.
    HitResult findHit();
    // Gravity, buoyancy and drag.
    void floatHook();
    // 0 to 1 in fifths: the share of the box's slices holding water.
    float getWaterFraction() const;
    // A client's interpolation step; false when none is left.
    bool stepLerp();
    // The fish cycle (host).
    bool tickNibble();
    int32_t getBiteSpeed();
    bool tickApproach();
    bool tickLure();
    bool shouldSplash();
    // The list the catch comes from, by luck and lure, then its entry.
    const FishReward* pickReward();
    // The client effects of the events.
    void showFishTrail();
    void showBite();
    void showLureSplash();

    EntityUniqueID hookedEntity = -1;
    // The generator catches are drawn with; the level's, pointed at before
    // each catch. Not owned.
    Random* catchRandom = nullptr;
    // Set at construction and by striking a tile; cleared by striking an
    // entity.
    bool loose = true;
    // Degrees.
    float fishHeading = 0.0f;
    int32_t approachTime = 0;
    int32_t waitTime = 0;
    int32_t nibbleTime = 0;
    // What the wait and approach lose per tick: 0, 1 or 2.
    int32_t biteSpeed = 0;
    int32_t lerpSteps = 0;
    Vec3 lerpPos;
    float lerpPitch = 0.0f;
    float lerpYaw = 0.0f;
    Vec3 lerpMotionValue;
    // Radians.
    double wavePhase = 0.0;

private:
    void _init(EntityUniqueID owner, const ItemInstance* rod);
    void setEnchantLevels(const ItemInstance* rod);
    // Clears the angler's hook id when it names this hook.
    void _releaseOwner(Entity* owner);
};
