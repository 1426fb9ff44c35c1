#pragma once

#include "world/level/tile/TransparentTile.h"

// The base of the two leaf tiles. Data bits 0-1 are the variant, bit 2 a
// pending decay check, bit 3 persistent (never decays).
class LeafTile : public TransparentTile {
public:
    // Fancy graphics: see-through leaves coloured from the colour map.
    bool leafFancy = false;

    LeafTile(int id, const std::string& textureName);

    // True when each of the six neighbours is a leaf tile or a tile whose
    // translucency entry is not positive: such a leaf hides the faces of its
    // neighbours.
    template <TileReader R>
    static bool isDeepLeafTile(R& region, const TilePos& pos) {
        return _isDeepLeafTileIn(region, pos);
    }
};
