#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// An arrow.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Arrow : public Entity {
public:
    static constexpr EntityType kType = 0x50;

    explicit Arrow(TileSource& region) : Entity(region, false) {}

    EntityType getEntityTypeId() const override { return kType; }

    // A full draw's arrow: it deals extra damage and trails particles.
    bool critical = false;
    // 7 when it sticks in a tile, one less each tick: it wobbles meanwhile.
    int32_t shake = 0;
};
