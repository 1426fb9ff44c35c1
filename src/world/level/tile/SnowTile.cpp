/*
 * Melts a snow block by replacing it with a snow layer whose height falls as block light rises.
 * Its drop is a fixed four snowballs, whatever the data.
 */
#include "world/level/tile/SnowTile.h"

#include "world/level/TileSource.h"

#include <algorithm>

namespace {

constexpr TileID kTopSnow = 78;
constexpr int kSnowballId = 332;

} // namespace

SnowTile::SnowTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    shouldTick[this->id] = 1;
    isotropicFaces = 255;
}

void SnowTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    const TileID above = region.getTile(x, y + 1, z);
    // Snow covered by a layer or by another block of its own kind does not melt, so a pile goes
    // from the top down.
    if (above == kTopSnow || above == id) {
        return;
    }
    const int light = region.getBrightness(LightLayer::Block, TilePos(x, y, z));
    if (light <= 11) {
        return;
    }
    // Each light level above 11 takes one step off: light 12 leaves layer data 7, light 14 leaves
    // 5.
    const int melt = std::min(light - 11, 8);
    const FullTile left = melt >= 8 ? FullTile::AIR : FullTile(kTopSnow, static_cast<uint8_t>(8 - melt));
    region.setTileAndData(x, y, z, left, kUpdateListeners);
}

bool SnowTile::getCollisionShape(AABB& out, Entity&, int x, int y, int z) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    out.set(fx, fy, fz, fx + 1.0f, fy + 1.0f, fz + 1.0f);
    return true;
}

int SnowTile::getResource(Random&, int, int) const {
    return kSnowballId;
}

int SnowTile::getResourceCount(Random&, int, int) const {
    return 4;
}
