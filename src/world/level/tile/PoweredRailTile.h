#pragma once

#include "world/level/tile/BaseRailTile.h"

// The golden rail (id 27), straight only.
class PoweredRailTile : public BaseRailTile {
public:
    TextureUVSet poweredTexture;

    PoweredRailTile();
};
