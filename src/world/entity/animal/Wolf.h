#pragma once

#include "world/entity/animal/TamableAnimal.h"

#include <cmath>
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

    // Bit 2 of the synchronised byte 14.
    bool isAngry() const { return entityData.getFlag(kDataAgeFlags, 2); }
    // The sideways roll of a shaking wolf at partial tick a, `offset` ahead
    // in the shake.
    float getBodyRollAngle(float a, float offset) const {
        float d = (shakeAnimO + (shakeAnim - shakeAnimO) * a + offset) / 1.8f;
        d = 3.1415927f * (d < 0.0f ? 0.0f : (d > 1.0f ? 1.0f : d));
        return std::sin(d * 11.0f) * std::sin(d) * 0.15f * 3.1415927f;
    }

    // Head tilt of a begging wolf, 0 to 1, and its previous tick's value.
    float interestAngle = 0.0f;
    float interestAngleO = 0.0f;
    // The shake after leaving water, and its previous tick's value.
    float shakeAnim = 0.0f;
    float shakeAnimO = 0.0f;

    int getCollarColor() const { return entityData.getByte(kDataCollarColor) & 15; }
    void setCollarColor(int color) {
        entityData.set<int8_t>(kDataCollarColor, static_cast<int8_t>(color & 15));
    }
};
