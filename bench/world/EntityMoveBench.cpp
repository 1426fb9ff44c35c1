// 1000 entities wandering for 100 ticks through a cave of real tiles: stone
// walls and pillars, stairs, fences, iron bars, snow layers and carpets, a
// rough floor to step up onto. Each tick every entity falls, steers and
// makes one collision move; the figure is the time of one move.
//
//   build/bench/bench/bench_world --benchmark_filter='EntityMove'

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "util/Random.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kEntities = 1000;
constexpr int32_t kTicks = 100;
// The cave: x and z from kLow to kHigh, floor at kFloor, roof above kRoof.
constexpr int32_t kLow = -28;
constexpr int32_t kHigh = 43;
constexpr int32_t kFloor = 52;
constexpr int32_t kRoof = 58;

void buildCave(ChunkNeighborhood& world, Random& random) {
    const FullTile stone(Tile::stone->id, 0);
    world.fill({kLow - 1, kFloor - 4, kLow - 1}, {kHigh + 1, kRoof + 3, kHigh + 1}, stone);
    world.fill({kLow, kFloor + 1, kLow}, {kHigh, kRoof, kHigh}, FullTile::AIR);
    const Tile* clutter[] = {Tile::stone,     Tile::cobblestone, Tile::stoneStairs, Tile::fence,
                             Tile::ironFence, Tile::topSnow,     Tile::woolCarpet,  Tile::stoneBrickStairs};
    for (int32_t x = kLow; x <= kHigh; ++x) {
        for (int32_t z = kLow; z <= kHigh; ++z) {
            const uint32_t r = random._genRandInt32() % 100u;
            if (r < 8) {
                // A pillar to the roof.
                world.fill({x, kFloor + 1, z}, {x, kRoof, z}, stone);
            } else if (r < 30) {
                const Tile* tile = clutter[random._genRandInt32() % 8u];
                const auto data = static_cast<uint8_t>(random._genRandInt32() % 4u);
                world.fill({x, kFloor + 1, z}, {x, kFloor + 1, z}, FullTile(tile->id, data));
            }
        }
    }
}

// A walker 0.6 wide that steps up half a block.
std::unique_ptr<TestEntity> walker(TileSource& region, Random& random) {
    auto entity = std::make_unique<TestEntity>(region, 0x10D);
    entity->footSize = 0.5f;
    const float x =
        static_cast<float>(kLow) + 1.0f + random.nextFloat() * static_cast<float>(kHigh - kLow - 2);
    const float z =
        static_cast<float>(kLow) + 1.0f + random.nextFloat() * static_cast<float>(kHigh - kLow - 2);
    entity->moveTo(x, static_cast<float>(kFloor) + 3.0f, z, random.nextFloat() * 360.0f, 0.0f);
    return entity;
}

void BM_EntityMoveThroughCave(benchmark::State& state) {
    ChunkNeighborhood world({.radius = 2});
    Random random(1234);
    buildCave(world, random);
    TileSource& region = *world.region;
    std::vector<std::unique_ptr<TestEntity>> entities;
    double moveSeconds = 0.0;
    int64_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        entities.clear();
        random.setSeed(99);
        for (int32_t i = 0; i < kEntities; ++i) {
            entities.push_back(walker(region, random));
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int32_t tick = 0; tick < kTicks; ++tick) {
            for (const std::unique_ptr<TestEntity>& entity : entities) {
                if (tick % 20 == 0) {
                    entity->yRot = random.nextFloat() * 360.0f;
                }
                entity->motion.y -= 0.08f;
                entity->moveRelative(0.0f, 1.0f, entity->onGround ? 0.1f : 0.02f);
                entity->move(entity->motion.x, entity->motion.y, entity->motion.z);
                entity->motion.x *= 0.6f;
                entity->motion.y *= 0.98f;
                entity->motion.z *= 0.6f;
            }
        }
        moveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        moves += static_cast<int64_t>(kEntities) * kTicks;
    }
    state.counters["us_per_move"] = moves > 0 ? moveSeconds * 1e6 / static_cast<double>(moves) : 0.0;
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_EntityMoveThroughCave)->Unit(benchmark::kMillisecond);

} // namespace
