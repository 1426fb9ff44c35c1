/*
 * Ties the carpet's existence to the cell below it. canSurvive both answers and acts: it removes a
 * carpet that has lost its support, and neighborChanged calls it for that effect, while mayPlace
 * uses its answer.
 */
#include "world/level/tile/WoolCarpetTile.h"

#include "world/level/TileSource.h"

WoolCarpetTile::WoolCarpetTile() : Tile(kId, *Material::cloth) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.0625f, 1.0f);
    lightBlock[this->id] = kBrightnessMin;
    thickness = 0.07f;
    translucency[this->id] = 0.89f;
    tileKind = kTileKindCarpet;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}

// The height is the same for all data values and for the item, so both arguments are ignored.
const AABB& WoolCarpetTile::getVisualShape(uint8_t, AABB& buffer, bool) const {
    buffer.set(0.0f, 0.0f, 0.0f, 1.0f, 0.0625f, 1.0f);
    return buffer;
}

const TextureUVSet& WoolCarpetTile::getTexture(int8_t face, int data) const {
    const Tile* wool = tiles[35];
    return wool != nullptr ? wool->getTexture(face, data) : texture;
}

bool WoolCarpetTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                      const AABB& shape) const {
    return face == 1 || Tile::shouldRenderFace(region, x, y, z, face, shape);
}

bool WoolCarpetTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return true;
}

bool WoolCarpetTile::mayPlace(TileSource& region, int x, int y, int z) const {
    // The cell normally holds no carpet yet, so canSurvive just answers here and drops nothing.
    return Tile::mayPlace(region, x, y, z) && canSurvive(region, x, y, z);
}

bool WoolCarpetTile::canSurvive(TileSource& region, int x, int y, int z) const {
    // Any id but air counts as support, even a tile that is not solid.
    if (region.getTile(x, y - 1, z) != 0) {
        return true;
    }
    // Guards the removal, since the question may be asked of a cell holding some other tile. The
    // colour is read from the data before air overwrites it.
    if (region.getTile(x, y, z) == id) {
        spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
    return false;
}

void WoolCarpetTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    canSurvive(region, x, y, z);
}

int WoolCarpetTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}
