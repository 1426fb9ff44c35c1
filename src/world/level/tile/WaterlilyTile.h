#pragma once

#include "world/level/tile/BushTile.h"

// The water lily (id 111): floats on a water source, with a thin collision
// box; a boat that drives into it breaks it and loses half its speed.
class WaterlilyTile : public BushTile {
public:
    static constexpr TileID kId = 111;

    // The inventory icon.
    TextureUVSet carriedTexture;

    WaterlilyTile();

    // Its thin shape, for collision too.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    int getColor(TileSource& region, int x, int y, int z) const override;
    int getColor(int data) const override;
    void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const override;
    // Below y 128 over a water source.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // Flowing water only.
    bool canStandOn(TileID below) const override;
};
