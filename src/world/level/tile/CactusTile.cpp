/*
 * Grows a column from its top tile and breaks tiles whose surroundings no longer suit them. tick
 * measures the column downwards, raises the counter in the data and at last puts a new tile above,
 * which neighborChanged then tests at once. neighborChanged removes a tile that canSurvive
 * rejects, and since a tile needs sand or cactus below, that also takes the support from a cactus
 * above it.
 */
#include "world/level/tile/CactusTile.h"

#include "world/entity/Entity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/level/TileSource.h"

CactusTile::CactusTile()
    : Tile(kId, *Material::cactus), topTexture(_getTextureUVCoordinateSet("cactus", 0)),
      sideTexture(_getTextureUVCoordinateSet("cactus", 1)),
      bottomTexture(_getTextureUVCoordinateSet("cactus", 2)) {
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 13;
}

const TextureUVSet& CactusTile::getTexture(int8_t face) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

const AABB& CactusTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool, int) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    // The inset leaves a gap of 1/16, so an entity pressed against the box still lies partly
    // within the cell.
    buffer.set(fx + 0.0625f, fy, fz + 0.0625f, fx + 0.9375f, fy + 0.9375f, fz + 0.9375f);
    return buffer;
}

bool CactusTile::mayPlace(TileSource& region, int x, int y, int z) const {
    // canSurvive reads only the four sides and the tile below, so it can be asked before the
    // cactus is in the cell.
    return mayPlaceIn(region, TilePos(x, y, z)) && canSurvive(region, x, y, z);
}

void CactusTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    if (region.getTile(x, y + 1, z) != 0) {
        return;
    }
    // Counts this tile and the cactus tiles below it: with two below, height ends at 3 and growth
    // stops.
    int height = 1;
    while (region.getTile(x, y - height, z) == id) {
        ++height;
    }
    if (height >= 3) {
        return;
    }
    const int data = region.getData(x, y, z);
    // Values 0 to 9 step up by one; the tick that finds 10 grows instead.
    if (data < 10) {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data + 1)), kUpdateNotOnClient);
        return;
    }
    region.setTileAndData(x, y + 1, z, FullTile(id, 0), kUpdateAll);
    region.setTileAndData(x, y, z, FullTile(id, 0), kUpdateNotOnClient);
    // The new tile was set without a look at its sides; if a solid tile stands beside it, it
    // breaks here and drops its resources.
    neighborChanged(region, x, y + 1, z, x, y, z);
}

void CactusTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!canSurvive(region, x, y, z)) {
        spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
}

void CactusTile::onGraphicsModeChanged(bool isFancy, bool) {
    fancy = isFancy;
    renderLayer = isFancy ? 3 : 4;
}

void CactusTile::entityInside(TileSource&, int, int, int, Entity& entity) const {
    entity.hurt(EntityDamageByTileSource(1, id), 1);
}

bool CactusTile::canSurvive(TileSource& region, int x, int y, int z) const {
    if (region.getMaterial(x - 1, y, z).solid || region.getMaterial(x + 1, y, z).solid ||
        region.getMaterial(x, y, z - 1).solid || region.getMaterial(x, y, z + 1).solid) {
        return false;
    }
    const TileID below = region.getTile(x, y - 1, z);
    return below == id || below == 12;
}
