#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A slime.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Slime : public Monster {
public:
    static constexpr EntityType kType = 0xB25;

    explicit Slime(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // The drawn squash of the body and its previous tick's value.
    float squish = 0.0f;
    float oSquish = 0.0f;
};
