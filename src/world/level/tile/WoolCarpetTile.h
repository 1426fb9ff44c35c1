#pragma once

#include "world/level/tile/Tile.h"

// The carpet (id 171): a 1/16 high covering whose data is its colour, drawn
// with the wool's textures. It needs a tile below and drops when that goes.
class WoolCarpetTile : public Tile {
public:
    static constexpr TileID kId = 171;

    WoolCarpetTile();

    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // The wool's texture of the same face and colour.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // The top is always drawn.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    // True over any tile; an unsupported carpet drops and goes.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    int getSpawnResourcesAuxValue(int data) const override;
};
