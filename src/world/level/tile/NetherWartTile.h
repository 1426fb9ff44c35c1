#pragma once

#include "world/level/tile/BushTile.h"

#include <array>

// Nether wart (id 115); the data is the growth stage 0-3.
class NetherWartTile : public BushTile {
public:
    std::array<TextureUVSet, 3> stageTextures;

    explicit NetherWartTile(const std::string& textureName);
};
