#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/Entity.h"
#include "world/level/ParticleType.h"

#include <cstdint>

class Mob;
class TileSource;
struct HitResult;

// The base of the small projectiles thrown by hand: snowballs, eggs, splash
// potions and bottles o' enchanting. It launches them from the thrower's
// eyes, flies them under drag and gravity and tests their path against tiles
// and (on the host) entities; each kind decides what its impact does, and
// every kind ends at its first hit on the host.
//
// Used by the thread that ticks its level; draws from the shared entity
// generator.
class Throwable : public Entity {
public:
    static constexpr int32_t kLifespan = 1200;
    // Ticks of flight during which the thrower is not hit.
    static constexpr int32_t kOwnerGraceTicks = 5;

    // The factory's form for saved and network-made projectiles: unowned, at
    // rest.
    explicit Throwable(TileSource& region);
    // At the thrower's eyes, turned as the thrower is, owned by it; without
    // motion until shootFromRotation or shoot.
    explicit Throwable(Mob& thrower);

    // Entity operations.
    void lerpMotion(const Vec3& value) override;
    void tick() override;
    float getCenterHeight() const override { return 0.0f; }
    // Drawn while closer than the mean box edge times 4 * 64.
    bool shouldRenderAtSqrDistance(float distanceSqr) const override;
    EntityUniqueID getSourceUniqueId() const override { return owner; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The launch and flight constants.
    virtual float getThrowPower() const { return 1.5f; }
    // Degrees added to the pitch of the vertical component.
    virtual float getThrowUpAngleOffset() const { return 0.0f; }
    virtual float getGravity() const { return 0.03f; }
    virtual ParticleType getHitParticleType() const { return static_cast<ParticleType>(9); }
    // The impact: a tile or the entity struck.
    virtual void onHit(const HitResult& hit) = 0;

    // Launches along the rotation at getThrowPower, bent up by the angle
    // offset.
    void shootFromRotation();
    // Launches along (x, y, z) at `power` with Gaussian noise scaled by
    // inaccuracy; a direction shorter than 0.001 leaves only the noise.
    void shoot(float x, float y, float z, float power, float inaccuracy);
    // The impact of the snowball and the egg: the entity struck is hurt by
    // `damage` (0 included) as by a projectile, six hit particles carry
    // `particleData`, and the host removes the projectile.
    void _hitEntityOrTile(const HitResult& hit, int32_t particleData, int32_t damage);

    int32_t shake = 0;
    // Only loading sets it.
    bool inGround = false;
    EntityUniqueID owner = -1;
    // Ticks spent in ground.
    int32_t life = 0;
    // Ticks in the air since the last launch from the ground.
    int32_t flightTime = 0;
    // The tile it lies in and that tile's id; only loading changes them.
    TilePos stuckTile{-1, -1, -1};
    TileID stuckTileId = 0;
};
