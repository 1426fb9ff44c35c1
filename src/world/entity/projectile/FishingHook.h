#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A fishing hook.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class FishingHook : public Entity {
public:
    static constexpr EntityType kType = 0x4D;

    explicit FishingHook(TileSource& region) : Entity(region, false) {}

    EntityType getEntityTypeId() const override { return kType; }
};
