#pragma once

#include "world/entity/Mob.h"

class TileSource;

// An iron golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class IronGolem : public Mob {
public:
    static constexpr EntityType kType = 0x314;

    explicit IronGolem(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Built by a player from iron blocks and a pumpkin ("PlayerCreated").
    bool playerCreated = false;
    // Set to 10 by entity event 4 (an attack).
    int32_t attackAnimationTick = 0;
    // Set to 400 by entity event 19 (offering a flower), to 0 by event 20.
    int32_t offerFlowerTick = 0;
};
