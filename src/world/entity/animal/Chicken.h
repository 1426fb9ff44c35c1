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

    // The wing animation the renderer draws: angle and speed, with last
    // tick's values.
    float flap = 0.0f;
    float flapSpeed = 0.0f;
    float oFlapSpeed = 0.0f;
    float oFlap = 0.0f;
};
