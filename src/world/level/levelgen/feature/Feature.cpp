/*
 * Holds the helpers that the features share for classifying tiles, drawing offsets and writing.
 * Materials are single shared objects compared by address, which is why _materialOf returns a
 * reference.
 */
#include "world/level/levelgen/feature/Feature.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

Feature::Feature(bool update) : update(update), updateFlags(update ? 11 : 4) {}

bool Feature::place(TileSource& region, const TilePos& pos, Random& random) const {
    return place(region, pos.x, pos.y, pos.z, random);
}

const Material& Feature::_materialOf(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile != nullptr ? *tile->material : *Material::air;
}

bool Feature::_isAirOrLeaves(TileID id) {
    const Material& material = _materialOf(id);
    return &material == Material::air || &material == Material::leaves;
}

// Small offsets are likelier: for spread 8 the range is -7 to 7, with 0 coming up 8 times in 64
// and 7 once.
int Feature::_scatter(Random& random, int spread) {
    const int plus = static_cast<int>(random.nextInt(static_cast<uint32_t>(spread)));
    const int minus = static_cast<int>(random.nextInt(static_cast<uint32_t>(spread)));
    return plus - minus;
}

// Radius 7 gives 2 to 6, never 7 itself.
int Feature::_discRadius(Random& random, int radius) {
    return radius - 2 > 0 ? 2 + static_cast<int>(random.nextInt(static_cast<uint32_t>(radius - 2))) : 2;
}

void Feature::_setTile(TileSource& region, int x, int y, int z, FullTile tile) const {
    region.setTileAndData(x, y, z, tile, updateFlags);
}
