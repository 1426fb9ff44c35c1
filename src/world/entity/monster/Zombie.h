#pragma once

#include "world/entity/monster/Monster.h"

class TileSource;

// A zombie.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Zombie : public Monster {
public:
    static constexpr EntityType kType = 0x30B20;

    explicit Zombie(TileSource& region) : Monster(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    static constexpr uint8_t kDataBaby = 12;
    // Synchronised byte 12.
    virtual void setBaby(bool baby) {
        entityData.define<int8_t>(kDataBaby, 0);
        entityData.set<int8_t>(kDataBaby, baby ? 1 : 0);
    }
    bool isBaby() const override { return entityData.getByte(kDataBaby) == 1; }
};
