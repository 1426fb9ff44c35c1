#pragma once

#include "world/entity/animal/Animal.h"

#include <memory>

class TileSource;

// A chicken.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Chicken : public Animal {
public:
    static constexpr EntityType kType = 0x170A;

    explicit Chicken(TileSource& region) : Animal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Chicken>(*region); }

    // Set when a spawning baby zombie takes the chicken as its mount.
    bool isChickenJockey = false;
};
