// 200 goal-AI mobs wandering over rolling terrain with stone walls: each
// mob's stroll goal picks a random target every few seconds and walks there
// through the path finder and its navigation, so a tick holds path requests,
// path following with its straight-walk tests, the controls and the travel
// physics. The figure is the time of one mob tick.
//
//   build/bench/bench/bench_world --benchmark_filter='PathMob'

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/goal/Goal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/ai/util/RandomTargetPos.h"
#include "world/level/tile/Tile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMobs = 200;
constexpr int32_t kTicks = 200;
constexpr int32_t kLow = -40;
constexpr int32_t kHigh = 56;

// Walks to a random spot within 10 tiles now and then.
class StrollGoal : public Goal {
public:
    explicit StrollGoal(PathfinderMob& mob) : mob(mob) { setRequiredControlFlags(kFlagMove); }

    bool canUse() override {
        if (mob.random._genRandInt32() % 60u != 0) {
            return false;
        }
        return RandomTargetPos::getPos(wanted, mob, 10, 7);
    }
    bool canContinueToUse() override { return !mob.getNavigation().isDone(); }
    void start() override { mob.getNavigation().moveTo(wanted.x, wanted.y, wanted.z, 1.0f); }
    void appendDebugInfo(std::string& out) override { out += "Stroll"; }

private:
    PathfinderMob& mob;
    Vec3 wanted;
};

// Hills of height 60 to 68 from two waves, with a stone wall now and then.
void buildTerrain(ChunkNeighborhood& world) {
    Random random(99);
    for (int32_t x = kLow; x <= kHigh; ++x) {
        for (int32_t z = kLow; z <= kHigh; ++z) {
            const float wave =
                std::sin(static_cast<float>(x) * 0.21f) + std::cos(static_cast<float>(z) * 0.17f);
            const int32_t top = 64 + static_cast<int32_t>(std::lround(wave * 2.0f));
            world.fill({x, 56, z}, {x, top - 1, z}, FullTile(Tile::dirt->id));
            world.fill({x, top, z}, {x, top, z}, FullTile(Tile::grass->id));
            if (random._genRandInt32() % 40u == 0) {
                world.fill({x, top + 1, z}, {x, top + 2, z}, FullTile(Tile::stone->id));
            }
        }
    }
    world.recalcHeightmaps();
}

void BM_PathMobTick(benchmark::State& state) {
    ChunkNeighborhood world({.radius = 3});
    buildTerrain(world);
    auto player = TestPlayer::make(world.level, "bench", 1);
    player->setPos(Vec3(8.0f, 70.0f, 8.0f));
    world.level.addPlayer(std::move(player));
    TileSource& region = *world.region;
    EntityRandom::seedForTests(42);
    Random random(7);
    std::vector<std::unique_ptr<TestMob>> mobs;
    double tickSeconds = 0.0;
    int64_t ticks = 0;
    // Mob ticks that followed a path, to show the paths are there.
    int64_t following = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mobs.clear();
        for (int32_t i = 0; i < kMobs; ++i) {
            // Within 32 tiles of the player: never despawned.
            const float x = 8.0f + (random.nextFloat() - 0.5f) * 40.0f;
            const float z = 8.0f + (random.nextFloat() - 0.5f) * 40.0f;
            auto mob = TestMob::make(region, Vec3(x, 72.0f, z));
            mob->goalSelector->addGoal(5, std::make_unique<StrollGoal>(*mob));
            mobs.push_back(std::move(mob));
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int32_t tick = 0; tick < kTicks; ++tick) {
            for (const std::unique_ptr<TestMob>& mob : mobs) {
                mob->tickInRegion(region);
                following += mob->getNavigation().isDone() ? 0 : 1;
            }
        }
        tickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += static_cast<int64_t>(kMobs) * kTicks;
    }
    EntityRandom::stopSeedingForTests();
    state.counters["us_per_mob_tick"] = ticks > 0 ? tickSeconds * 1e6 / static_cast<double>(ticks) : 0.0;
    state.counters["following_share"] =
        ticks > 0 ? static_cast<double>(following) / static_cast<double>(ticks) : 0.0;
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_PathMobTick)->Unit(benchmark::kMillisecond);

} // namespace
