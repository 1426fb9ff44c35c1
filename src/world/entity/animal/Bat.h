#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A bat.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Bat : public Mob {
public:
    static constexpr EntityType kType = 0x8113;

    explicit Bat(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
