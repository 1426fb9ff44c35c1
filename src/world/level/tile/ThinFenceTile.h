#pragma once

#include "world/level/tile/Tile.h"

// Iron bars (id 101) and glass panes (id 102).
class ThinFenceTile : public Tile {
public:
    // The narrow edge the pane mesh draws.
    TextureUVSet edgeTexture;
    bool dropsSelf = false;

    ThinFenceTile(int id, const std::string& textureName, const std::string& edgeTextureName,
                  const Material& material, bool dropsSelf);
};
