/*
 * Grows a stem from stage 0 to 7 on ticks and, once ripe, sets a fruit in a cell beside it. The
 * fruit tile given to the constructor decides the textures and the seeds, and its id is what tick
 * and getFruitDirection look for next to the stem. The stem keeps no record of its fruit: the link
 * is worked out from the neighbouring cells on each call, so a ripe stem whose fruit is gone can
 * set another.
 */
#include "world/level/tile/StemTile.h"

#include "util/Random.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/CropTile.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kPumpkinSeedsId = 361;
constexpr int kMelonSeedsId = 362;
// The one fruit id that selects the melon texture and seeds; any other fruit gets the pumpkin
// ones.
constexpr TileID kMelon = 103;

// The cells beside a stem, in the order the fruit tries them.
constexpr std::array<std::array<int, 2>, 4> kSides = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

} // namespace

StemTile::StemTile(int id, const Tile& fruit) : BushTile(id, "melon_stem", *Material::plant), fruit(&fruit) {
    const std::string name = fruit.id == kMelon ? "melon_stem" : "pumpkin_stem";
    connectedTexture = _getTextureUVCoordinateSet(name, 1);
    straightTexture = _getTextureUVCoordinateSet(name, 0);
    shouldTick[this->id] = 1;
    setVisualShape(0.375f, 0.0f, 0.375f, 0.625f, 0.25f, 0.625f);
    renderShape = 19;
}

bool StemTile::onFertilized(TileSource& region, int x, int y, int z) const {
    const int data = region.getData(x, y, z);
    // The draw adds 0 to 2 on top of the fixed 2: stage 3 with a draw of 1 becomes 6, while stage
    // 6 would reach at least 8 and is held at 7.
    const int stage = std::min(7, data + 2 + static_cast<int>(region.level->random._genRandInt32() % 3u));
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(stage)), kUpdateListeners);
    return true;
}

const AABB& StemTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    buffer.set(0.375f, 0.0f, 0.375f, 0.625f, static_cast<float>(2 * data + 2) / 16.0f, 0.625f);
    return buffer;
}

const TextureUVSet& StemTile::getTexture(int8_t, int) const {
    return straightTexture;
}

void StemTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    // A stem that failed its support check must not go on to grow or set fruit.
    if (!_staysAfterSupportCheck(region, x, y, z)) {
        return;
    }
    // The light is read one cell above the stem and may be at most 6 below the maximum.
    if (region.getRawBrightness(TilePos(x, y + 1, z), true) < kBrightnessMax - 6) {
        return;
    }
    const float speed = CropTile::getGrowthSpeed(region, x, y, z, id);
    // Truncation plus one keeps the odds at 1 or more, so the modulo below has no zero divisor. A
    // speed of 4 gives 1 + 6 = 7, one growth in 7 ticks on average.
    const uint32_t odds = 1u + static_cast<uint32_t>(25.0f / speed);
    if (random._genRandInt32() % odds != 0) {
        return;
    }
    const int data = region.getData(x, y, z);
    if (data < 7) {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data + 1)), kUpdateListeners);
        return;
    }
    // All four sides are checked before anything is placed, since a fruit on a later side must
    // also stop the stem. A fruit set by another stem counts too.
    for (const auto& [dx, dz] : kSides) {
        if (region.getTile(x + dx, y, z + dz) == fruit->id) {
            return;
        }
    }
    for (const auto& [dx, dz] : kSides) {
        const TileID below = region.getTile(x + dx, y - 1, z + dz);
        if (region.getTile(x + dx, y, z + dz) == 0 && (below == 60 || below == 3 || below == 2)) {
            region.setTile(x + dx, y, z + dz, fruit->id, kUpdateAll);
            return;
        }
    }
}

int StemTile::getColor(int data) const {
    // Packed as red, green, blue: stage 0 is (0, 255, 0) and stage 7 is (224, 199, 28). Data 8
    // would make red 256 and overflow its byte.
    return (32 * data) << 16 | (255 - 8 * data) << 8 | (4 * data);
}

int StemTile::getColor(TileSource& region, int x, int y, int z) const {
    return getColor(region.getData(x, y, z));
}

int StemTile::getResource(Random&, int, int) const {
    // Tile::spawnResources skips ids of 0 or less, so the seeds come from the override below
    // alone.
    return -1;
}

void StemTile::spawnResources(TileSource& region, int x, int y, int z, int data, float chance, int) const {
    Tile::spawnResources(region, x, y, z, data, chance, 0);
    if (region.level->isClientSide()) {
        return;
    }
    const Item* seed = Item::items[fruit->id == kMelon ? kMelonSeedsId : kPumpkinSeedsId];
    Random& random = region.level->random;
    for (int i = 0; i < 3; ++i) {
        // The draw is 0 to 14, so stage 0 succeeds 1 time in 15 and stage 7 8 times in 15. It
        // comes before the null test, so three numbers are used up even without a seed item.
        if (static_cast<int>(random._genRandInt32() % 15u) <= data && seed != nullptr) {
            popResource(region, x, y, z, ItemInstance(*seed, 1, 0));
        }
    }
}

int StemTile::getFruitDirection(TileSource& region, int x, int y, int z) const {
    if (region.getData(x, y, z) < 7) {
        return -1;
    }
    // The result is an index into kSides, so reordering that table changes both where fruit is set
    // and what the directions mean. With several fruits around, the first in that order wins.
    for (int direction = 0; direction < 4; ++direction) {
        const auto& [dx, dz] = kSides[static_cast<size_t>(direction)];
        if (region.getTile(x + dx, y, z + dz) == fruit->id) {
            return direction;
        }
    }
    return -1;
}
