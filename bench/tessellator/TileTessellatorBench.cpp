// Meshing the sections (16 x 16 x 16 tiles) of generated chunks around a
// seed's spawn with one tile tessellator on one thread, as one chunk
// builder does: per section the region cache is reset, every tile that is
// not air goes through tessellateInWorld into one batch, and the batch is
// dropped. Smooth lighting on (range 1) and off (range 0).
//
//   build/bench/bench/bench_tessellator --benchmark_repetitions=5
//
// Counters: sections_per_second (all 8 sections of every chunk column,
// empty ones included), tiles_per_second (tiles that are not air) and
// vertices_per_section. Sprite textures are cut as fully opaque (one
// rectangle each), the package atlas not being loaded here.

#include "Core/Resources/TextureData.h"
#include "Core/Threading/WorkerPool.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "client/renderer/tile/TileTessellator.h"
#include "support/ChunkNeighborhood.h"
#include "support/GeneratedWorld.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kSeed = 1234567;
// Chunk columns -kHalf..kHalf - 1 around the spawn's chunk are meshed; their
// ring is generated and decorated too.
constexpr int32_t kHalf = 3;

void _opaqueSprites() {
    for (const Tile* tile : Tile::tiles) {
        if (tile == nullptr) {
            continue;
        }
        for (const SpriteSource& source : tile->getSpriteSources()) {
            TextureData atlas(std::max(1, static_cast<int>(source.uv.texelWidth)),
                              std::max(1, static_cast<int>(source.uv.texelHeight)), false);
            std::fill(atlas.pixels.begin(), atlas.pixels.end(), 255);
            SpriteRectangleCache::instance().addTexture({source}, atlas);
        }
    }
}

void BM_MeshSections(benchmark::State& state) {
    ChunkNeighborhood::registerAll();
    WorkerPool::init(1);
    _opaqueSprites();
    {
        GeneratedWorld world(kSeed, GeneratorType::Infinite);
        auto& generator = static_cast<RandomLevelSource&>(*world.cache->parent);
        const TilePos spawn = generator.threadData().biomeSource.findSpawnPosition();
        const ChunkPos centre(spawn.x >> 4, spawn.z >> 4);
        for (int32_t x = -kHalf - 1; x <= kHalf; ++x) {
            for (int32_t z = -kHalf - 1; z <= kHalf; ++z) {
                world.decorate(ChunkPos(centre.x + x, centre.z + z));
            }
        }
        TileSource source(world.level, world.dimension, *world.cache, false, true);
        Tessellator tessellator;
        TileTessellator tiles(tessellator, &source);
        tiles.smoothLighting = state.range(0) != 0;
        int64_t sections = 0;
        int64_t tileCount = 0;
        int64_t vertices = 0;
        for (auto _ : state) {
            for (int32_t cx = -kHalf; cx < kHalf; ++cx) {
                for (int32_t cz = -kHalf; cz < kHalf; ++cz) {
                    for (int32_t sy = 0; sy < 8; ++sy) {
                        const TilePos origin((centre.x + cx) * 16, sy * 16, (centre.z + cz) * 16);
                        tiles.setRegion(source, origin);
                        tessellator.begin(zge::PrimitiveMode::QuadList, 12000);
                        for (int32_t x = 0; x < 16; ++x) {
                            for (int32_t z = 0; z < 16; ++z) {
                                for (int32_t y = 0; y < 16; ++y) {
                                    const TilePos pos(origin.x + x, origin.y + y, origin.z + z);
                                    const Tile* tile = tiles.tileCache.getTile(pos);
                                    if (tile == nullptr) {
                                        continue;
                                    }
                                    ++tileCount;
                                    tiles.currentLayer = tile->renderLayer;
                                    tiles.tessellateInWorld(
                                        *tile, pos, static_cast<uint8_t>(tiles.tileCache.getData(pos)));
                                }
                            }
                        }
                        vertices += tessellator.getVertexCount();
                        benchmark::DoNotOptimize(tessellator.getData().data());
                        tessellator.resetBatch();
                        ++sections;
                    }
                }
            }
        }
        state.counters["sections_per_second"] =
            benchmark::Counter(static_cast<double>(sections), benchmark::Counter::kIsRate);
        state.counters["tiles_per_second"] =
            benchmark::Counter(static_cast<double>(tileCount), benchmark::Counter::kIsRate);
        state.counters["vertices_per_section"] =
            static_cast<double>(vertices) / static_cast<double>(std::max<int64_t>(sections, 1));
    }
    WorkerPool::shutdown();
}

} // namespace

BENCHMARK(BM_MeshSections)->ArgName("smooth")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
