#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A falling tile (sand, gravel, an anvil).
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class FallingTile : public Entity {
public:
    static constexpr EntityType kType = 0x42;

    explicit FallingTile(TileSource& region) : Entity(region, false) {}

    EntityType getEntityTypeId() const override { return kType; }
};
