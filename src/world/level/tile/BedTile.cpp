/*
 * Sets up the bed's shape and textures, and provides two static helpers that work on the region
 * alone, one for the occupied bit and one for finding standing room.
 */
#include "world/level/tile/BedTile.h"

#include "Core/Math/TilePos.h"
#include "world/level/TileSource.h"

BedTile::BedTile() : DirectionalTile(26, *Material::bed) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.5625f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("bed", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 0;
    renderShape = 14;
}

// Only bit 2 changes, so data 9 becomes 13 and back to 9. The other half of the bed is not
// touched.
void BedTile::setOccupied(TileSource& region, int32_t x, int32_t y, int32_t z, bool occupied) {
    const FullTile tile = region.getTileAndData(x, y, z);
    const auto data = static_cast<uint8_t>(occupied ? tile.data | 4 : tile.data & ~4);
    region.setTileAndData(x, y, z, FullTile(tile.id, data), 3);
}

bool BedTile::findStandUpPosition(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t,
                                  TilePos& out) {
    // Tries the bed's own height before one tile lower, from the -x, -z corner onwards. For a bed
    // at y 64 the first pass needs a floor at 63 with 64 and 65 empty. `out` is written only on
    // success.
    for (int32_t dy = 0; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dz = -1; dz <= 1; ++dz) {
                const int32_t sx = x + dx;
                const int32_t sy = y - dy;
                const int32_t sz = z + dz;
                if (region.isSolidBlockingTile(sx, sy - 1, sz) && region.getTile(sx, sy, sz) == 0 &&
                    region.getTile(sx, sy + 1, sz) == 0) {
                    out = TilePos(sx, sy, sz);
                    return true;
                }
            }
        }
    }
    return false;
}
