#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A silverfish.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Silverfish : public Monster {
public:
    static constexpr EntityType kType = 0x40B27;

    explicit Silverfish(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
