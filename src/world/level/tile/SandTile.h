#pragma once

#include "world/level/tile/HeavyTile.h"

// Sand (id 12); data 0 sand, any other value red sand.
class SandTile : public HeavyTile {
public:
    TextureUVSet sandTexture;
    TextureUVSet redSandTexture;

    SandTile();
};
