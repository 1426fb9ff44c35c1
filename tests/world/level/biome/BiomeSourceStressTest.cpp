#include "world/level/biome/BiomeSource.h"

#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

// Terrain workers, each with its own source, read the biomes' snow cover
// while the level's weather moves it.
TEST(BiomeSourceStressTest, WorkersWithTheirOwnSourcesWhileTheSnowChanges) {
    Biome::initBiomes();
    Biome::resetSnow();
    constexpr int kThreads = 3;
    constexpr int kRounds = 40;
    std::array<Biome*, 100> expected{};
    BiomeSource(2024, 1).fillRawBiomes(expected, -30, 55);

    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            BiomeSource source(2024, 1);
            std::array<Biome*, 100> raw{};
            for (int round = 0; round < kRounds; ++round) {
                source.fillRawBiomes(raw, -30, 55);
                mismatches.fetch_add(raw == expected ? 0 : 1);
            }
        });
    }
    // Snow that stays above 0, so the shores keep their kind.
    Biome* ice = Biome::getBiome(BiomeId::kIcePlains);
    std::thread weather([&] {
        for (int i = 0; !done.load(); ++i) {
            ice->snowAccumulation = (i & 1) != 0 ? 0.25f : 0.3f;
        }
    });
    for (std::thread& worker : workers) {
        worker.join();
    }
    done = true;
    weather.join();
    Biome::resetSnow();
    EXPECT_EQ(mismatches.load(), 0);
}
