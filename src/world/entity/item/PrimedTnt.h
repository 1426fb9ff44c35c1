#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A primed explosive.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class PrimedTnt : public Entity {
public:
    static constexpr EntityType kType = 0x41;

    explicit PrimedTnt(TileSource& region) : Entity(region, false) {}

    EntityType getEntityTypeId() const override { return kType; }
};
