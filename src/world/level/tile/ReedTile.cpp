/*
 * Grows, supports and breaks a reed column. mayPlace is the single rule for footing: canSurvive
 * repeats it, and neighborChanged breaks the reed when it fails. Growth by tick and by fertilizer
 * both keep to three tiles, each measuring the column itself.
 */
#include "world/level/tile/ReedTile.h"

#include "world/level/TileSource.h"

namespace {

constexpr int kReedsItemId = 338;

} // namespace

ReedTile::ReedTile(const std::string& textureName) : Tile(kId, textureName, *Material::plant) {
    setVisualShape(0.125f, 0.0f, 0.125f, 0.875f, 1.0f, 0.875f);
    renderShape = 1;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}

const AABB& ReedTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking, int) const {
    // An empty box, so entities walk through the reeds.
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

bool ReedTile::mayPlace(TileSource& region, int x, int y, int z) const {
    const TileID below = region.getTile(x, y - 1, z);
    // A reed on a reed needs no water of its own; the bottom one answers for the column.
    if (below == id) {
        return true;
    }
    if (below != 2 && below != 3 && below != 12) {
        return false;
    }
    // The water must lie level with the ground block, not with the reed. Materials are shared
    // objects, so comparing addresses is enough.
    return &region.getMaterial(x - 1, y - 1, z) == Material::water ||
           &region.getMaterial(x + 1, y - 1, z) == Material::water ||
           &region.getMaterial(x, y - 1, z - 1) == Material::water ||
           &region.getMaterial(x, y - 1, z + 1) == Material::water;
}

void ReedTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    // Anything above stops growth here, so in a column only the top reed ages.
    if (region.getTile(x, y + 1, z) != 0) {
        return;
    }
    int below = 0;
    // Counts reeds beneath, stopping at two, since two below and this one already make the full
    // three.
    while (below < 2 && region.getTile(x, y - below - 1, z) == id) {
        ++below;
    }
    if (below >= 2) {
        return;
    }
    const int age = region.getData(x, y, z);
    // Ages 0 to 14 each step up by one, and the tick at 15 adds the new reed and resets this one
    // to 0, which makes 16 ticks per tile.
    if (age == 15) {
        region.setTileAndData(x, y + 1, z, FullTile(id, 0), kUpdateAll);
        region.setTileAndData(x, y, z, FullTile(id, 0), kUpdateNotOnClient);
    } else {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(age + 1)), kUpdateNotOnClient);
    }
}

void ReedTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!canSurvive(region, x, y, z)) {
        _popItem(region, x, y, z, kReedsItemId);
        // The update reaches the reed above, which then finds its footing gone and breaks in turn.
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
}

bool ReedTile::canSurvive(TileSource& region, int x, int y, int z) const {
    return mayPlace(region, x, y, z);
}

int ReedTile::getResource(Random&, int, int) const {
    return kReedsItemId;
}

bool ReedTile::onFertilized(TileSource& region, int x, int y, int z) const {
    // Finds the lowest reed, then the first cell above the highest one, so top - bottom is the
    // height. A lone reed at 64 gives 64 and 65, a height of 1, and the loop below fills 65 and
    // 66.
    int bottom = y;
    while (bottom > 0 && region.getTile(x, bottom - 1, z) == id) {
        --bottom;
    }
    int top = y;
    while (top < 128 && region.getTile(x, top, z) == id) {
        ++top;
    }
    if (top - bottom >= 3) {
        return false;
    }
    // Stops at the first cell that is not air, so nothing in the way is overwritten.
    for (int at = top; at < bottom + 3 && region.getTile(x, at, z) == 0; ++at) {
        region.setTileAndData(x, at, z, FullTile(id, 0), kUpdateAll);
    }
    return true;
}

void ReedTile::onGraphicsModeChanged(bool isFancy, bool) {
    fancy = isFancy;
    renderLayer = isFancy ? 3 : 4;
}

int ReedTile::getColor(TileSource& region, int x, int y, int z) const {
    // Borrows the grass tile's tint and falls back to -1 while that tile is not registered.
    return grass != nullptr ? grass->getColor(region, x, y, z) : -1;
}
