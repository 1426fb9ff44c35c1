#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The brewing stand (id 117); data bit i shows a bottle in slot i + 1.
class BrewingStandTile : public EntityTile {
public:
    // Scatters the contents of a broken stand.
    Random random;
    TextureUVSet baseTexture;

    BrewingStandTile();
};
