#pragma once

#include "world/entity/Entity.h"
#include "world/item/ItemInstance.h"

#include <cstdint>

class TileSource;

// A dropped stack lying in the world. Players pick it up once both delays
// have run out; each counts down every tick.
//
// Stand-in until item entities exist: the stack, its place and its delays.
//
// Used by the thread that ticks its level.
class ItemEntity : public Entity {
public:
    static constexpr EntityType kType = 64;

    ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& item);

    EntityType getEntityTypeId() const override { return kType; }
    void tick() override;

    ItemInstance item;
    int32_t pickupDelay = 0;
    int32_t throwDelay = 0;
};

// Experience dropped as orbs.
//
// Stand-in until orbs exist: no orb is made.
class ExperienceOrb {
public:
    static void spawnOrbs(TileSource& region, const Vec3& pos, int32_t amount);
};
