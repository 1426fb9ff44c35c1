#pragma once

#include "world/level/tile/Tile.h"

// A tile that lets light through and culls the faces between equal tiles.
class TransparentTile : public Tile {
public:
    // Faces between two tiles of this kind are drawn too.
    bool drawInnerFaces = false;

    TransparentTile(int id, const std::string& textureName, const Material& material);

    // Not against a tile of the same id unless inner faces are drawn.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
};
