#pragma once

#include "world/entity/animal/Animal.h"

#include <memory>

class TileSource;

// A pig.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Pig : public Animal {
public:
    static constexpr EntityType kType = 0x170C;

    explicit Pig(TileSource& region) : Animal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Pig>(*region); }
};
