#pragma once

#include "world/level/tile/RotatedPillarTile.h"

#include <vector>

// The base of the two log tiles; data bits 0-1 are the wood type.
class LogTile : public RotatedPillarTile {
public:
    // By wood type.
    std::vector<TextureUVSet> sideTextures;
    std::vector<TextureUVSet> endTextures;

    explicit LogTile(int id);
};
