#pragma once

#include "world/entity/animal/TamableAnimal.h"

#include <cstdint>
#include <memory>

class TileSource;

// A wolf.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, and its collar colour.
class Wolf : public TamableAnimal {
public:
    static constexpr EntityType kType = 0x570E;
    static constexpr uint8_t kDataCollarColor = 20;

    explicit Wolf(TileSource& region) : TamableAnimal(region) {
        entityData.define<int8_t>(kDataCollarColor, 14);
    }

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Wolf>(*region); }

    int getCollarColor() const { return entityData.getByte(kDataCollarColor) & 15; }
    void setCollarColor(int color) {
        entityData.set<int8_t>(kDataCollarColor, static_cast<int8_t>(color & 15));
    }
};
