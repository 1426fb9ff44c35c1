#pragma once

#include "world/entity/projectile/Fireball.h"

#include <cstdint>

class Mob;
class TileSource;

// A ghast's fireball: on the host its first hit deals 6 to an entity it
// struck and explodes where it is, with fire, at its explosion power.
class LargeFireball : public Fireball {
public:
    static constexpr EntityType kType = 0x55;
    static constexpr int32_t kDamage = 6;
    // The strongest blast a saved "ExplosionPower" gives; a stronger one
    // would walk and destroy a sphere too large for one tick.
    static constexpr int32_t kMaxExplosionPower = 8;

    explicit LargeFireball(TileSource& region);
    LargeFireball(Mob& shooter, float dx, float dy, float dz);

    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    void onHit(const HitResult& hit) override;

    int32_t explosionPower = 1;
};
