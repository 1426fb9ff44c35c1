#pragma once

#include "world/entity/AgableMob.h"

class TileSource;

// A villager.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Villager : public AgableMob {
public:
    static constexpr EntityType kType = 0x70F;

    explicit Villager(TileSource& region) : AgableMob(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
