#pragma once

#include "world/entity/Entity.h"
#include "world/level/TileID.h"

#include <cstdint>

class TileSource;

// A tile in free fall (sand, gravel, an anvil, a snow layer): it falls under
// gravity and, once on the ground, puts its tile back where it came to rest,
// or drops it as an item when the tile cannot go there. A falling anvil hurts
// the mobs it lands on and may wear down a step, or break and vanish.
//
// Used by the thread that ticks its level.
class FallingTile : public Entity {
public:
    static constexpr EntityType kType = 0x42;
    static constexpr int32_t kRendererId = 33;
    // The carried tile: id + data * 256.
    static constexpr uint8_t kDataTile = 20;
    // A tile still falling after this many ticks is gone.
    static constexpr int32_t kMaxFallTicks = 100;

    // Carrying air, as the entity factory makes it; loading fills in the tile.
    explicit FallingTile(TileSource& region);
    // At (x, y, z), its box's centre; `noDrop` leaves no item when the tile
    // cannot be placed.
    FallingTile(TileSource& region, float x, float y, float z, FullTile tile, bool noDrop);

    void tick() override;
    float getShadowRadius() const override { return 0.0f; }
    float getCenterHeight() const override { return 0.0f; }
    bool isPickable() const override { return !removed; }
    EntityType getEntityTypeId() const override { return kType; }
    // An anvil's landing: each mob it meets takes 2 a block past the first
    // (at most 40), and the anvil may wear a step.
    void causeFallDamage(float distance) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The carried tile, from the synchronised data.
    FullTile getFullTile() const;

    // Drop nothing when the tile cannot be placed.
    bool noDrop = false;
    // 0 while falling, 1 once placed.
    int32_t state = 0;
    // Ticks spent placed; the entity goes on the third.
    int32_t placedTicks = 0;
    // Ticks spent falling.
    int32_t time = 0;
    // A worn-out anvil: neither placed nor dropped.
    bool broken = false;
    bool hurtEntities = false;
    int32_t fallDamageMax = 40;
    float fallDamageAmount = 2.0f;

private:
    void _setFullTile(FullTile tile);
};
