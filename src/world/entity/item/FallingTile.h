#pragma once

#include "world/entity/Entity.h"
#include "world/level/TileID.h"

#include <cstdint>

class TileSource;

// A tile in free fall (sand, gravel, an anvil): it falls under gravity and,
// once on the ground, puts its tile back where it came to rest, or drops it
// as an item when the tile cannot go there.
//
// Stand-in until the creatures and other entities exist: the fall, the
// landing and the drop, as the heavy tiles need them. Not yet: the hurt a
// falling anvil does (and the wear it takes), the short placed state, save
// data and the synchronised tile a client copy draws.
//
// Used by the thread that ticks its level.
class FallingTile : public Entity {
public:
    static constexpr EntityType kType = 0x42;
    // A tile that has fallen this many ticks without landing is gone.
    static constexpr int32_t kMaxFallTicks = 100;
    // Synchronised: the tile id in the low byte, its data in the next.
    static constexpr uint8_t kDataTile = 20;

    // Carrying air, as the entity factory makes it.
    explicit FallingTile(TileSource& region);
    // At (x, y, z), its box's centre; `creative` leaves no item when the tile
    // cannot be placed.
    FallingTile(TileSource& region, float x, float y, float z, FullTile tile, bool creative);

    EntityType getEntityTypeId() const override { return kType; }
    float getShadowRadius() const override { return 0.0f; }
    float getCenterHeight() const override { return 0.0f; }
    bool isPickable() const override { return !removed; }
    void tick() override;

    FullTile tile;
    // Drop nothing when the tile cannot be placed.
    bool noDrop = false;
    // Ticks spent falling.
    int32_t time = 0;
};
