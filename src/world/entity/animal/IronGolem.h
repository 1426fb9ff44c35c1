#pragma once

#include "world/entity/PathfinderMob.h"

#include <cstdint>
#include <memory>

class TileSource;
class Village;

// An iron golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its flower offer and its village.
class IronGolem : public PathfinderMob {
public:
    static constexpr EntityType kType = 0x314;

    explicit IronGolem(TileSource& region) : PathfinderMob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Built by a player from iron blocks and a pumpkin ("PlayerCreated").
    bool playerCreated = false;
    // 400 while a flower is offered, counting down; children take it.
    int32_t flowerOfferTicks = 0;
    // The village it guards, found last.
    std::weak_ptr<Village> village;
    // Set to 10 by entity event 4 (an attack).
    int32_t attackAnimationTick = 0;
};
