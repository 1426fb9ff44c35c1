/*
 * Lets a small mushroom creep to other cells on random ticks and turn into a huge one when
 * fertilized. canSurvive is the shared test: placing adds it to the bush rule, and the spread asks
 * it of the empty cells it tries. The spread keeps no state of its own and works from the region
 * and random source handed to it.
 */
#include "world/level/tile/Mushroom.h"

#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/HugeMushroomFeature.h"

namespace {

constexpr TileID kBrownMushroom = 39;
constexpr TileID kRedMushroom = 40;
constexpr TileID kMycelium = 110;
constexpr TileID kPodzol = 243;
// Of this kind in the box around a mushroom, it no longer spreads.
constexpr int kCrowd = 5;

// A cell beside `origin`: x and z within 1, y within 1 (four draws).
TilePos _nearby(const TilePos& origin, Random& random) {
    // The remainder 0 to 2 less 1 gives -1 to 1 evenly. Height is up minus down, so it stays level
    // half the time and shifts by -1 or 1 a quarter of the time each.
    const int dx = static_cast<int>(random._genRandInt32() % 3u) - 1;
    const int up = static_cast<int>(random._genRandInt32() & 1u);
    const int down = static_cast<int>(random._genRandInt32() & 1u);
    const int dz = static_cast<int>(random._genRandInt32() % 3u) - 1;
    return {origin.x + dx, origin.y + up - down, origin.z + dz};
}

} // namespace

Mushroom::Mushroom(int id, const std::string& textureName) : BushTile(id, textureName, *Material::plant) {
    setVisualShape(0.3f, 0.0f, 0.3f, 0.7f, 0.4f, 0.7f);
    renderLayer = 0;
    renderShape = 65;
    shouldTick[this->id] = 1;
}

bool Mushroom::onFertilized(TileSource& region, int x, int y, int z) const {
    Level& level = *region.level;
    // A client stops at the first test, so the level's random is drawn on the host alone.
    if (!level.isClientSide() && level.random.nextFloat() < 0.4f) {
        growHuge(region, TilePos(x, y, z), level.random);
    }
    return true;
}

bool Mushroom::mayPlace(TileSource& region, int x, int y, int z, int8_t face) const {
    return BushTile::mayPlace(region, x, y, z, face) && canSurvive(region, x, y, z);
}

void Mushroom::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (random._genRandInt32() % 25u != 0) {
        return;
    }
    int count = 0;
    for (int i = x - 4; i <= x + 4; ++i) {
        for (int k = z - 4; k <= z + 4; ++k) {
            for (int j = y - 1; j <= y + 1; ++j) {
                // The box includes the ticking mushroom itself, so four others of its id are
                // enough to stop the spread.
                if (region.getTile(i, j, k) == id && ++count >= kCrowd) {
                    return;
                }
            }
        }
    }
    TilePos origin(x, y, z);
    TilePos target = _nearby(origin, random);
    // A random walk: origin moves on only when the target is empty and fit, otherwise the next
    // draw starts from the same origin. With four good steps and the final draw, the new mushroom
    // can stand up to five cells away in x or z.
    for (int i = 0; i < 4; ++i) {
        if (region.getTile(target) == 0 && canSurvive(region, target.x, target.y, target.z)) {
            origin = target;
        }
        target = _nearby(origin, random);
    }
    // The loop ends with a fresh draw that it has not tested, so the same test is needed once more
    // before placing.
    if (region.getTile(target) == 0 && canSurvive(region, target.x, target.y, target.z)) {
        region.setTileAndData(target.x, target.y, target.z, FullTile(id, 0), kUpdateAll);
    }
}

bool Mushroom::canSurvive(TileSource& region, int x, int y, int z) const {
    if (y < 0 || y > 127) {
        return false;
    }
    const TileID below = region.getTile(x, y - 1, z);
    // Tested before the light, so a mushroom on these two grounds survives at full brightness.
    if (below == kPodzol || below == kMycelium) {
        return true;
    }
    return region.getRawBrightness(TilePos(x, y, z), true) <= 12 && canStandOn(below);
}

bool Mushroom::canStandOn(TileID below) const {
    return solid[below] != 0;
}

void Mushroom::growHuge(TileSource& region, const TilePos& pos, Random& random) const {
    region.setTileAndData(pos.x, pos.y, pos.z, FullTile::AIR, kUpdateAll);
    if (id != kBrownMushroom && id != kRedMushroom) {
        return;
    }
    // By now the small mushroom's cell is already air, so a failed placement has to put a tile
    // back.
    const HugeMushroomFeature feature(true, id == kBrownMushroom ? 0 : 1);
    if (!feature.place(region, pos.x, pos.y, pos.z, random)) {
        const FullTile back(id, static_cast<uint8_t>(region.getData(pos)));
        region.setTileAndData(pos.x, pos.y, pos.z, back, kUpdateAll);
    }
}
