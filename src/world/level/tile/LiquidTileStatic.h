#pragma once

#include "world/level/tile/LiquidTile.h"

// Still water and lava (ids 9 and 11); only still lava ticks.
class LiquidTileStatic : public LiquidTile {
public:
    // The id of the flowing form it turns into.
    TileID flowingId = 0;

    LiquidTileStatic(int id, int flowingId, const Material& material, const std::string& stillTextureName,
                     const std::string& flowingTextureName);
};
