// TileSource throughput against plain arrays holding the same tiles, and the
// cost of spreading light.
//
//   build/bench/bench/bench_world --benchmark_filter='TileSource|Light'

#include "support/TestLevel.h"
#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 48; // 3 x 3 chunks
constexpr int kPositions = 1 << 14;

void registerOnce() {
    static const bool done = [] {
        Material::initMaterials();
        Tile::initTiles();
        Biome::initBiomes();
        TileEntity::initTileEntities();
        return true;
    }();
    (void)done;
}

// Serves chunks -radius..radius from a fixed grid, as a chunk cache would
// answer for chunks it holds.
class GridChunkSource : public ChunkSource {
public:
    GridChunkSource(Level& level, Dimension& dimension, int radius)
        : ChunkSource(&level, &dimension), radius(radius), side(2 * radius + 1) {
        for (int z = -radius; z <= radius; ++z) {
            for (int x = -radius; x <= radius; ++x) {
                auto chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(x, z));
                chunk->state = ChunkState::PostProcessed;
                chunks.push_back(std::move(chunk));
            }
        }
    }

    LevelChunk* getExistingChunk(const ChunkPos& pos) override {
        const int x = pos.x + radius;
        const int z = pos.z + radius;
        if (x < 0 || z < 0 || x >= side || z >= side) {
            return nullptr;
        }
        return chunks[static_cast<size_t>(z * side + x)].get();
    }

    int radius;
    int side;
    std::vector<std::unique_ptr<LevelChunk>> chunks;
};

// A level with one dimension over a grid of chunks, its public source, and
// the same tiles of the central 3 x 3 chunks in a plain array.
struct World {
    explicit World(int radius = 1) : dimension(level, 0), chunks(level, dimension, radius) {
        registerOnce();
        region = std::make_unique<TileSource>(level, dimension, chunks, true, false);
    }

    static int rawIndex(const TilePos& p) { return ((p.x + 16) * kSide + (p.z + 16)) * 128 + p.y; }

    void fill(const TilePos& min, const TilePos& max, TileID id) {
        for (int x = min.x; x <= max.x; ++x) {
            for (int z = min.z; z <= max.z; ++z) {
                LevelChunk* chunk = chunks.getExistingChunk(ChunkPos(x >> 4, z >> 4));
                for (int y = min.y; y <= max.y; ++y) {
                    chunk->tiles[LevelChunk::tileIndex(x & 15, y, z & 15)] = id;
                }
            }
        }
        for (const auto& chunk : chunks.chunks) {
            chunk->recalcHeightmap();
        }
    }

    TestLevel level;
    TestDimension dimension;
    GridChunkSource chunks;
    std::unique_ptr<TileSource> region;
};

std::vector<TilePos> randomPositions(uint32_t seed) {
    Random random(seed);
    std::vector<TilePos> positions(kPositions);
    for (TilePos& p : positions) {
        p = TilePos(static_cast<int>(random.nextInt(kSide)) - 16, static_cast<int>(random.nextInt(128)),
                    static_cast<int>(random.nextInt(kSide)) - 16);
    }
    return positions;
}

// Every position of the centre chunk's lower 60 layers once, in random order:
// each write of a pass changes its tile.
std::vector<TilePos> shuffledChunkPositions() {
    std::vector<TilePos> positions;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            for (int y = 0; y < 60; ++y) {
                positions.emplace_back(x, y, z);
            }
        }
    }
    Random random(3);
    for (size_t i = positions.size() - 1; i > 0; --i) {
        std::swap(positions[i], positions[random.nextInt(static_cast<uint32_t>(i + 1))]);
    }
    return positions;
}

void BM_TileSourceGetTileRandom(benchmark::State& state) {
    World world;
    Random random(7);
    for (const auto& chunk : world.chunks.chunks) {
        for (TileID& id : chunk->tiles) {
            id = static_cast<TileID>(random.nextInt(4));
        }
    }
    const std::vector<TilePos> positions = randomPositions(1);
    TileSource& region = *world.region;
    for (auto _ : state) {
        unsigned sum = 0;
        for (const TilePos& p : positions) {
            sum += region.getTile(p);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_TileSourceGetTileRandom);

void BM_RawArrayReadRandom(benchmark::State& state) {
    Random random(7);
    auto raw = std::make_unique<std::array<TileID, kSide * kSide * 128>>();
    for (TileID& id : *raw) {
        id = static_cast<TileID>(random.nextInt(4));
    }
    const std::vector<TilePos> positions = randomPositions(1);
    for (auto _ : state) {
        unsigned sum = 0;
        for (const TilePos& p : positions) {
            sum += (*raw)[static_cast<size_t>(World::rawIndex(p))];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_RawArrayReadRandom);

// Writes inside the centre chunk that change every tile. Flags 0: a
// generator's source over generated chunks, alternating stone and dirt.
// Flags 3: the public source over finished chunks, alternating the data of
// stone (a change of id there would add light updates), with neighbours and
// listeners told.
void BM_TileSourceSetTileAndData(benchmark::State& state) {
    World world;
    world.fill({-16, 0, -16}, {31, 60, 31}, 1);
    const int flags = static_cast<int>(state.range(0));
    const bool building = flags == 0;
    if (building) {
        for (const auto& chunk : world.chunks.chunks) {
            chunk->state = ChunkState::Generated;
        }
    }
    const auto builder =
        std::make_unique<TileSource>(world.level, world.dimension, world.chunks, false, true);
    TileSource& region = building ? *builder : *world.region;
    const std::vector<TilePos> positions = shuffledChunkPositions();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        const FullTile next = building ? FullTile(odd ? 3 : 1, 0) : FullTile(1, odd ? 1 : 0);
        for (const TilePos& p : positions) {
            FullTile tile = next;
            region.setTileAndData(p, tile, flags);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_TileSourceSetTileAndData)->Arg(0)->Arg(3);

void BM_RawArrayWrite(benchmark::State& state) {
    auto tiles = std::make_unique<std::array<TileID, kSide * kSide * 128>>();
    auto data = std::make_unique<std::array<uint8_t, kSide * kSide * 64>>();
    const std::vector<TilePos> positions = shuffledChunkPositions();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        const TileID id = odd ? 3 : 1;
        for (const TilePos& p : positions) {
            const int index = World::rawIndex(p);
            (*tiles)[static_cast<size_t>(index)] = id;
            uint8_t& b = (*data)[static_cast<size_t>(index >> 1)];
            b = static_cast<uint8_t>(b & ~(15 << ((index & 1) << 2)));
        }
        benchmark::DoNotOptimize(tiles->data());
        benchmark::DoNotOptimize(data->data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_RawArrayWrite);

// A torch placed in and taken out of a sealed cave, light settled each time.
void BM_LightTorchInCave(benchmark::State& state) {
    World world;
    world.fill({-16, 0, -16}, {31, 100, 31}, 1);
    world.fill({-2, 40, -2}, {18, 60, 18}, 0);
    const TilePos centre(8, 50, 8);
    for (auto _ : state) {
        for (const TileID id : {Tile::torch->id, TileID{0}}) {
            world.level.immediateLightBudget = Level::kImmediateLightBudget;
            FullTile tile(id, 0);
            world.region->setTileAndData(centre, tile, 3);
            while (!world.level.processLightUpdates(60)) {
            }
        }
    }
}
BENCHMARK(BM_LightTorchInCave)->Unit(benchmark::kMillisecond);

// A 16 x 16 x 16 hole dug from the surface of stone under the open sky, one
// tile at a time, top layer first, with one tick's light budget per layer;
// the light is settled after the last tile.
void BM_LightDigHoleUnderSky(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(2);
        world->fill({-32, 0, -32}, {47, 80, 47}, 1);
        state.ResumeTiming();
        FullTile air;
        for (int y = 80; y > 64; --y) {
            world->level.immediateLightBudget = Level::kImmediateLightBudget;
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    FullTile tile = air;
                    world->region->setTileAndData({x, y, z}, tile, 3);
                }
            }
            while (!world->level.processLightUpdates(60)) {
            }
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LightDigHoleUnderSky)->Unit(benchmark::kMillisecond);

} // namespace
