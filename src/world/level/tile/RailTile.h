#pragma once

#include "world/level/tile/BaseRailTile.h"

// The plain rail (id 66), which also takes the curved shapes.
class RailTile : public BaseRailTile {
public:
    TextureUVSet turnedTexture;

    RailTile();

    // The turned texture for the curves (data 6 and above).
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // A signal source next to a rail with three rail neighbours settles it
    // again.
    void onRailNeighbourChanged(TileSource& region, int x, int y, int z, int data, int shape,
                                TileID neighbour) const override;
};
