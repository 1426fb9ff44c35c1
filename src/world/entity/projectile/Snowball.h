#pragma once

#include "world/entity/projectile/Throwable.h"

class TileSource;

// A snowball.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Snowball : public Throwable {
public:
    static constexpr EntityType kType = 0x51;

    explicit Snowball(TileSource& region) : Throwable(region) { rendererId = 30; }
    explicit Snowball(Mob& thrower) : Throwable(thrower) {}

    EntityType getEntityTypeId() const override { return kType; }
};
