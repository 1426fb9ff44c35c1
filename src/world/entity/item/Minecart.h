#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A minecart: every kind of cart carries the rideable cart's type.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Minecart : public Entity {
public:
    static constexpr EntityType kType = 0x54;

    explicit Minecart(TileSource& region) : Entity(region, false) { _initMovementTracking(); }

    EntityType getEntityTypeId() const override { return kType; }
};
