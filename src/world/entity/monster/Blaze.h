#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A blaze.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Blaze : public Monster {
public:
    static constexpr EntityType kType = 0xB2B;

    explicit Blaze(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
