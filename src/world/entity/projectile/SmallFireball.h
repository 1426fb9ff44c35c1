#pragma once

#include "world/entity/projectile/Fireball.h"

#include <cstdint>

class Mob;
class TileSource;

// A blaze's fireball: on the host its first hit sets fire, to the entity it
// struck (5 damage and 5 seconds of burning, unless it is immune) or into
// the air beside the tile it met. It can be neither struck nor picked.
class SmallFireball : public Fireball {
public:
    static constexpr EntityType kType = 0x5E;
    static constexpr int32_t kDamage = 5;
    static constexpr int32_t kBurnSeconds = 5;

    explicit SmallFireball(TileSource& region);
    SmallFireball(Mob& shooter, float dx, float dy, float dz);

    bool isPickable() const override { return false; }
    bool hurt(const EntityDamageSource&, int32_t) override { return false; }
    EntityType getEntityTypeId() const override { return kType; }
    void onHit(const HitResult& hit) override;
};
