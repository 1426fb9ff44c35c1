/*
 * Grows a crop by raising its data value, through random ticks or fertilizer, and derives texture,
 * picking box and drops from that value. A tick checks support, light and ripeness in turn, and
 * only then draws against odds taken from getGrowthSpeed. Seed and produce ids come from virtual
 * methods, so a derived crop can change what it drops and still use the shared drop code.
 */
#include "world/level/tile/CropTile.h"

#include "util/Random.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <algorithm>

namespace {

constexpr int kSeedsId = 295;
constexpr int kWheatId = 296;
constexpr TileID kFarmland = 60;

} // namespace

CropTile::CropTile(int id, const std::string& textureName)
    : BushTile(id, textureName, *Material::plant), wheatTextures(_getTextureItem("wheat")) {
    shouldTick[this->id] = 1;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.25f, 1.0f);
    renderShape = 6;
    renderLayer = 4;
}

bool CropTile::onFertilized(TileSource& region, int x, int y, int z) const {
    const int data = region.getData(x, y, z);
    if (data >= 7) {
        return false;
    }
    // The draw adds 2, 3 or 4 stages. From stage 4 that gives 6, 7 or 8, and the cap turns 8 into
    // 7.
    const int stage = std::min(data + 2 + static_cast<int>(region.level->random._genRandInt32() % 3u), 7);
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(stage)), kUpdateListeners);
    return true;
}

const TextureUVSet& CropTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    // The qualified call skips virtual dispatch, so a derived crop that overrides only the data
    // overload still gets the wheat texture here.
    return CropTile::getTexture(face, region.getData(x, y, z));
}

const TextureUVSet& CropTile::getTexture(int8_t, int data) const {
    return wheatTextures.getUV(std::min(data, 7));
}

const AABB& CropTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool picking,
                              int) const {
    // Outside picking the box is a default AABB; the stage matters only for picking.
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    const int stage = std::min(region.getData(x, y, z), 7);
    const float height = static_cast<float>(stage + 1) * 0.14285715f;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    buffer.set(fx, fy, fz, fx + 1.0f, fy + height, fz + 1.0f);
    return buffer;
}

bool CropTile::isCropTile() const {
    return true;
}

void CropTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    // A crop that fails the support check must stop here, because the write at the end would set
    // the crop tile again.
    if (!_staysAfterSupportCheck(region, x, y, z)) {
        return;
    }
    if (region.getRawBrightness(TilePos(x, y, z), true) < kBrightnessMax - 6) {
        return;
    }
    const int data = region.getData(x, y, z);
    if (data >= 7) {
        return;
    }
    // On wet farmland throughout, with no crops beside it, the speed is 10 and 25 / 10 truncates
    // to odds of 2. Halved to 5 by crowding, it gives 1 in 5.
    const int odds = static_cast<int>(25.0f / getGrowthSpeed(region, x, y, z, id));
    if (odds != 0 && random._genRandInt32() % static_cast<uint32_t>(odds) != 0) {
        return;
    }
    region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data + 1)), kUpdateListeners);
}

int CropTile::getResource(Random&, int data, int) const {
    return data == 7 ? getProduceId() : -1;
}

void CropTile::spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                              int bonus) const {
    Tile::spawnResources(region, x, y, z, data, chance, bonus);
    if (region.level->isClientSide()) {
        return;
    }
    Random& random = region.level->random;
    int rolls = 3;
    // A bonus of -1 would make the divisor zero, so it keeps the plain three rolls.
    if (bonus + 1 != 0) {
        rolls += static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(bonus + 1));
    }
    const Item* seed = getSeedItem();
    for (int i = 0; i < rolls; ++i) {
        // The draw is 0 to 14, so stage 0 succeeds 1 time in 15 and stage 7 8 times in 15. It
        // stands before the null test, so a missing seed item still uses up the random numbers.
        if (static_cast<int>(random._genRandInt32() % 15u) <= data && seed != nullptr) {
            popResource(region, x, y, z, ItemInstance(*seed, 1, 0));
        }
    }
}

bool CropTile::canStandOn(TileID below) const {
    return below == kFarmland;
}

const Item* CropTile::getSeedItem() const {
    return Item::items[kSeedsId];
}

int CropTile::getProduceId() const {
    return kWheatId;
}

float CropTile::getGrowthSpeed(TileSource& region, int x, int y, int z, TileID like) {
    const bool north = region.getTile(x, y, z - 1) == like;
    const bool south = region.getTile(x, y, z + 1) == like;
    const bool west = region.getTile(x - 1, y, z) == like;
    const bool east = region.getTile(x + 1, y, z) == like;
    const bool diagonal = region.getTile(x - 1, y, z - 1) == like ||
                          region.getTile(x + 1, y, z - 1) == like ||
                          region.getTile(x + 1, y, z + 1) == like || region.getTile(x - 1, y, z + 1) == like;
    float speed = 1.0f;
    for (int i = x - 1; i <= x + 1; ++i) {
        for (int j = z - 1; j <= z + 1; ++j) {
            const FullTile ground = region.getTileAndData(TilePos(i, y - 1, j));
            float value = 0.0f;
            if (ground.id == kFarmland) {
                value = ground.data != 0 ? 3.0f : 1.0f;
            }
            // The centre cell keeps its full weight: wet ground counts 3 there and 0.75 in each of
            // the eight cells around it.
            if (i != x || j != z) {
                value *= 0.25f;
            }
            speed += value;
        }
    }
    // A single straight row of the same crop keeps full speed; a corner or a diagonal neighbour
    // halves it once, however many there are.
    if (diagonal || ((west || east) && (north || south))) {
        speed /= 2.0f;
    }
    return speed;
}

const TextureUVSet& CropTile::_fourStageTexture(const TextureAtlasTextureItem& textures, int data) {
    // Plain halving would give stage 6 texture 3, the ripe one, so 6 is held at texture 2. Stages
    // 0 to 5 give 0, 0, 1, 1, 2, 2.
    int index = data / 2;
    if (data >= 7) {
        index = 3;
    } else if (data == 6) {
        index = 2;
    }
    return textures.getUV(std::max(index, 0));
}

int CropTile::_produceCount(Random& random, int bonus) {
    // Bonus -1 is handled first to avoid a modulo by zero; bonus 2 gives 1 to 3.
    if (bonus + 1 == 0) {
        return 1;
    }
    return 1 + static_cast<int>(random._genRandInt32() % static_cast<uint32_t>(bonus + 1));
}
