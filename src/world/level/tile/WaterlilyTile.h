#pragma once

#include "world/level/tile/BushTile.h"

// The water lily (id 111).
class WaterlilyTile : public BushTile {
public:
    // The inventory icon.
    TextureUVSet carriedTexture;

    WaterlilyTile();
};
