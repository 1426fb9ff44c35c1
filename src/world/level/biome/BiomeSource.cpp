/*
 * Answers biome questions by having generated layers fill a grid of integer ids and turning those
 * ids into Biome pointers or comparing them directly. Chunk filling and single lookups use the
 * column-resolution layer; raw biomes, containsOnly and the spawn search use the
 * quarter-resolution one, where a cell spans four blocks a side. Apart from findSpawnArea, which
 * takes its work area as an argument, the queries share the member area, so each fill replaces the
 * previous result and queries on one object must not overlap.
 */
#include "world/level/biome/BiomeSource.h"

#include "Core/Debug/DebugUtils.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/layer/Layer.h"

#include <algorithm>

namespace {

// The side of the largest square asked of the quarter-resolution layer at
// once; its layers then ask at most 22 x 22 cells each.
constexpr int32_t kQuarterTile = BiomeSource::kRawSide;

} // namespace

BiomeSource::BiomeSource(uint32_t seed, int32_t generatorType) : seed(seed) {
    // The unsigned seed is widened without sign extension, so 0xFFFFFFFF reaches the layers as
    // 4294967295 and not as -1.
    Layer::buildLayerStack(static_cast<int64_t>(seed), quarterResolution, columnResolution, generatorType);
    spawnBiomes = {BiomeId::kForest,      BiomeId::kPlains, BiomeId::kTaiga,      BiomeId::kTaigaHills,
                   BiomeId::kForestHills, BiomeId::kJungle, BiomeId::kJungleHills};
}

// Builds no layer stack, so the layers have to be supplied some other way before a query that
// fills an area is called.
BiomeSource::BiomeSource(uint32_t seed) : seed(seed) {}

BiomeSource::~BiomeSource() = default;

Biome* BiomeSource::biomeOrDefault(int32_t id) {
    Biome* biome = Layer::biomeOf(id);
    return biome != nullptr ? biome : Biome::defaultBiome;
}

void BiomeSource::fillChunkBiomes(LevelChunk& chunk, int32_t x0, int32_t z0) {
    // On a failed fill the chunk keeps the biomes it had.
    if (!columnResolution->fillArea(area, x0, z0, kChunkWidth, kChunkWidth)) {
        return;
    }
    for (int32_t i = 0; i < kChunkWidth; ++i) {
        for (int32_t j = 0; j < kChunkWidth; ++j) {
            // The stack only makes ids that have a biome; the default keeps
            // a stray one from reaching the chunk as no biome at all.
            const Biome* biome = biomeOrDefault(area.current[i * kChunkWidth + j]);
            if (biome == nullptr) {
                KUBRIN_ASSERT(biome != nullptr, "the biomes are not registered");
                return;
            }
            chunk.setBiome(*biome, j, i);
        }
    }
}

// x and z are already in quarter-resolution cells, unlike the block coordinates findSpawnArea
// takes. The square must hold at least 100 cells to cover out, which stays untouched if the fill
// fails.
void BiomeSource::fillRawBiomes(std::array<Biome*, 100>& out, int32_t x, int32_t z) {
    if (!quarterResolution->fillArea(area, x, z, kRawSide, kRawSide)) {
        return;
    }
    for (size_t k = 0; k < out.size(); ++k) {
        out[k] = biomeOrDefault(area.current[k]);
    }
}

Biome* BiomeSource::getBiome(const TilePos& pos) {
    return getBiome(pos.x, pos.z);
}

Biome* BiomeSource::getBiome(int32_t x, int32_t z) {
    if (!columnResolution->fillArea(area, x, z, 1, 1)) {
        return Biome::defaultBiome;
    }
    return biomeOrDefault(area.current[0]);
}

bool BiomeSource::isSpawnBiome(int32_t id) {
    return std::find(spawnBiomes.begin(), spawnBiomes.end(), id) != spawnBiomes.end();
}

// The shift rounds down for negative blocks too: x = 10 with radius 20 covers blocks -10 to 30,
// thus cells -3 to 7, whereas dividing -10 by 4 would give -2 and miss a cell. A failed fill
// counts as a no.
bool BiomeSource::containsOnly(int32_t x, int32_t z, int32_t radius, const std::vector<int32_t>& allowed) {
    // In 64 bits the window cannot overflow; its cells still fit 32 bits.
    const int64_t x0 = (static_cast<int64_t>(x) - radius) >> 2;
    const int64_t z0 = (static_cast<int64_t>(z) - radius) >> 2;
    const int64_t x1 = (static_cast<int64_t>(x) + radius) >> 2;
    const int64_t z1 = (static_cast<int64_t>(z) + radius) >> 2;
    for (int64_t tz = z0; tz <= z1; tz += kQuarterTile) {
        // Both ends are inclusive, hence the + 1; the last tile is cut to what remains. With a
        // side of 10, 11 cells are asked as 10 and then 1.
        const int32_t height = static_cast<int32_t>(std::min<int64_t>(kQuarterTile, z1 - tz + 1));
        for (int64_t tx = x0; tx <= x1; tx += kQuarterTile) {
            const int32_t width = static_cast<int32_t>(std::min<int64_t>(kQuarterTile, x1 - tx + 1));
            if (!quarterResolution->fillArea(area, static_cast<int32_t>(tx), static_cast<int32_t>(tz), width,
                                             height)) {
                return false;
            }
            for (int32_t k = 0; k < width * height; ++k) {
                if (std::find(allowed.begin(), allowed.end(), area.current[k]) == allowed.end()) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool BiomeSource::findSpawnArea(LayerWorkArea& work, int32_t x, int32_t z, TilePos& out) {
    if (!quarterResolution->fillArea(work, x / 4, z / 4, kRawSide, kRawSide)) {
        return false;
    }
    const int32_t* cells = work.current;
    // The border cells are skipped because each candidate also needs its four direct neighbours
    // inside the square.
    for (int32_t i = 1; i < kRawSide - 1; ++i) {
        for (int32_t j = 1; j < kRawSide - 1; ++j) {
            const int32_t k = i * kRawSide + j;
            if (isSpawnBiome(cells[k]) && isSpawnBiome(cells[k - 1]) && isSpawnBiome(cells[k + 1]) &&
                isSpawnBiome(cells[k - kRawSide]) && isSpawnBiome(cells[k + kRawSide])) {
                // Cell offsets become blocks again: x = 40, z = 0 with j = 3, i = 1 gives (52,
                // 128, 4). The unsigned sums wrap where signed ones would overflow.
                out = TilePos(static_cast<int32_t>(static_cast<uint32_t>(x) + 4u * static_cast<uint32_t>(j)),
                              128,
                              static_cast<int32_t>(static_cast<uint32_t>(z) + 4u * static_cast<uint32_t>(i)));
                return true;
            }
        }
    }
    return false;
}

TilePos BiomeSource::findSpawnPosition() {
    TilePos spawn;
    // Wraps rather than overflows, though a stack always has forests near.
    for (uint32_t x = 0; !findSpawnArea(area, static_cast<int32_t>(x), 0, spawn); x += 40) {
    }
    return spawn;
}
