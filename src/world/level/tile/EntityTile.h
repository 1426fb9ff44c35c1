#pragma once

#include "world/level/tile/Tile.h"

#include <memory>

class TileEntity;

// The base of the tiles whose positions carry a tile entity; the subclass's
// constructor names its type in `tileEntityType`. Tile events and neighbour
// changes at its positions reach the tile entity there.
class EntityTile : public Tile {
public:
    EntityTile(int id, const Material& material);
    EntityTile(int id, const std::string& textureName, const Material& material);

    // The chunk's new tile entity for a position of this tile.
    std::unique_ptr<TileEntity> newTileEntity(const TilePos& pos) const;

    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void triggerEvent(TileSource& region, int x, int y, int z, int event, int parameter) const override;
};
