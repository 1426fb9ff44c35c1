#pragma once

#include "util/Random.h"
#include "world/level/biome/FixedBiomeSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/levelgen/DensityFill.h"
#include "world/level/levelgen/LargeHellCaveFeature.h"
#include "world/level/levelgen/ThreadLocal.h"
#include "world/level/levelgen/feature/FlowerFeature.h"
#include "world/level/levelgen/feature/HellFireFeature.h"
#include "world/level/levelgen/feature/HellPortalFeature.h"
#include "world/level/levelgen/feature/HellSpringFeature.h"
#include "world/level/levelgen/feature/LightGemFeature.h"
#include "world/level/levelgen/feature/OreFeature.h"
#include "world/level/levelgen/structure/NetherBridgeFeature.h"
#include "world/level/levelgen/synth/OctaveImprovedNoise.h"

#include <array>
#include <cstdint>
#include <vector>

// The nether's terrain generator, the root of its chain: netherrack over a
// lava sea below y 32, soul sand and gravel shores, bedrock floor and
// ceiling and caves when loaded; fortresses, lava springs, fire, glowstone,
// mushrooms, quartz and grass colours when decorated. Inside a fortress its
// monsters spawn.
//
// Threads: as RandomLevelSource. getMobsAt runs on the level's thread and
// reads the fortress cache under the fortress feature's mutex.
class HellRandomLevelSource : public ChunkSource {
public:
    static constexpr int32_t kGridSide = DensityFill::kGridSide;
    static constexpr int32_t kGridHeight = DensityFill::kGridHeight;
    static constexpr int32_t kGridSize = kGridSide * kGridSide * kGridHeight;

    struct ThreadData {
        explicit ThreadData(uint32_t seed);

        Random random;
        FixedBiomeSource biomeSource;
        LargeHellCaveFeature caves;
        std::array<float, kGridSize> heights{};
        std::array<float, kGridSize> mainRegion{};
        std::array<float, kGridSize> limitRegionA{};
        std::array<float, kGridSize> limitRegionB{};
        std::array<float, 256> soulSand{};
        std::array<float, 256> gravel{};
        std::array<float, 256> depth{};
    };

    HellRandomLevelSource(Level& level, Dimension& dimension, uint32_t seed);
    ~HellRandomLevelSource() override;

    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Fills the terrain and leaves the chunk Generated, all its records to
    // be saved.
    void loadChunk(LevelChunk& chunk) override;
    // Decorates the view's centre under its neighbourhood lock; false when
    // the lock is taken.
    bool postProcess(ChunkViewSource& neighbourhood) override;
    // Monsters only: inside a fortress, or on its nether brick within the
    // box of the first fortress cached, the fortress's list; else none.
    const std::vector<MobSpawnerData>& getMobsAt(TileSource& region, MobCategory category,
                                                 const TilePos& pos) override;

    void getHeights(ThreadData& td, int32_t cx, int32_t cz);
    void prepareHeights(ThreadData& td, LevelChunk& chunk);
    void buildSurfaces(ThreadData& td, LevelChunk& chunk);
    ThreadData& threadData() { return threads.get(); }

    const uint32_t seed;
    NetherBridgeFeature fortresses;
    Random noiseRandom;
    OctaveImprovedNoise limitNoiseA;
    OctaveImprovedNoise limitNoiseB;
    OctaveImprovedNoise mainNoise;
    // Soul sand and gravel.
    OctaveImprovedNoise surfaceNoise;
    OctaveImprovedNoise depthNoise;
    // Built for their draws; never sampled.
    OctaveImprovedNoise scaleNoise;
    OctaveImprovedNoise extraNoise;

    HellSpringFeature openSpring;
    HellFireFeature fire;
    LightGemFeature glowstone;
    HellPortalFeature glowstoneDeep;
    FlowerFeature brownMushroom;
    FlowerFeature redMushroom;
    OreFeature quartz;
    HellSpringFeature closedSpring;

private:
    ThreadLocal<ThreadData> threads;
};
