#pragma once

#include "world/entity/animal/Animal.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <cstdint>

class TileSource;

// An animal a player can tame.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes, with its
// owner's id, its owner and its sitting state.
class TamableAnimal : public Animal {
public:
    // The owner's unique id, -1 for none.
    static constexpr uint8_t kDataOwner = 17;
    // Bit of the age flags (data 14) set while the animal sits.
    static constexpr int32_t kFlagSitting = 1;

    explicit TamableAnimal(TileSource& region) : Animal(region) {
        entityData.define<int64_t>(kDataOwner, -1);
    }

    bool isTame() const { return entityData.getInt64(kDataOwner) != -1; }
    void setOwner(int64_t id) { entityData.set<int64_t>(kDataOwner, id); }
    // The owner when it is a player of the animal's dimension; else null.
    Player* getOwner() const {
        const int64_t id = entityData.getInt64(kDataOwner);
        if (id == -1 || region == nullptr) {
            return nullptr;
        }
        Entity* owner = region->dimension->getEntity(id, false);
        return owner != nullptr && owner->getEntityTypeId() == 0x13F ? static_cast<Player*>(owner) : nullptr;
    }
    bool isSitting() const { return entityData.getFlag(kDataAgeFlags, kFlagSitting); }
    // Writes the sit order too.
    void setSitting(bool sit) {
        sitOrder = sit;
        if (sit) {
            entityData.setFlag(kDataAgeFlags, kFlagSitting);
        } else {
            entityData.clearFlag(kDataAgeFlags, kFlagSitting);
        }
    }

    // The owner wants the animal to stay seated (the sit goal's order).
    bool sitOrder = false;
};
