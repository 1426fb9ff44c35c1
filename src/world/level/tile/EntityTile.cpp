/*
 * Links a tile, one object for all its positions, to the state kept per position: it creates the
 * tile entity by type and looks it up in the region again for each event.
 */
#include "world/level/tile/EntityTile.h"

#include "world/level/TileSource.h"
#include "world/level/tile/entity/TileEntity.h"

EntityTile::EntityTile(int id, const Material& material) : Tile(id, material) {}

EntityTile::EntityTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {}

// Uses tileEntityType as the subclass's constructor left it.
std::unique_ptr<TileEntity> EntityTile::newTileEntity(const TilePos& pos) const {
    return TileEntity::create(tileEntityType, pos);
}

void EntityTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    // Without a tile entity here the change is dropped.
    if (TileEntity* tileEntity = region.getTileEntity(x, y, z)) {
        tileEntity->onNeighborChanged(region, nx, ny, nz);
    }
}

void EntityTile::triggerEvent(TileSource& region, int x, int y, int z, int event, int parameter) const {
    if (TileEntity* tileEntity = region.getTileEntity(x, y, z)) {
        tileEntity->triggerEvent(event, parameter);
    }
}
