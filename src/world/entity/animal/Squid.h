#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A squid.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Squid : public Mob {
public:
    static constexpr EntityType kType = 0x2711;

    explicit Squid(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
