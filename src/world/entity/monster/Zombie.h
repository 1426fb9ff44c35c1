#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A zombie.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Zombie : public Monster {
public:
    static constexpr EntityType kType = 0x30B20;

    explicit Zombie(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
