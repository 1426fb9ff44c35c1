#pragma once

#include "world/entity/projectile/Throwable.h"

class TileSource;

// A thrown bottle o' enchanting.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class ExperiencePotion : public Throwable {
public:
    static constexpr EntityType kType = 0x44;

    explicit ExperiencePotion(TileSource& region) : Throwable(region) { rendererId = 45; }

    EntityType getEntityTypeId() const override { return kType; }
};
