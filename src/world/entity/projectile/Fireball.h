#pragma once

#include "world/entity/Entity.h"
#include "world/level/TileID.h"

#include <cstdint>

class Mob;
struct HitResult;
class TileSource;

// The base of the burning projectiles. A fireball does not fall: every tick
// its power (synchronised items 17 to 19) is added to its motion against a
// drag of 0.95 (0.8 in water); it burns all its life, trails smoke, and a
// mob that strikes it sends it along its own line of sight as its new
// owner. On the host it ends at its first hit (onHit), when its owner is
// gone from every dimension, or when it reaches chunks that are not there.
//
// Only loading puts one in ground: it then lies still until its tile
// changes or 600 ticks pass.
//
// Draws come from the shared entity generator. Used by the thread that
// ticks its level.
class Fireball : public Entity {
public:
    static constexpr uint8_t kDataPowerX = 17;
    static constexpr uint8_t kDataPowerY = 18;
    static constexpr uint8_t kDataPowerZ = 19;
    // Ticks of flight during which the shooter is not hit.
    static constexpr int32_t kOwnerGraceTicks = 25;
    static constexpr int32_t kGroundLife = 600;

    // The factory's form: owner 0, no power, 1 x 1.
    explicit Fireball(TileSource& region);
    // Shot by `shooter` from its position along (dx, dy, dz), each component
    // scattered by a Gaussian of 0.4 first; the power is that direction at
    // length 0.1. The shooter then places it.
    Fireball(Mob& shooter, float dx, float dy, float dz);

    // Entity operations.
    // Motion; while the old rotation is still 0 it also faces along it.
    void lerpMotion(const Vec3& value) override;
    void tick() override;
    float getCenterHeight() const override { return 0.0f; }
    float getBrightness(float) override { return 1.0f; }
    bool isPickable() const override { return true; }
    // Within four times 64 blocks per unit of its mean size.
    bool shouldRenderAtSqrDistance(float distanceSqr) const override;
    // A mob's hit re-aims it along the mob's view and makes it the owner;
    // damage from no entity only marks the hurt.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    float getPickRadius() const override { return 1.0f; }
    EntityUniqueID getSourceUniqueId() const override { return owner; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // What a hit does; nothing here.
    virtual void onHit(const HitResult& hit) = 0;

    // The ground state cleared and the power zeroed.
    void _init();
    Vec3 getPower() const;
    void setPowerX(float value);
    void setPowerY(float value);
    void setPowerZ(float value);
    void setPower(const Vec3& value);

    // The shooter or the last striker; 0 none yet.
    EntityUniqueID owner = 0;
    int32_t xTile = -1;
    int32_t yTile = -1;
    int32_t zTile = -1;
    TileID inTile = 0;
    bool inGround = false;
    // Ticks in ground.
    int32_t life = 0;
    // Ticks in the air since the last launch.
    int32_t flightTime = 0;

protected:
    // Hurts the hit entity as a projectile (cause 3): credited to the owner
    // through this fireball when the owner is in the level, else to this
    // fireball. Whether the damage was taken.
    bool _hurtVictim(Entity& victim, int32_t damage);
};
