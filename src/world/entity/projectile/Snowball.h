#pragma once

#include "world/entity/projectile/Throwable.h"

class Mob;
class TileSource;

// A snowball: it hurts a blaze by 3 and anything else by 0, and puffs.
class Snowball : public Throwable {
public:
    static constexpr EntityType kType = 0x51;
    static constexpr int32_t kSnowballItem = 332;
    static constexpr EntityType kBlazeType = 0xB2B;

    // The factory's form; it draws a launch from the unset rotation, which
    // the saved or received motion then replaces.
    explicit Snowball(TileSource& region);
    explicit Snowball(Mob& thrower);

    EntityType getEntityTypeId() const override { return kType; }
    ParticleType getHitParticleType() const override { return static_cast<ParticleType>(10); }
    void onHit(const HitResult& hit) override;
};
