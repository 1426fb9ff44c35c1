#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A skeleton.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Skeleton : public Monster {
public:
    static constexpr EntityType kType = 0x10B22;

    explicit Skeleton(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
