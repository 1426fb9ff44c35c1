#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A snow golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class SnowGolem : public Mob {
public:
    static constexpr EntityType kType = 0x315;

    explicit SnowGolem(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
