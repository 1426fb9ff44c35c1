#pragma once

#include "world/entity/animal/Animal.h"

#include <memory>

class TileSource;

// A cow.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Cow : public Animal {
public:
    static constexpr EntityType kType = 0x170B;

    explicit Cow(TileSource& region) : Animal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Cow>(*region); }
};
