#pragma once

#include "world/entity/monster/Spider.h"

class TileSource;

// A cave spider: a spider without the arthropod bit.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class CaveSpider : public Spider {
public:
    static constexpr EntityType kType = 0xB28;

    explicit CaveSpider(TileSource& region) : Spider(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
