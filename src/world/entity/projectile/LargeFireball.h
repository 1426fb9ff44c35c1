#pragma once

#include "world/entity/projectile/Fireball.h"

class TileSource;

// A ghast's fireball, which explodes.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class LargeFireball : public Fireball {
public:
    static constexpr EntityType kType = 0x55;

    explicit LargeFireball(TileSource& region) : Fireball(region) { rendererId = 37; }

    EntityType getEntityTypeId() const override { return kType; }
};
