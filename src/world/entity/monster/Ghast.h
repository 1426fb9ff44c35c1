#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A ghast: a flying mob, not a walking monster.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Ghast : public Mob {
public:
    static constexpr EntityType kType = 0xB29;

    explicit Ghast(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
