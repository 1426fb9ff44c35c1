#pragma once

#include "world/entity/animal/TamableAnimal.h"

class TileSource;

// A wolf.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Wolf : public TamableAnimal {
public:
    static constexpr EntityType kType = 0x570E;

    explicit Wolf(TileSource& region) : TamableAnimal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
