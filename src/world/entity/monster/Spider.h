#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A spider.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Spider : public Monster {
public:
    static constexpr EntityType kType = 0x40B23;

    explicit Spider(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
