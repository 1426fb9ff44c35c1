#pragma once

#include "world/level/tile/Tile.h"

// The base of water and lava. Data bits 0-2 are the depth (0 a source), bit 3
// marks liquid that fell from above.
class LiquidTile : public Tile {
public:
    // Top and bottom faces.
    TextureUVSet stillTexture;
    // The four side faces.
    TextureUVSet flowingTexture;
    // The still texture's animation frames.
    TextureAtlasTextureItem stillTextureItem;
    int32_t stillFrameCount = 0;

    LiquidTile(int id, const Material& material, const std::string& stillTextureName,
               const std::string& flowingTextureName);

    // Water is walked through, lava is not.
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
};
