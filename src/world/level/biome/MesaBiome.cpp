/*
 * Paints mesa columns with sand, clay bands and optional stone pillars, all derived from tables
 * that depend only on the level seed. refreshBiome builds a complete Strata and publishes it
 * through an atomic pointer; buildSurfaceAt and getBand read whichever set is current, without
 * locking. The surface pass walks each column downwards, first raising pillars and then covering
 * the stone it meets. The 64 bands are indexed by height, so neighbouring columns line up into
 * layers.
 */
#include "world/level/biome/MesaBiome.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TileID kStone = 1;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kBedrock = 7;
constexpr TileID kSand = 12;
constexpr TileID kStainedClay = 159;
constexpr TileID kHardenedClay = 172;
constexpr int32_t kMaxClayLayers = 15;

// Paints 2 to 5 runs, each lengthBase to lengthBase + 2 bands long, over whatever is there. A run
// is cut at the end instead of wrapping: start 62 with length 3 paints only 62 and 63.
void _setRuns(std::array<uint8_t, 64>& bands, Random& random, uint32_t lengthBase, uint8_t colour) {
    const uint32_t runs = (random._genRandInt32() & 3u) + 2u;
    for (uint32_t run = 0; run < runs; ++run) {
        const uint32_t length = random.nextInt(3) + lengthBase;
        const uint32_t start = random._genRandInt32() & 63u;
        for (uint32_t i = start; i < start + length && i < 64; ++i) {
            bands[i] = colour;
        }
    }
}

// Compares the material instead of an id; an id with no tile registered counts as not water.
bool _isWater(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile != nullptr && tile->material == Material::water;
}

} // namespace

// The order of the steps fixes the look of a seed: they share one generator, and later colours
// overwrite earlier ones.
MesaBiome::Strata::Strata(int32_t seed) : seed(seed) {
    bands.fill(kHardenedClayBand);
    Random random(static_cast<uint32_t>(seed));
    bandOffsetNoise = std::make_unique<OctaveSimplexNoise>(random, 1);
    for (uint32_t i = 0;;) {
        // Steps by 1 to 5, plus the increment below, so these single bands lie 2 to 6 apart. The
        // step can pass 63, hence the check before writing.
        i += random.nextInt(5) + 1;
        if (i < 64) {
            bands[i] = 1;
        }
        ++i;
        if (i >= 64) {
            break;
        }
    }
    _setRuns(bands, random, 1, 4);
    _setRuns(bands, random, 2, 12);
    _setRuns(bands, random, 1, 14);
    const uint32_t whites = random.nextInt(3) + 3;
    uint32_t k = 0;
    for (uint32_t i = 0; i < whites; ++i) {
        // Each white band lies 4 to 19 above the last, so five of them can reach 95 and those from
        // 64 up are dropped.
        k += (random._genRandInt32() & 15u) + 4u;
        if (k >= 64) {
            continue;
        }
        bands[k] = 0;
        if (k > 1 && random.nextBoolean()) {
            bands[k - 1] = 8;
        }
        if (k < 63 && random.nextBoolean()) {
            bands[k + 1] = 8;
        }
    }
    // Starting again from the seed keeps the pillar noises independent of how many draws the bands
    // used.
    Random pillars(static_cast<uint32_t>(seed));
    pillarNoise = std::make_unique<OctaveSimplexNoise>(pillars, 4);
    pillarHeightNoise = std::make_unique<OctaveSimplexNoise>(pillars, 1);
}

void MesaBiome::Decorator::decorateOres(TileSource& source, Random& random, const TilePos& origin) const {
    BiomeDecorator::decorateOres(source, random, origin);
    placeOreVeins(source, random, origin, 20, goldOre, 32, 80);
}

// Hands its own Decorator to Biome, so that the gold veins of decorateOres take part in the
// decoration.
MesaBiome::MesaBiome(int32_t id, bool pillars, bool forest)
    : Biome(id, kKindMesa, std::make_unique<Decorator>()), pillars(pillars), forest(forest) {
    temperature = 2.0f;
    downfall = 0.0f;
    rain = false;
    creatures.clear();
    topTile = kSand;
    topData = 1;
    fillerTile = kHardenedClay;
    decorator->treeCount = -999.0f;
    decorator->deadBushCount = 20;
    decorator->reedsCount = 3;
    decorator->cactusCount = 5;
    decorator->flowerCount = 0;
    if (forest) {
        decorator->treeCount = 5.0f;
    }
}

MesaBiome::~MesaBiome() = default;

const Feature* MesaBiome::getTreeFeature(Random&) const {
    return &decorator->normalTree;
}

int32_t MesaBiome::getFoliageColor(const TilePos&) const {
    return static_cast<int32_t>(0xFFAEA42Au);
}

int32_t MesaBiome::getGrassColor(const TilePos&) const {
    return static_cast<int32_t>(0xFF90814Du);
}

// Builds the tables before taking the lock, so the mutex covers only publishing and storing. The
// release store pairs with the acquire loads, so a reader that sees the pointer also sees finished
// tables.
void MesaBiome::refreshBiome(int32_t seed) {
    const Strata* current = published.load(std::memory_order_acquire);
    if (current != nullptr && current->seed == seed) {
        return;
    }
    auto strata = std::make_unique<Strata>(seed);
    const std::lock_guard<std::mutex> lock(builtMutex);
    // The raw pointer has to be taken before the move below empties strata; the move leaves the
    // tables at the same address.
    published.store(strata.get(), std::memory_order_release);
    built.push_back(std::move(strata));
}

const MesaBiome::Strata& MesaBiome::strata() const {
    const Strata* current = published.load(std::memory_order_acquire);
    if (current != nullptr) {
        return *current;
    }
    // Built on the first call that needs it and shared by all mesa biomes; C++ makes this
    // initialisation safe between threads.
    static const Strata unseeded(0);
    return unseeded;
}

// Shifts y by a rounded noise that varies slowly over x and z. With n = 0.6 the offset is 1, so y
// 70 reads band (70 + 64 + 1) % 64 = 7. The second modulo keeps the index in 0 to 63 for negative
// sums too.
uint8_t MesaBiome::getBand(int32_t x, int32_t y, int32_t z) const {
    const Strata& tables = strata();
    const float n = tables.bandOffsetNoise->getValue(static_cast<float>(x) * 0.001953125f,
                                                     static_cast<float>(z) * 0.001953125f);
    const int32_t offset = static_cast<int32_t>(std::nearbyint(n * 2.0f));
    const int32_t index = ((y + 64 + offset) % 64 + 64) % 64;
    return tables.bands[static_cast<size_t>(index)];
}

std::unique_ptr<Biome> MesaBiome::createMutatedCopy(int32_t id) {
    // The parameter hides the member, so this-> is needed to test the biome being copied, not the
    // new id.
    const bool bryce = this->id == BiomeId::kMesa;
    auto variant = std::make_unique<MesaBiome>(id, bryce, forest);
    if (bryce) {
        variant->name = name + " (Bryce)";
    } else {
        variant->depth = 0.45f;
        variant->scale = 0.3f;
        variant->name = name + " M";
    }
    variant->setColor(color, true);
    return variant;
}

// Builds one column from the top down. A run starts at the first stone under air and ends after a
// depth set by the noise and the height.
void MesaBiome::buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const {
    const Strata& tables = strata();
    // Index of the column's y 0, to which y is added directly. The mask also works for negative
    // coordinates: -1 & 15 is 15.
    const int32_t base = LevelChunk::tileIndex(column.x & 15, 0, column.z & 15);
    _placeBedrock(random, chunk, base);
    const float wx = static_cast<float>(column.x);
    const float wz = static_cast<float>(column.z);
    float pillarTop = 0.0f;
    if (pillars) {
        const float d = tables.pillarNoise->getValue(wx * 0.1f, wz * 0.1f);
        // Pillars need both noises away from zero, and h caps them. With e = 1 and a height noise
        // of 0.25, h is 13 + 14 = 27, below 35.5, so the top is 27 + 64 = 91.
        const float e = std::min(d, std::fabs(noise));
        if (e > 0.0f) {
            const float h = std::ceil(std::fabs(tables.pillarHeightNoise->getValue(wx * 0.001953125f,
                                                                                   wz * 0.001953125f)) *
                                      50.0f) +
                            14.0f;
            pillarTop = std::min(e * e * 35.5f, h) + 64.0f;
        }
    }
    const int32_t pillarHeight = Mth::truncToInt(pillarTop);
    // Base depth of the cover. Noise 0 gives 3 whatever the draw, which adds less than 0.25; noise
    // 3 gives 4.
    const int32_t m = Mth::truncToInt(random.nextFloat() * 0.25f + (noise * 0.33333334f + 3.0f));
    // True where the noise is within a third of an even whole number, which makes alternating
    // patches.
    const bool plain = std::cos(noise * 3.1415927f) > 0.5f;
    const TileID filler = m > 0 ? fillerTile : kStone;
    // Writes the id only and leaves the tile's data as it was; setWithData is for tiles whose data
    // matters.
    const auto set = [&](int32_t y, TileID id) { chunk.tiles[static_cast<size_t>(base + y)] = id; };
    const auto setWithData = [&](int32_t y, TileID id, uint8_t data) {
        set(y, id);
        chunk.data.set(base + y, data);
    };
    const auto setBand = [&](int32_t y) {
        const uint8_t band = getBand(column.x, y, column.z);
        if (band == kHardenedClayBand) {
            set(y, kHardenedClay);
        } else {
            setWithData(y, kStainedClay, band);
        }
    };
    // -1 means the next stone starts a new run, a positive value counts the tiles still to cover,
    // and 0 leaves stone alone until air is met again.
    int32_t run = -1;
    bool sandTop = false;
    int32_t layers = 0;
    for (int32_t y = kChunkHeight - 1; y > 0 && layers < kMaxClayLayers; --y) {
        TileID id = chunk.tiles[static_cast<size_t>(base + y)];
        if (id == kBedrock) {
            return;
        }
        // The new stone is handled by the rest of this same step, so pillars get their clay cover
        // like natural ground.
        if (y < pillarHeight && (_isAir(id) || _isWater(id))) {
            id = kStone;
            set(y, kStone);
        }
        if (_isAir(id)) {
            run = -1;
            continue;
        }
        if (id != kStone) {
            continue;
        }
        if (run == -1) {
            sandTop = false;
            // Higher ground gets a deeper cover: with m = 3, y 80 gives 3 + 17 = 20, which the
            // layer limit then cuts short.
            run = m + std::max(0, y - 63);
            if (y < 62) {
                set(y, filler);
                ++layers;
            } else if (forest && y > 2 * static_cast<int64_t>(m) + 86) {
                if (plain) {
                    setWithData(y, kDirt, 1);
                } else {
                    setWithData(y, kGrass, 0);
                }
                ++layers;
            } else if (y > m + 66) {
                // Only reached when m is -4 or less, as y must also exceed m + 66.
                if (y < 64) {
                    setWithData(y, kStainedClay, 1);
                } else if (plain) {
                    set(y, kHardenedClay);
                } else {
                    setBand(y);
                }
                ++layers;
            } else {
                setWithData(y, topTile, topData);
                sandTop = true;
            }
        } else if (run > 0) {
            --run;
            // Clay under sand is not counted in layers, so only run limits it.
            if (sandTop) {
                setWithData(y, kStainedClay, 1);
            } else {
                setBand(y);
                ++layers;
            }
        }
    }
}
