#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>

class TileSource;

// An animal a player can tame.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes, with its
// owner's id.
class TamableAnimal : public Animal {
public:
    // The owner's unique id, -1 for none.
    static constexpr uint8_t kDataOwner = 17;

    explicit TamableAnimal(TileSource& region) : Animal(region) {
        entityData.define<int64_t>(kDataOwner, -1);
    }

    bool isTame() const { return entityData.getInt64(kDataOwner) != -1; }
    void setOwner(int64_t id) { entityData.set<int64_t>(kDataOwner, id); }
    // Bit 1 of the synchronised byte 14 (beside the baby flag).
    bool isSitting() const { return entityData.getFlag(kDataAgeFlags, 1); }
};
