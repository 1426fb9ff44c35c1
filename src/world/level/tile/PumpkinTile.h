#pragma once

#include "world/level/tile/DirectionalTile.h"

// The pumpkin (id 86) and the lit pumpkin (id 91); data bits 0-1 are the
// facing of the carved face.
class PumpkinTile : public DirectionalTile {
public:
    bool lit = false;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet faceTexture;

    PumpkinTile(int id, bool lit);
};
