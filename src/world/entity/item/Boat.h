#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// A boat; its riders turn with it.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its wood and its turning speed.
class Boat : public Entity {
public:
    static constexpr EntityType kType = 0x5A;

    explicit Boat(TileSource& region) : Entity(region, false) {
        riderRotationRelative = true;
        _initMovementTracking();
    }

    EntityType getEntityTypeId() const override { return kType; }

    // 0 oak, 1 spruce, 2 birch, 3 jungle, 4 acacia, 5 dark oak.
    int32_t woodType = 0;
    float turnSpeed = 0.0f;
};
