#pragma once

#include "world/entity/projectile/Throwable.h"

class TileSource;

// A thrown egg.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class ThrownEgg : public Throwable {
public:
    static constexpr EntityType kType = 0x52;

    explicit ThrownEgg(TileSource& region) : Throwable(region) { rendererId = 29; }

    EntityType getEntityTypeId() const override { return kType; }
};
