#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A painting hung on a wall.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Painting : public Entity {
public:
    static constexpr EntityType kType = 0x53;

    explicit Painting(TileSource& region) : Entity(region, false) {
        heightOffset = 0.0f;
        bbWidth = 0.5f;
        bbHeight = 0.5f;
        rendererId = 32;
        setPos(pos);
    }

    EntityType getEntityTypeId() const override { return kType; }
};
