/*
 * Decides when leaves decay, what they drop and how they are tinted. onRemove calls
 * markNearbyLeavesForCheck, which sets the check bit on leaves nearby; a later tick sees the bit,
 * looks for a log with _isConnectedToLog and either clears the bit or calls die. The decay state
 * lives in the tile data, while the search works in decayCells, one scratch array per tile object,
 * so two searches must not overlap. Tinting follows leafFancy, which onGraphicsModeChanged sets.
 */
#include "world/level/tile/LeafTile.h"

#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <algorithm>

namespace {

constexpr TileID kLog = 17;
constexpr TileID kLog2 = 162;
constexpr TileID kTopSnow = 78;
constexpr TileID kSnowBlock = 80;

bool _isLog(TileID id) {
    return id == kLog || id == kLog2;
}

// 1 in n for n = base - (step << bonus) when bonus is at least 1, at least
// `floor`.
uint32_t _odds(int bonus, int base, int step, int floor) {
    if (bonus < 1) {
        return static_cast<uint32_t>(base);
    }
    // The cap keeps the shift within an int, and a positive floor keeps the callers' modulus above
    // 0. For base 20, step 2 and floor 10, bonus 1, 2 and 3 give 16, 12 and 10.
    const int shift = std::min(bonus, 16);
    return static_cast<uint32_t>(std::max(base - (step << shift), floor));
}

const OctaveSimplexNoise& _colorNoise() {
    // Built once, on first use, from a fixed seed, so the noise depends on position alone and not
    // on the world.
    static const OctaveSimplexNoise noise(1234, 1);
    return noise;
}

// The biome of the column; the default biome where the chunk is missing.
const Biome& _biomeAt(TileSource& region, const TilePos& pos) {
    // With no default biome set, the region is asked even when the chunk is missing.
    if (region.getChunkAt(pos) == nullptr && Biome::defaultBiome != nullptr) {
        return *Biome::defaultBiome;
    }
    return region.getBiome(pos);
}

} // namespace

LeafTile::LeafTile(int id, const std::string& textureName)
    : TransparentTile(id, textureName, *Material::leaves) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 6;
    tileKind = kTileKindLeaves;
    shouldTick[this->id] = 1;
    isotropicFaces = 3;
}

void LeafTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    if (region.level->isClientSide()) {
        return;
    }
    const int data = region.getData(x, y, z);
    // Needs the check bit set and the persistent bit clear: data 5 passes, 1 and 13 do not.
    if ((data & (kCheckBit | kPersistentBit)) != kCheckBit) {
        return;
    }
    const TilePos pos(x, y, z);
    // The mark stays when chunks are missing, so a later tick tries again.
    if (!region.hasChunksAt(x, y, z, kDecayRange + 1)) {
        return;
    }
    if (_isConnectedToLog(region, pos)) {
        // Only the check bit goes and the variant stays: 5 becomes 1.
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data & ~kCheckBit)),
                              kUpdateNotOnClient);
    } else {
        die(region, x, y, z);
    }
}

// Flood fill outwards from the logs, one step per pass. Cells hold -1 for blocked, -2 for a leaf
// not yet reached, 0 for a log and n for a leaf n steps from one; the tested leaf is the centre.
// With a log two tiles away along x and a leaf between, pass 1 sets that leaf to 1, pass 2 sets
// the centre to 2, and the result is true.
bool LeafTile::_isConnectedToLog(TileSource& region, const TilePos& pos) const {
    constexpr int kStride = kSide * kSide;
    // Index 5 on each axis: with kSide 11 this is 5 * (121 + 11 + 1) = 665.
    constexpr int kCentre = (kDecayRange + 1) * (kStride + kSide + 1);
    constexpr int kNeighbours[6] = {-kStride, kStride, -kSide, kSide, -1, 1};
    // Cells outside the scanned cube keep this -1. That border stops the fill and keeps cell +
    // offset inside the array and out of the next row.
    decayCells.fill(-1);
    bool anyLog = false;
    for (int dx = -kDecayRange; dx <= kDecayRange; ++dx) {
        for (int dy = -kDecayRange; dy <= kDecayRange; ++dy) {
            for (int dz = -kDecayRange; dz <= kDecayRange; ++dz) {
                const TileID there = region.getTile(pos.x + dx, pos.y + dy, pos.z + dz);
                int8_t value = -1;
                if (_isLog(there)) {
                    value = 0;
                    anyLog = true;
                } else if (_isLeafId(there)) {
                    value = -2;
                }
                decayCells[static_cast<size_t>(kCentre + dx * kStride + dy * kSide + dz)] = value;
            }
        }
    }
    if (!anyLog) {
        return false;
    }
    for (int8_t step = 1; step <= kDecayRange; ++step) {
        for (int dx = -kDecayRange; dx <= kDecayRange; ++dx) {
            for (int dy = -kDecayRange; dy <= kDecayRange; ++dy) {
                const int row = kCentre + dx * kStride + dy * kSide;
                for (int dz = -kDecayRange; dz <= kDecayRange; ++dz) {
                    const int cell = row + dz;
                    // Matching step - 1 exactly keeps cells written in this pass from spreading
                    // before the next one.
                    if (decayCells[static_cast<size_t>(cell)] != step - 1) {
                        continue;
                    }
                    for (const int offset : kNeighbours) {
                        int8_t& next = decayCells[static_cast<size_t>(cell + offset)];
                        if (next == -2) {
                            next = step;
                        }
                    }
                }
            }
        }
        if (decayCells[kCentre] >= 0) {
            return true;
        }
    }
    return false;
}

void LeafTile::onRemove(TileSource& region, int x, int y, int z) const {
    markNearbyLeavesForCheck(region, TilePos(x, y, z));
}

void LeafTile::onGraphicsModeChanged(bool isFancy, bool) {
    drawInnerFaces = isFancy;
    leafFancy = isFancy;
    fancy = isFancy;
    renderLayer = isFancy ? 6 : 2;
}

bool LeafTile::usesSeasonColorMap() const {
    return leafFancy;
}

int LeafTile::getColor(TileSource& region, int x, int y, int z) const {
    // The two results differ in kind, a map position or a plain colour; usesSeasonColorMap returns
    // the same flag and tells callers which they got.
    return leafFancy ? getColorMapColor(region, x, y, z, 5, 7) : averageBiomeColor(region, x, y, z);
}

int LeafTile::getResource(Random&, int, int) const {
    return 6;
}

int LeafTile::getResourceCount(Random& random, int, int) const {
    // spawnResources in this class makes its own roll and does not ask this method.
    return random._genRandInt32() % 20u == 0 ? 1 : 0;
}

void LeafTile::spawnResources(TileSource& region, int x, int y, int z, int data, float, int bonus) const {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    // The sapling and apple rolls are separate, so one leaf can pass both, either or neither.
    // Bonus 3 makes them 1 in 10 and 1 in 120.
    Random& random = level.random;
    if (random._genRandInt32() % _odds(bonus, 20, 2, 10) == 0) {
        popResource(region, x, y, z,
                    ItemInstance(getResource(random, data, bonus), 1, getSpawnResourcesAuxValue(data)));
    }
    if (random._genRandInt32() % _odds(bonus, 200, 10, 40) == 0) {
        dropApple(region, x, y, z, data);
    }
}

int LeafTile::getSpawnResourcesAuxValue(int data) const {
    return data & 3;
}

void LeafTile::playerDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.region != nullptr && !player.region->level->isClientSide() && _isHolding(player, kShearsId)) {
        // The mask strips the check and persistent bits, so the item carries the variant alone.
        popResource(*player.region, x, y, z, ItemInstance(id, 1, data & 3));
        return;
    }
    Tile::playerDestroy(player, x, y, z, data);
}

const MobSpawnerData* LeafTile::getMobToSpawn(TileSource& region, const TilePos& pos) const {
    // Static, so the returned pointer stays valid after the call.
    static const MobSpawnerData kSpider{100, 0x40B23, 0, 1};
    return region.getRawBrightness(pos, true) > 7 ? nullptr : &kSpider;
}

void LeafTile::dropApple(TileSource&, int, int, int, int) const {}

void LeafTile::markNearbyLeavesForCheck(TileSource& region, const TilePos& pos) {
    if (region.level->isClientSide() || !region.hasChunksAt(pos.x, pos.y, pos.z, kDecayRange + 1)) {
        return;
    }
    for (int dx = -kDecayRange; dx <= kDecayRange; ++dx) {
        for (int dy = -kDecayRange; dy <= kDecayRange; ++dy) {
            for (int dz = -kDecayRange; dz <= kDecayRange; ++dz) {
                const TilePos at(pos.x + dx, pos.y + dy, pos.z + dz);
                const FullTile there = region.getTileAndData(at);
                // Leaves already marked are skipped to save a write. Persistent leaves are marked
                // too, but tick ignores them.
                if (_isLeafId(there.id) && (there.data & kCheckBit) == 0) {
                    FullTile marked(there.id, static_cast<uint8_t>(there.data | kCheckBit));
                    region.setTileAndData(at, marked, kUpdateNotOnClient);
                }
            }
        }
    }
}

void LeafTile::die(TileSource& region, int x, int y, int z) const {
    // The data must be read before the tile becomes air, because the sapling's variant comes from
    // it.
    spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

// Red counts in sixteenths of the map. For low 5 and high 7 an open column starts at 13.5/16 and a
// covered one at 5.5/16; the noise adds up to 2/16, so the value stays below 1.
int LeafTile::getColorMapColor(TileSource& region, int x, int y, int z, int low, int high) {
    const int height = region.getHeightmap(x, z);
    int exposed = 8;
    // Starts at the leaf itself, which does not count as cover. From the heightmap upwards the
    // loop does not run and the column is open.
    for (int at = y; at < height; ++at) {
        const TileID there = region.getTile(x, at, z);
        if (there != 0 && !_isLeafId(there) && there != kTopSnow && there != kSnowBlock) {
            exposed = 0;
            break;
        }
    }
    float u = static_cast<float>(low + exposed) / 16.0f + 1.0f / 32.0f;
    if (low < high) {
        const float value =
            (_colorNoise().getValue(static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.01f,
                                    static_cast<float>(z) * 0.01f) +
             1.0f) *
            0.5f;
        u += static_cast<float>(high - low) / 16.0f * std::clamp(value, 0.0f, 1.0f);
    }
    const float green = static_cast<float>(_biomeAt(region, TilePos(x, y, z)).id) / 255.0f;
    return static_cast<int>(255u << 24 | static_cast<uint32_t>(static_cast<int>(u * 255.0f)) << 16 |
                            static_cast<uint32_t>(static_cast<int>(green * 255.0f)) << 8);
}

int LeafTile::averageBiomeColor(TileSource& region, int x, int y, int z) {
    int red = 0;
    int green = 0;
    int blue = 0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) {
                continue;
            }
            const TilePos column(x + 4 * i, y, z + 4 * j);
            const int colour = _biomeAt(region, column).getGrassColor(column);
            red += colour >> 16 & 0xFF;
            green += colour >> 8 & 0xFF;
            blue += colour & 0xFF;
        }
    }
    // The centre is left out of the sums, so dividing by 8 gives the mean and keeps each channel
    // within its own byte.
    return (red / 8) << 16 | (green / 8) << 8 | (blue / 8);
}
