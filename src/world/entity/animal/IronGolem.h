#pragma once

#include "world/entity/Mob.h"

#include <cstdint>

class TileSource;

// An iron golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, and its flower offer.
class IronGolem : public Mob {
public:
    static constexpr EntityType kType = 0x314;

    explicit IronGolem(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Built by a player from iron blocks and a pumpkin ("PlayerCreated").
    bool playerCreated = false;
    // 400 while a flower is offered, counting down; children take it.
    int32_t flowerOfferTicks = 0;
    // Set to 10 by entity event 4 (an attack).
    int32_t attackAnimationTick = 0;
};
