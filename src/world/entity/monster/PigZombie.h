#pragma once

#include "world/entity/monster/Zombie.h"

class TileSource;

// A zombie pigman: a fire-immune zombie.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class PigZombie : public Zombie {
public:
    static constexpr EntityType kType = 0x10B24;

    explicit PigZombie(TileSource& region) : Zombie(region) {
        rendererId = 15;
        fireImmune = true;
    }

    EntityType getEntityTypeId() const override { return kType; }
};
