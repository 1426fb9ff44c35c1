#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>
#include <memory>

class TileSource;

// A sheep.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, and its wool byte.
class Sheep : public Animal {
public:
    static constexpr EntityType kType = 0x170D;
    // The wool byte: bit 0x10 sheared, the low four bits the colour.
    static constexpr uint8_t kDataWool = 16;

    explicit Sheep(TileSource& region) : Animal(region) { entityData.define<int8_t>(kDataWool, 0); }

    EntityType getEntityTypeId() const override { return kType; }
    std::unique_ptr<Mob> getBreedOffspring(Animal&) override { return std::make_unique<Sheep>(*region); }

    // Set to 40 by entity event 10, counting down while it grazes.
    int32_t eatAnimationTick = 0;

    int getColor() const { return entityData.getByte(kDataWool) & 15; }
    void setColor(int color) {
        const int wool = entityData.getByte(kDataWool);
        entityData.set<int8_t>(kDataWool, static_cast<int8_t>((wool & 0xF0) | (color & 15)));
    }
    bool isSheared() const { return (entityData.getByte(kDataWool) & 0x10) != 0; }
    void setSheared(bool value) {
        const int wool = entityData.getByte(kDataWool);
        entityData.set<int8_t>(kDataWool, static_cast<int8_t>(value ? wool | 0x10 : wool & ~0x10));
    }
};
