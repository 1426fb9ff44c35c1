#pragma once

#include "world/entity/monster/Zombie.h"

class TileSource;

// A zombie villager.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class ZombieVillager : public Zombie {
public:
    static constexpr EntityType kType = 0x30B2C;

    explicit ZombieVillager(TileSource& region) : Zombie(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    static constexpr uint8_t kDataProfession = 16;
    // Synchronised byte 16.
    virtual void setProfession(int profession) {
        entityData.define<int8_t>(kDataProfession, 0);
        entityData.set<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    }
    int getProfession() const { return entityData.getByte(kDataProfession); }
};
