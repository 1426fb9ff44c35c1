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

    // An empty one, as the entity factory makes it.
    explicit ItemEntity(TileSource& region);
    ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& item);

    EntityType getEntityTypeId() const override { return kType; }
    void tick() override;

    ItemInstance item;
    int32_t pickupDelay = 0;
    int32_t throwDelay = 0;
};
