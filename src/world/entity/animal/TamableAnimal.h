#pragma once

#include "world/entity/ai/goal/SitGoal.h"
#include "world/entity/animal/Animal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"

#include <cstdint>

class TileSource;

// An animal a player can tame.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes, with its
// owner's id and its sitting state.
class TamableAnimal : public Animal {
public:
    // Bit 1 of the flag byte: sitting.
    static constexpr int32_t kFlagSitting = 1;
    // The owner's unique id, -1 for none.
    static constexpr uint8_t kDataOwner = 17;

    explicit TamableAnimal(TileSource& region) : Animal(region) {
        entityData.define<int64_t>(kDataOwner, -1);
    }

    // The owner when it is a player in the level.
    virtual Player* getOwner() {
        Entity* owner = level != nullptr ? level->getEntity(entityData.getInt64(kDataOwner), false) : nullptr;
        return owner != nullptr && owner->getEntityTypeId() == Player::kType ? dynamic_cast<Player*>(owner)
                                                                             : nullptr;
    }
    bool isTame() const { return entityData.getInt64(kDataOwner) != -1; }
    void setOwner(int64_t id) { entityData.set<int64_t>(kDataOwner, id); }
    bool isSitting() const { return entityData.getFlag(kDataAgeFlags, kFlagSitting); }
    // Also the sit goal's order.
    void setSitting(bool sit) {
        if (sitGoal != nullptr) {
            sitGoal->setSitOrder(sit);
        }
        if (sit) {
            entityData.setFlag(kDataAgeFlags, kFlagSitting);
        } else {
            entityData.clearFlag(kDataAgeFlags, kFlagSitting);
        }
    }

    // The goal in the goal list that keeps it seated; not owned.
    SitGoal* sitGoal = nullptr;
};
