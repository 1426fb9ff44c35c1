#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// An enderman.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class EnderMan : public Monster {
public:
    static constexpr EntityType kType = 0xB26;

    explicit EnderMan(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
