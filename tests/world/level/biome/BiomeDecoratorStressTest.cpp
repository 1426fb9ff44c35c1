#include "world/level/biome/BiomeDecorator.h"

#include "support/GroundAround.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace BiomeId;

// Workers decorate meadow and ordinary plains chunks and forests at once,
// each in its own world: every chunk comes out as when decorated alone, so
// no decoration reads what another chunk's wrote into a shared decorator.
TEST(BiomeDecoratorStressTest, ConcurrentDecorationsMatchTheirLoneResults) {
    FeatureWorld registries(0);
    struct Job {
        int32_t biome;
        TilePos origin;
        uint32_t seed;
    };
    std::vector<Job> jobs;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        jobs.push_back({kPlains, GroundAround::plainsChunk(seed % 2 == 0), seed});
        jobs.push_back({kForest, TilePos(0, 0, 0), seed});
        jobs.push_back({kPlains + kMutated, GroundAround::plainsChunk(true), seed});
    }
    std::vector<uint64_t> alone;
    for (const Job& job : jobs) {
        GroundAround ground(job.origin);
        ground.decorate(*Biome::getBiome(job.biome), false, job.seed);
        alone.push_back(FeatureWorld::digest(ground.world.changes()));
    }

    std::vector<std::unique_ptr<GroundAround>> grounds;
    for (const Job& job : jobs) {
        grounds.push_back(std::make_unique<GroundAround>(job.origin));
    }
    constexpr size_t kWorkers = 4;
    std::vector<std::thread> workers;
    for (size_t w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (size_t i = w; i < jobs.size(); i += kWorkers) {
                grounds[i]->decorate(*Biome::getBiome(jobs[i].biome), false, jobs[i].seed);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(FeatureWorld::digest(grounds[i]->world.changes()), alone[i]) << i;
    }
}

} // namespace
