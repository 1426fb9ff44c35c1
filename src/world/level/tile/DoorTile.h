#pragma once

#include "world/level/tile/Tile.h"

// The doors: wooden (id 64) and iron (id 71, the metal material). Each half
// is one tile; the lower half holds the facing and the open bit, the upper
// half bit 3 and the hinge bit.
class DoorTile : public Tile {
public:
    TextureUVSet woodUpperTexture;
    TextureUVSet woodLowerTexture;
    TextureUVSet ironLowerTexture;
    TextureUVSet ironUpperTexture;

    DoorTile(int id, const Material& material);
};
