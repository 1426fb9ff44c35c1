/*
 * Serves several ores with one class by switching on the tile's id for the item, its amount, its
 * aux and the experience. An id without a case drops itself and gives no experience.
 */
#include "world/level/tile/OreTile.h"

#include "util/Random.h"

#include <algorithm>

namespace {

constexpr TileID kCoalOre = 16;
constexpr TileID kLapisOre = 21;
constexpr TileID kDiamondOre = 56;
constexpr TileID kEmeraldOre = 129;
constexpr TileID kQuartzOre = 153;

} // namespace

OreTile::OreTile(int id, const std::string& textureName) : Tile(id, textureName, *Material::stone) {}

int OreTile::getResource(Random&, int, int) const {
    switch (id) {
    case kCoalOre: return 263;
    case kDiamondOre: return 264;
    case kLapisOre: return 351;
    case kEmeraldOre: return 388;
    case kQuartzOre: return 406;
    default: return id;
    }
}

int OreTile::getResourceCount(Random& random, int, int bonus) const {
    int multiplier = 1;
    if (bonus > 0) {
        // With bonus 3 the draw is 0 to 4, less 1 is -1 to 3; clamped at 0 and raised by 1 it
        // gives 1, 1, 2, 3 or 4. No extra is thus twice as likely as any other result.
        const int m = static_cast<int>(random.nextInt(static_cast<uint32_t>(bonus) + 2u)) - 1;
        multiplier = std::max(m, 0) + 1;
    }
    const int count = id == kLapisOre ? 4 + static_cast<int>(random.nextInt(5)) : 1;
    return count * multiplier;
}

int OreTile::getExperienceDrop(Random& random) const {
    switch (id) {
    case kCoalOre: return static_cast<int>(random._genRandInt32() & 1u);
    case kDiamondOre:
    // Gives 3 to 6; coal above gives 0 or 1, and the case below 2 to 4.
    case kEmeraldOre: return static_cast<int>(random._genRandInt32() & 3u) + 3;
    case kLapisOre:
    case kQuartzOre: return static_cast<int>(random.nextInt(3)) + 2;
    default: return 0;
    }
}

int OreTile::getSpawnResourcesAuxValue(int) const {
    return id == kLapisOre ? 4 : 0;
}
