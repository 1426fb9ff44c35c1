#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class Player;
class TileSource;

// A fishing hook.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its owner and reeling in.
class FishingHook : public Entity {
public:
    static constexpr EntityType kType = 0x4D;

    explicit FishingHook(TileSource& region) : Entity(region, false) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Reels the hook in and removes it; answers the rod's wear: 0 on a
    // client or when nothing happened, 3 for a hooked entity, 1 for a catch,
    // 2 for a hook in the ground. The stand-in's hook never catches.
    virtual int32_t retrieve(Player&) {
        remove();
        return 0;
    }

    // The player who cast it.
    EntityUniqueID ownerId = -1;
};
