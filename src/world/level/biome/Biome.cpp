/*
 * Supplies the defaults that biome kinds inherit: spawn lists, colours, plants and the surface of
 * a new column. Constructing a biome enters it in the shared table, from which getBiome and
 * snowLevels read. During generation buildSurfaceAt passes the biome's own tiles to _buildSurface,
 * which lays bedrock and then replaces the upper stone, while decorate hands over to the
 * decorator.
 */
#include "world/level/biome/Biome.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/FoliageColor.h"
#include "world/level/GrassColor.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/biome/MutatedBiome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <utility>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kBedrock = 7;
constexpr TileID kStillWater = 9;
constexpr TileID kSand = 12;
constexpr TileID kGravel = 13;
constexpr TileID kSandstone = 24;
constexpr TileID kYellowFlower = 37;
constexpr TileID kIce = 79;

// The default spawn lists.
constexpr EntityType kSheep = 0x170D;
constexpr EntityType kPig = 0x170C;
constexpr EntityType kChicken = 0x170A;
constexpr EntityType kCow = 0x170B;
constexpr EntityType kSpider = 0x40B23;
constexpr EntityType kZombie = 0x30B20;
constexpr EntityType kZombieVillager = 0x30B2C;
constexpr EntityType kSkeleton = 0x10B22;
constexpr EntityType kCreeper = 0xB21;
constexpr EntityType kSlime = 0xB25;
constexpr EntityType kEnderMan = 0xB26;
constexpr EntityType kBat = 0x8113;

} // namespace

std::array<Biome*, Biome::kBiomeCount> Biome::biomes{};
Biome* Biome::ocean = nullptr;
Biome* Biome::plains = nullptr;
Biome* Biome::hell = nullptr;
Biome* Biome::defaultBiome = nullptr;

Biome::Biome(int32_t id, int32_t kind) : Biome(id, kind, std::make_unique<BiomeDecorator>()) {}

// A null decorator is replaced by a default one, so the member is set from the start. Within this
// constructor the plain name decorator means the parameter, which has been moved from by the time
// the body runs.
Biome::Biome(int32_t id, int32_t kind, std::unique_ptr<BiomeDecorator> decorator)
    : decorator(decorator != nullptr ? std::move(decorator) : std::make_unique<BiomeDecorator>()), kind(kind),
      id(id), noiseA(std::make_unique<OctaveSimplexNoise>(2345, 1)),
      noiseB(std::make_unique<OctaveSimplexNoise>(1234, 1)) {
    creatures = {{12, kSheep, 2, 3}, {10, kPig, 1, 3}, {10, kChicken, 2, 4}, {8, kCow, 2, 3}};
    monsters = {{8, kSpider, 2, 3},  {12, kZombie, 2, 4}, {2, kZombieVillager, 1, 1}, {6, kSkeleton, 1, 3},
                {4, kCreeper, 1, 1}, {4, kSlime, 2, 3},   {1, kEnderMan, 1, 1},       {4, kBat, 1, 1}};
    // Only the low eight bits choose the slot, while the id field keeps the full value: id 300
    // would land in slot 44.
    biomes[static_cast<size_t>(id & 0xFF)] = this;
}

// Does not touch the table, so the pointer in biomes must be cleared or replaced by whoever
// destroys a biome.
Biome::~Biome() = default;

Biome& Biome::setColor(int32_t rgb, bool halveSecond) {
    const uint32_t value = static_cast<uint32_t>(rgb);
    // Swaps the outer channels: 0x112233 becomes 0xFF332211.
    color =
        static_cast<int32_t>(0xFF000000u | (value & 0xFFu) << 16 | (value & 0xFF00u) | (value >> 16 & 0xFFu));
    // The mask removes the bit each channel's shift spills into the next one, so 0x112233 becomes
    // 0x081119.
    secondColor = halveSecond ? static_cast<int32_t>(value >> 1 & 0x7F7F7Fu) : color;
    return *this;
}

Biome& Biome::setColor(int32_t rgb) {
    return setColor(rgb, false);
}

const Feature* Biome::getTreeFeature(Random& random) const {
    if (random._genRandInt32() % 10u == 0) {
        return &decorator->fancyTree;
    }
    return &decorator->normalTree;
}

const Feature& Biome::getGrassFeature(Random&) const {
    return decorator->grassFeature;
}

Color Biome::getSkyColor(float temperature) const {
    // A third of the temperature, held within -1 and 1. At 0.5 this is about 0.167, which gives a
    // hue near 0.614 and a saturation near 0.517.
    const float t = Mth::clamp(temperature * 0.33333334f, -1.0f, 1.0f);
    return Color::fromHSB(0.62222224f - t * 0.05f, 0.5f + t * 0.1f);
}

const std::vector<MobSpawnerData>& Biome::getMobs(MobCategory category) const {
    static const std::vector<MobSpawnerData> none;
    // All bits of the category must match, not just some: the monster and creature values share
    // bits, so a plain non-zero test would give the monster list for creatures.
    if ((category & kMobCategoryMonster) == kMobCategoryMonster) {
        return monsters;
    }
    if ((category & kMobCategoryCreature) == kMobCategoryCreature) {
        return creatures;
    }
    if ((category & kMobCategoryWaterCreature) == kMobCategoryWaterCreature) {
        return waterCreatures;
    }
    return none;
}

int32_t Biome::getFoliageColor(const TilePos&) const {
    return FoliageColor::get(Mth::clamp(getTemperature(), 0.0f, 1.0f), Mth::clamp(downfall, 0.0f, 1.0f));
}

void Biome::getFlowerTypeAndData(FullTile& out, Random&, const TilePos&) const {
    out = FullTile(kYellowFlower, 0);
}

void Biome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                     float springLimit) const {
    decorator->decorate(source, random, *this, chunkMin, limited, springLimit);
}

void Biome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const {
    _buildSurface(random, chunk, column, noise, FullTile(topTile, topData), fillerTile);
}

int32_t Biome::getGrassColor(const TilePos&) const {
    return GrassColor::get(Mth::clamp(getTemperature(), 0.0f, 1.0f), Mth::clamp(downfall, 0.0f, 1.0f));
}

void Biome::refreshBiome(int32_t) {}

int32_t Biome::getTemperatureCategory() const {
    return temperature < 0.2f ? 1 : (temperature < 1.0f ? 2 : 3);
}

Biome::SnowLevels Biome::snowLevels() {
    SnowLevels levels{};
    // Runs through kBiomeCount itself, because the extra last entry is the default biome.
    for (int id = 0; id <= kBiomeCount; ++id) {
        const Biome* biome = getBiome(id);
        levels[static_cast<size_t>(id)] = static_cast<int8_t>(biome != nullptr ? biome->getSnowLevel() : -1);
    }
    return levels;
}

bool Biome::isSame(const Biome* other) const {
    return other == this || (other != nullptr && other->kind == kind);
}

std::unique_ptr<Biome> Biome::createMutatedCopy(int32_t id) {
    return std::make_unique<MutatedBiome>(id, *this);
}

void Biome::setSnow(float accumulation, float lower, float upper) {
    snowAccumulation = accumulation;
    initialSnowAccumulation = accumulation;
    lowerSnowLimit = lower;
    upperSnowLimit = upper;
}

bool Biome::_isAir(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile == nullptr || tile->material == Material::air;
}

void Biome::_placeBedrock(Random& random, LevelChunk& chunk, int32_t base) {
    const int32_t layers = static_cast<int32_t>(random._genRandInt32() & 3u) + 1;
    for (int32_t y = 0; y <= layers; ++y) {
        chunk.tiles[static_cast<size_t>(base + y)] = kBedrock;
    }
}

// Scans down from the top of the column and treats each stretch of stone under air as a new
// surface. The random draws come in a fixed order (depth, bedrock, then sandstone), so reordering
// them changes the terrain a seed produces.
void Biome::_buildSurface(Random& random, LevelChunk& chunk, const TilePos& column, float noise, FullTile top,
                          TileID filler) const {
    // Noise 0 gives a depth of 3 and noise 6 gives 5; around -9 it reaches 0, which leaves the
    // surface bare.
    const int32_t depth = Mth::truncToInt(random.nextFloat() * 0.25f + (noise * 0.33333334f + 3.0f));
    const int32_t base = LevelChunk::tileIndex(column.x & 15, 0, column.z & 15);
    // Must come before the scan, which ends at the first bedrock it meets; y 1 is bedrock at the
    // latest.
    _placeBedrock(random, chunk, base);
    const FullTile columnTop = top;
    const TileID columnFiller = filler;
    // -1 means no surface has begun since the last air, a positive value is the filler still to
    // place, and 0 leaves the remaining stone alone until air appears again.
    int32_t run = -1;
    for (int32_t y = kChunkHeight - 1; y > 0; --y) {
        const int32_t index = base + y;
        const TileID id = chunk.tiles[static_cast<size_t>(index)];
        if (id == kBedrock) {
            return;
        }
        if (id != kStone) {
            if (_isAir(id)) {
                run = -1;
            }
            continue;
        }
        if (run == -1) {
            if (depth <= 0) {
                top = FullTile::AIR;
                filler = kStone;
            } else if (y >= 59 && y <= 64) {
                top = columnTop;
                filler = columnFiller;
            }
            // An air top below y 63 turns into water or ice, so a bare column is not left with a
            // gap at y 62, the one level where this replacement gets written.
            if (y < 63 && _isAir(top.id)) {
                top = FullTile(getTemperature() < 0.15f ? kIce : kStillWater, 0);
            }
            run = depth;
            // With a depth of 3, stone from y 62 up gets the top tile, 53 to 61 gets filler, and
            // anything lower gets gravel with plain stone beneath.
            if (y >= 62) {
                chunk.tiles[static_cast<size_t>(index)] = top.id;
                chunk.data.set(index, top.data);
            } else if (y < 56 - static_cast<int64_t>(depth)) {
                chunk.tiles[static_cast<size_t>(index)] = kGravel;
                top = FullTile::AIR;
                filler = kStone;
            } else {
                chunk.tiles[static_cast<size_t>(index)] = filler;
            }
        } else if (run > 0) {
            --run;
            chunk.tiles[static_cast<size_t>(index)] = filler;
            // Sand is followed by sandstone that gets thicker with height: if the last sand lies
            // at y 70, 7 to 10 tiles follow. As filler is then no longer sand, this happens once
            // per stretch.
            if (run == 0 && filler == kSand) {
                run = static_cast<int32_t>(random._genRandInt32() & 3u) + std::max(0, y - 63);
                filler = kSandstone;
            }
        }
    }
}
