#pragma once

#include "world/level/tile/LiquidTile.h"

// Flowing water and lava (ids 8 and 10).
class LiquidTileDynamic : public LiquidTile {
public:
    // Scratch state of one tick call on the level's thread: the shared tile
    // object serves every position.
    int32_t adjacentSources = 0;
    int32_t spreadDistances[4] = {};
    bool spreadFlags[4] = {};

    LiquidTileDynamic(int id, const Material& material, const std::string& stillTextureName,
                      const std::string& flowingTextureName);
};
