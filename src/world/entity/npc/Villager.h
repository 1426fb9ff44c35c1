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
    // 0 farmer, 1 librarian, 2 priest, 3 smith, 4 butcher.
    Villager(TileSource& region, int32_t profession) : AgableMob(region), profession(profession) {}

    EntityType getEntityTypeId() const override { return kType; }

    int32_t profession = 0;
};
