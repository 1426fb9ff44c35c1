/*
 * Keeps grass alive, spreading or dying by the light in the cell above it, and gives it its faces,
 * colours, drop and spawns. A tick on the host kills the tile, tries one spot to spread to, or
 * does nothing. Fertilizing is separate: it runs many short walks through findPlantSpot, which
 * moves the caller's position, and plants where a walk ends in an empty cell.
 */
#include "world/level/tile/GrassTile.h"

#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr TileID kDirt = 3;

// next % n - 1 for n 3.
int _step(Random& random) {
    return static_cast<int>(random._genRandInt32() % 3u) - 1;
}

} // namespace

GrassTile::GrassTile()
    : Tile(2, *Material::dirt), bottomTexture(_getTextureUVCoordinateSet("dirt", 0)),
      topTexture(_getTextureUVCoordinateSet("grass", 0)),
      sideSnowTexture(_getTextureUVCoordinateSet("grass", 1)),
      carriedTopTexture(_getTextureUVCoordinateSet("grass", 2)),
      sideTexture(_getTextureUVCoordinateSet("grass", 3)),
      carriedSideTexture(_getTextureUVCoordinateSet("grass", 4)) {
    shouldTick[this->id] = 1;
    isotropicFaces = 3;
    renderLayer = 2;
}

const TextureUVSet& GrassTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    if (face == 0 || face == 1) {
        return getTexture(face, 0);
    }
    const Material& above = region.getMaterial(x, y + 1, z);
    // Compared by address, so a copy of a snow material would not match.
    return &above == Material::topSnow || &above == Material::snow ? sideSnowTexture : sideTexture;
}

const TextureUVSet& GrassTile::getTexture(int8_t face, int) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return topTexture;
    default: return sideTexture;
    }
}

const TextureUVSet& GrassTile::getCarriedTexture(int8_t face, int) const {
    switch (face) {
    case 0: return bottomTexture;
    case 1: return carriedTopTexture;
    default: return carriedSideTexture;
    }
}

int GrassTile::getColor(TileSource& region, int x, int y, int z) const {
    return region.getStoredGrassColor(TilePos(x, y, z));
}

int GrassTile::getColor(int) const {
    return 0x87CD49;
}

void GrassTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (region.level->isClientSide()) {
        return;
    }
    const Brightness light = region.getRawBrightness(TilePos(x, y + 1, z), true);
    if (light < 4) {
        // Dying takes both a cover that lets little light through and a 1 in 4 draw.
        if (region.getMaterial(x, y + 1, z).translucency < 0.2f && (random._genRandInt32() & 3u) == 0) {
            region.setTileAndData(x, y, z, FullTile(kDirt, 0), kUpdateListeners);
        }
        // Also reached when the tile survives: in light below 4 it does not spread.
        return;
    }
    if (light < kBrightnessMax - 6) {
        return;
    }
    // One try per tick, at most 1 sideways, 3 down and 1 up. The draw order z, y, x decides which
    // spot a given random sequence picks.
    const int dz = _step(random);
    const int dy = static_cast<int>(random._genRandInt32() % 5u) - 3;
    const int dx = _step(random);
    const TilePos target(x + dx, y + dy, z + dz);
    // Dirt with any other data does not match and is not overgrown.
    if (region.getTileAndData(target) != FullTile(kDirt, 0)) {
        return;
    }
    const TilePos above = target.above();
    const Material& material = region.getMaterial(above);
    // New grass needs light 4 above it, the limit below which a tick could kill it again, and
    // neither a solid nor a liquid there.
    if (region.getRawBrightness(above, true) >= 4 && !material.solid && !material.liquid) {
        region.setTileAndData(target.x, target.y, target.z, FullTile(id, 0), kUpdateListeners);
    }
}

bool GrassTile::onFertilized(TileSource& region, int x, int y, int z) const {
    Random& random = region.level->random;
    for (int i = 16; i < 64; ++i) {
        // Made anew for each walk, since findPlantSpot changes it.
        TilePos pos(x, y + 1, z);
        if (!findPlantSpot(region, pos, i / 16) || region.getTile(pos) != 0) {
            continue;
        }
        // Of the 16 values, 0 gives tile 37, 1 gives tile 38, 2 gives tile 31 with data 2, and the
        // other 13 give tile 31 with data 1.
        const uint32_t kind = random._genRandInt32() & 15u;
        FullTile plant(31, kind == 2 ? 2 : 1);
        if (kind == 0) {
            plant = FullTile(37, 0);
        } else if (kind == 1) {
            plant = FullTile(38, 0);
        }
        const Tile* tile = tiles[plant.id];
        if (tile != nullptr && tile->canSurvive(region, pos.x, pos.y, pos.z)) {
            region.setTileAndData(pos, plant, kUpdateAll);
        }
    }
    return true;
}

int GrassTile::getResource(Random& random, int, int bonus) const {
    return tiles[kDirt] != nullptr ? tiles[kDirt]->getResource(random, 0, bonus) : kDirt;
}

const MobSpawnerData* GrassTile::getMobToSpawn(TileSource& region, const TilePos& pos) const {
    const TilePos above = pos.above();
    if (region.getRawBrightness(above, true) > 8 && region.canSeeSky(above)) {
        return _pickMobToSpawn(region, kMobCategoryCreature, pos);
    }
    return Tile::getMobToSpawn(region, pos);
}

bool GrassTile::findPlantSpot(TileSource& region, TilePos& pos, int steps) {
    Random& random = region.level->random;
    for (int step = 0; step < steps; ++step) {
        pos.x += _step(random);
        const int rise = _step(random);
        // The division comes last and truncates toward zero: rise 1 with a draw of 1 gives 1 / 2 =
        // 0, with a draw of 2 gives 2 / 2 = 1. So the height changes in about 2 of 9 steps. The
        // second draw is made even when rise is 0.
        pos.y += rise * static_cast<int>(random._genRandInt32() % 3u) / 2;
        pos.z += _step(random);
        // Tested after the move, so the starting cell goes unchecked and a failed walk leaves pos
        // on the cell that failed.
        if (region.getTile(pos.below()) != 2 || region.isSolidBlockingTile(pos)) {
            return false;
        }
    }
    return true;
}
