#pragma once

#include "world/level/tile/BaseRailTile.h"

// The plain rail (id 66), which also takes the curved shapes.
class RailTile : public BaseRailTile {
public:
    TextureUVSet turnedTexture;

    RailTile();
};
