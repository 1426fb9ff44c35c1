#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A boat; its riders turn with it.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Boat : public Entity {
public:
    static constexpr EntityType kType = 0x5A;

    explicit Boat(TileSource& region) : Entity(region, false) {
        riderRotationRelative = true;
        _initMovementTracking();
    }

    EntityType getEntityTypeId() const override { return kType; }
};
