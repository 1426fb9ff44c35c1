#pragma once

#include "world/level/tile/HeavyTile.h"

#include <array>

// The anvil (id 145). Data bits 0-1 are the facing, bits 2-3 the damage.
class AnvilTile : public HeavyTile {
public:
    TextureUVSet baseTexture;
    // Intact, slightly and very damaged.
    std::array<TextureUVSet, 3> topTextures;

    AnvilTile();

    // Only stores the tile: its translucency entry stays unset (-1).
    Tile& init() override;
};
