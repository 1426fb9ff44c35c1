/*
 * Keeps farmland's moisture in the tile data, which tick raises or lowers and getTexture shows.
 * The soil goes back to dirt by three separate paths: drying out in tick, a fall in fallOn, and a
 * solid tile above, noticed in neighborChanged.
 */
#include "world/level/tile/FarmTile.h"

#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"

namespace {

constexpr TileID kDirt = 3;
constexpr TileID kWheat = 59;

} // namespace

FarmTile::FarmTile()
    : Tile(60, *Material::dirt), dirtTexture(_getTextureUVCoordinateSet("dirt", 0)),
      wetTexture(_getTextureUVCoordinateSet("farmland", 0)),
      dryTexture(_getTextureUVCoordinateSet("farmland", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.9375f, 1.0f);
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
}

const AABB& FarmTile::fullCellAt(int x, int y, int z, AABB& buffer) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    // The result refers to the caller's buffer, so it lasts only as long as that does.
    buffer.set(fx, fy, fz, fx + 1.0f, fy + 1.0f, fz + 1.0f);
    return buffer;
}

void FarmTile::becomeDirtUnderSolid(TileSource& region, int x, int y, int z) {
    if (region.getMaterial(x, y + 1, z).solid) {
        region.setTileAndData(x, y, z, FullTile(kDirt, 0), kUpdateAll);
    }
}

const AABB& FarmTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool, int) const {
    return fullCellAt(x, y, z, buffer);
}

const TextureUVSet& FarmTile::getTexture(int8_t face, int data) const {
    if (face != 1) {
        return dirtTexture;
    }
    // Every moisture from 1 to 7 looks wet; only 0 shows the dry texture.
    return data > 0 ? wetTexture : dryTexture;
}

void FarmTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    // The water search runs first and the weather is asked only when it fails. Rain is tested in
    // the cell above, the one open to the sky.
    const bool wet =
        isNearWater(region, x, y, z) || region.dimension->getWeather().isRainingAt(TilePos(x, y + 1, z));
    int data = region.getData(x, y, z);
    if (wet) {
        // One wet tick refills to 7 at once, while drying takes seven ticks to reach 0. The next
        // dry tick then makes dirt, or under wheat writes 0 again.
        data = 7;
    } else if (data > 0) {
        --data;
    } else if (!isUnderCrops(region, x, y, z)) {
        region.setTile(x, y, z, kDirt, kUpdateAll);
        return;
    }
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data)), kUpdateListeners);
}

void FarmTile::fallOn(TileSource& region, int x, int y, int z, Entity&, float distance) const {
    Level& level = *region.level;
    // A fall of 1 tramples half the time; from 1.5 up it is certain, as the float stays below 1,
    // and at 0.5 or less it cannot happen.
    if (!level.isClientSide() && level.random.nextFloat() < distance - 0.5f) {
        region.setTileAndData(x, y, z, FullTile(kDirt, 0), kUpdateAll);
    }
}

void FarmTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    becomeDirtUnderSolid(region, x, y, z);
}

int FarmTile::getResource(Random& random, int, int bonus) const {
    // Falls back to the bare dirt id when no dirt tile is registered.
    return tiles[kDirt] != nullptr ? tiles[kDirt]->getResource(random, 0, bonus) : kDirt;
}

bool FarmTile::isNearWater(TileSource& region, int x, int y, int z) {
    for (int i = x - 4; i <= x + 4; ++i) {
        for (int j = y; j <= y + 1; ++j) {
            for (int k = z - 4; k <= z + 4; ++k) {
                // Compares the material's identity, so any tile made of the water material counts,
                // whatever its id. At worst 9 * 2 * 9 = 162 cells are read.
                if (&region.getMaterial(i, j, k) == Material::water) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool FarmTile::isUnderCrops(TileSource& region, int x, int y, int z) {
    return region.getTile(x, y + 1, z) == kWheat;
}
