#pragma once

#include "world/entity/projectile/Throwable.h"

#include <cstdint>

class TileSource;

// A thrown splash potion.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class ThrownPotion : public Throwable {
public:
    static constexpr EntityType kType = 0x56;
    // The potion id, a synchronised short.
    static constexpr uint8_t kDataPotion = 16;

    explicit ThrownPotion(TileSource& region) : Throwable(region) {
        rendererId = 31;
        entityData.define<int16_t>(kDataPotion, 0);
    }

    EntityType getEntityTypeId() const override { return kType; }
};
