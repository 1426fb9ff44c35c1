#pragma once

#include "world/entity/animal/TamableAnimal.h"

#include <memory>

class TileSource;

// An ocelot.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Ocelot : public TamableAnimal {
public:
    static constexpr EntityType kType = 0x5716;

    explicit Ocelot(TileSource& region) : TamableAnimal(region) {}

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Ocelot>(*region); }
};
