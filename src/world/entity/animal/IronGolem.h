#pragma once

#include "world/entity/PathfinderMob.h"

#include <memory>

class TileSource;
class Village;

// An iron golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class IronGolem : public PathfinderMob {
public:
    static constexpr EntityType kType = 0x314;

    explicit IronGolem(TileSource& region) : PathfinderMob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Built by a player from iron blocks and a pumpkin ("PlayerCreated").
    bool playerCreated = false;
    // The village it guards, found last.
    std::weak_ptr<Village> village;
};
