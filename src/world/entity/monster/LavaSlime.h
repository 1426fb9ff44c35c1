#pragma once

#include "world/entity/monster/Slime.h"

class TileSource;

// A magma cube: a slime of the nether.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class LavaSlime : public Slime {
public:
    static constexpr EntityType kType = 0xB2A;

    explicit LavaSlime(TileSource& region) : Slime(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
