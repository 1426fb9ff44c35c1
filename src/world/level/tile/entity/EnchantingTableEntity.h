#pragma once

#include "world/level/tile/entity/TileEntity.h"

// The book of an enchanting table (type 9, "EnchantTable"): it opens and
// turns toward a player within 3 blocks and flips its pages. Saved with the
// base keys only; no tile names this type, so one comes only from a saved
// compound.
class EnchantingTableEntity : public TileEntity {
public:
    static constexpr int32_t kType = 9;
    static constexpr float kPlayerRange = 3.0f;

    explicit EnchantingTableEntity(const TilePos& pos);

    // The book's step; no base tick.
    void tick(TileSource& region) override;

    float open = 0.0f;
    float oOpen = 0.0f;
    float rot = 0.0f;
    float oRot = 0.0f;
    float tRot = 0.0f;
    float flip = 0.0f;
    float oFlip = 0.0f;
    float flipT = 0.0f;
    float flipA = 0.0f;
    int32_t time = 0;
};
