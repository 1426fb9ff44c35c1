#pragma once

#include "world/entity/projectile/Fireball.h"

class TileSource;

// A blaze's fireball.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class SmallFireball : public Fireball {
public:
    static constexpr EntityType kType = 0x5E;

    explicit SmallFireball(TileSource& region) : Fireball(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
