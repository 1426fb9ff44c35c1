/*
 * Two tests decide a plant's fate: canStandOn for the ground, and canSurvive, which adds light.
 * tick and neighborChanged both lead to dropIfUnsupported, which removes a plant that fails.
 * canStandOn and dropIfUnsupported are virtual, so a derived plant can change its ground or its
 * way of dying without touching the callers.
 */
#include "world/level/tile/BushTile.h"

#include "world/level/Level.h"
#include "world/level/TileSource.h"

BushTile::BushTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    shouldTick[this->id] = 1;
    setVisualShape(0.3f, 0.0f, 0.3f, 0.7f, 0.6f, 0.7f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 1;
}

const AABB& BushTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking, int) const {
    // Collision gets a default box and picking the full cell; either way the result refers to the
    // caller's buffer.
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    buffer.set(fx, fy, fz, fx + 1.0f, fy + 1.0f, fz + 1.0f);
    return buffer;
}

bool BushTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return mayPlace(region, x, y, z, static_cast<int8_t>(1));
}

bool BushTile::mayPlace(TileSource& region, int x, int y, int z, int8_t) const {
    // Light is not tested here: at brightness 7 with no sky in view a plant can be placed, and its
    // next survival check drops it.
    return mayPlaceIn(region, TilePos(x, y, z)) && canStandOn(region.getTile(x, y - 1, z));
}

void BushTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    dropIfUnsupported(region, x, y, z);
}

void BushTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    dropIfUnsupported(region, x, y, z);
}

bool BushTile::canSurvive(TileSource& region, int x, int y, int z) const {
    const TilePos pos(x, y, z);
    return (region.getRawBrightness(pos, true) >= 8 || region.canSeeSky(pos)) &&
           canStandOn(region.getTile(x, y - 1, z));
}

bool BushTile::canStandOn(TileID below) const {
    return below == 2 || below == 3 || below == 60 || below == 243;
}

void BushTile::dropIfUnsupported(TileSource& region, int x, int y, int z) const {
    if (canSurvive(region, x, y, z)) {
        return;
    }
    if (id == 31 || id == 175 || id == 32) {
        region.level->addDestroyEffects(region, x, y, z);
    }
    // The data is read from the plant still standing here, so this must come before the cell turns
    // to air.
    spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

bool BushTile::_staysAfterSupportCheck(TileSource& region, int x, int y, int z) const {
    dropIfUnsupported(region, x, y, z);
    // dropIfUnsupported returns nothing, so the cell is read again to learn the outcome.
    return region.getTile(x, y, z) == id;
}
