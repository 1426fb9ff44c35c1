#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// A boat; its riders turn with it.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its still-counter, its wood and its turning speed.
class Boat : public Entity {
public:
    static constexpr EntityType kType = 0x5A;

    explicit Boat(TileSource& region) : Entity(region, false) {
        riderRotationRelative = true;
        _initMovementTracking();
    }

    EntityType getEntityTypeId() const override { return kType; }

    // 20 after a tick that moved it more than 0.01, one less after each
    // still tick; below 0 it has stood still for more than 20 ticks. The
    // counting comes with the boat's own tick.
    int32_t stillTicks = 0;
    // 0 oak, 1 spruce, 2 birch, 3 jungle, 4 acacia, 5 dark oak.
    int32_t woodType = 0;
    float turnSpeed = 0.0f;
};
