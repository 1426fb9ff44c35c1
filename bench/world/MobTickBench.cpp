// 500 idle mobs on a stone floor around one player, ticked as a chunk
// ticks them for 100 ticks: the entity housekeeping, the mob's base tick
// (ambient sounds, walls and air, timers, attributes with the health
// delegate, the dirty data, effects) and its AI step with the despawn rule.
// The figure is the time of one mob tick.
//
//   build/bench/bench/bench_world --benchmark_filter='MobTick'

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMobs = 500;
constexpr int32_t kTicks = 100;
// The floor: x and z from kLow to kHigh at y kFloor.
constexpr int32_t kLow = -24;
constexpr int32_t kHigh = 40;
constexpr int32_t kFloor = 63;

void BM_MobTickIdle(benchmark::State& state) {
    ChunkNeighborhood world({.radius = 2});
    world.level.difficulty = 2;
    world.fill({kLow, kFloor, kLow}, {kHigh, kFloor, kHigh}, FullTile(Tile::stone->id, 0));
    world.recalcHeightmaps();
    auto player = TestPlayer::make(world.level, "bench", 1);
    player->setPos(Vec3(8.0f, 64.0f, 8.0f));
    world.level.addPlayer(std::move(player));
    TileSource& region = *world.region;
    EntityRandom::seedForTests(42);
    Random random(7);
    std::vector<std::unique_ptr<PlainMob>> mobs;
    double tickSeconds = 0.0;
    int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mobs.clear();
        for (int32_t i = 0; i < kMobs; ++i) {
            // Within 32 tiles of the player: never despawned.
            const float x = 8.0f + (random.nextFloat() - 0.5f) * 40.0f;
            const float z = 8.0f + (random.nextFloat() - 0.5f) * 40.0f;
            auto mob = PlainMob::make(region, Vec3(x, 64.0f, z));
            mob->onGround = true;
            mobs.push_back(std::move(mob));
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int32_t tick = 0; tick < kTicks; ++tick) {
            for (const std::unique_ptr<PlainMob>& mob : mobs) {
                mob->tickInRegion(region);
            }
        }
        tickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += static_cast<int64_t>(kMobs) * kTicks;
        for (const std::unique_ptr<PlainMob>& mob : mobs) {
            if (mob->removed) {
                state.SkipWithError("a mob despawned");
                break;
            }
        }
    }
    EntityRandom::stopSeedingForTests();
    state.counters["us_per_mob_tick"] = ticks > 0 ? tickSeconds * 1e6 / static_cast<double>(ticks) : 0.0;
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_MobTickIdle)->Unit(benchmark::kMillisecond);

} // namespace
