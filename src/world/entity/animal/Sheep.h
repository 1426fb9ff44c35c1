#pragma once

#include "world/entity/animal/Animal.h"

class TileSource;

// A sheep.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Sheep : public Animal {
public:
    static constexpr EntityType kType = 0x170D;

    explicit Sheep(TileSource& region) : Animal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
};
