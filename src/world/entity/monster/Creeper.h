#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>

class TileSource;

// A creeper.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Creeper : public Monster {
public:
    static constexpr EntityType kType = 0xB21;
    // 1 while swelling, -1 while shrinking.
    static constexpr uint8_t kDataSwellDir = 16;

    explicit Creeper(TileSource& region) : Monster(region) { entityData.define<int8_t>(kDataSwellDir, -1); }

    EntityType getEntityTypeId() const override { return kType; }

    void setSwellDir(int32_t direction) {
        entityData.set<int8_t>(kDataSwellDir, static_cast<int8_t>(direction));
    }
};
