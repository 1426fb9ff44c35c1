#pragma once

#include "world/level/tile/LiquidTile.h"

// Still water and lava (ids 9 and 11). A change next to it turns it back
// into its flowing form, which then recomputes its depth; still lava sets
// fire around itself on random ticks.
class LiquidTileStatic : public LiquidTile {
public:
    // The id of the flowing form it turns into.
    TileID flowingId = 0;

    LiquidTileStatic(int id, int flowingId, const Material& material, const std::string& stillTextureName,
                     const std::string& flowingTextureName);

    // Lava's hardening; a still liquid that remains wakes up.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;

    // Becomes the flowing form with the same data, telling nobody, and
    // schedules its tick.
    void setDynamic(TileSource& region, int x, int y, int z) const;
};
