#pragma once

#include "world/level/tile/BushTile.h"

// The double plants (id 175). Lower half data bits 0-2 are the variant; the
// upper half has data 8.
class DoublePlantTile : public BushTile {
public:
    // Each indexed by variant.
    TextureAtlasTextureItem sunflowerTextures;
    TextureAtlasTextureItem bottomTextures;
    TextureAtlasTextureItem topTextures;
    TextureAtlasTextureItem carriedTextures;

    DoublePlantTile();

    // Writes the lower half (data `type`) at pos and the upper half (data 8)
    // above it, with `flags`.
    void placeAt(TileSource& region, const TilePos& pos, int type, int flags) const;
};
