#pragma once

#include "world/entity/monster/Zombie.h"

class TileSource;

// A zombie villager.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class ZombieVillager : public Zombie {
public:
    static constexpr EntityType kType = 0x30B2C;

    explicit ZombieVillager(TileSource& region) : Zombie(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
