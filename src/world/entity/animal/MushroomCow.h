#pragma once

#include "world/entity/animal/Cow.h"

#include <memory>

class TileSource;

// A mooshroom: a cow of the mushroom fields.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class MushroomCow : public Cow {
public:
    static constexpr EntityType kType = 0x1710;

    explicit MushroomCow(TileSource& region) : Cow(region) {}

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override {
        return std::make_unique<MushroomCow>(*region);
    }
};
