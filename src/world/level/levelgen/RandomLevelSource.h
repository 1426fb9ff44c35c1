#pragma once

#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/levelgen/DensityFill.h"
#include "world/level/levelgen/LargeCaveFeature.h"
#include "world/level/levelgen/ThreadLocal.h"
#include "world/level/levelgen/feature/MonsterRoomFeature.h"
#include "world/level/levelgen/structure/MineshaftFeature.h"
#include "world/level/levelgen/structure/StrongholdFeature.h"
#include "world/level/levelgen/structure/VillageFeature.h"
#include "world/level/levelgen/synth/OctaveImprovedNoise.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <array>
#include <cstdint>

class Biome;
class TileTickingQueue;

// The overworld's terrain generator, the root of its chain: it fills a new
// chunk from the level seed (biomes, the density terrain with its sea,
// surfaces, caves) and decorates it once its neighbours exist (lakes,
// structures, dungeons, ice, the biome's decoration, snow, light). A limited
// world has no caves, mineshafts, strongholds, dungeons or lava lakes, and
// water lakes only from y 60.
//
// Threads: made and requestChunk on the main thread; loadChunk and
// postProcess on the streaming workers, several at once. What they change is
// the thread's own data (made on a thread's first use, kept until the source
// goes), the call's own tile source and tick queue, or the chunks it works
// on; the noises and the kernel are read only. Decorations of neighbouring
// chunks are kept apart by the neighbourhood lock.
class RandomLevelSource : public ChunkSource {
public:
    // The density grid: 5 x 17 x 5 samples, 4 tiles apart in x and z and 8
    // in y, index (x * 5 + z) * 17 + y.
    static constexpr int32_t kGridSide = DensityFill::kGridSide;
    static constexpr int32_t kGridHeight = DensityFill::kGridHeight;
    static constexpr int32_t kGridSize = kGridSide * kGridSide * kGridHeight;

    // What each generating thread keeps: its generator (reseeded by every
    // step; lakes continue from the step before), biome source, caves and
    // the buffers of one chunk.
    struct ThreadData {
        ThreadData(uint32_t seed, int32_t generatorType);

        std::array<float, 256> surfaceNoise{};
        Random random;
        BiomeSource biomeSource;
        LargeCaveFeature caves;
        std::array<float, kGridSize> heights{};
        std::array<float, kGridSize> mainRegion{};
        std::array<float, kGridSize> limitRegionA{};
        std::array<float, kGridSize> limitRegionB{};
        std::array<float, kGridSide * kGridSide> depthRegion{};
        std::array<Biome*, 100> biomes{};
    };

    RandomLevelSource(Level& level, Dimension& dimension, uint32_t seed, bool limited);
    ~RandomLevelSource() override;

    // Null for LoadMode::None, else a new Unloaded chunk.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Fills the terrain and leaves the chunk Generated, all its records to
    // be saved.
    void loadChunk(LevelChunk& chunk) override;
    // Decorates the view's centre under its neighbourhood lock; false when
    // the lock is taken.
    bool postProcess(ChunkViewSource& neighbourhood) override;
    // The villages' villagers.
    void postProcessMobsAt(TileSource& region, int32_t x, int32_t z, Random& random) override;

    // The density grid of chunk (cx, cz) over the biome area (10 x 10
    // quarter cells from (cx * 4 - 2, cz * 4 - 2)).
    void getHeights(ThreadData& td, int32_t cx, int32_t cz);
    // Biomes and density: stone, water below y 63, air.
    void prepareHeights(ThreadData& td, LevelChunk& chunk);
    // The biomes' surfaces over the terrain, the thread's generator going on
    // from the chunk's seed.
    void buildSurfaces(ThreadData& td, LevelChunk& chunk);
    // The thread's data, made on its first call.
    ThreadData& threadData() { return threads.get(); }

    const uint32_t seed;
    const bool limited;
    // Seeded with the level seed; the seven noises draw their octaves from
    // it in this order.
    Random noiseRandom;
    OctaveImprovedNoise limitNoiseA;
    OctaveImprovedNoise limitNoiseB;
    OctaveImprovedNoise mainNoise;
    OctaveSimplexNoise surfaceNoise;
    // Built for their draws; never sampled.
    OctaveImprovedNoise scaleNoise;
    OctaveImprovedNoise depthNoise;
    OctaveImprovedNoise forestNoise;
    // 10 / sqrt(i^2 + j^2 + 0.2) at [(j + 2) * 5 + i + 2]; the centre 3 x 3 is
    // used.
    std::array<float, 25> kernel{};
    VillageFeature villages;
    StrongholdFeature strongholds;
    MineshaftFeature mineshafts;
    MonsterRoomFeature monsterRooms;

private:
    // At the lowest tile of every run of still water in the chunk's border
    // columns, flowing water ticked after one tick.
    static void _wakeBorderWater(LevelChunk& chunk, TileSource& source, TileTickingQueue& queue);
    // Snow laid again where the biomes' snow moved since the chunk's was
    // laid, with a generator of the chunk's own.
    void _relaySnow(LevelChunk& chunk, TileSource& source, uint32_t chunkSeed);

    ThreadLocal<ThreadData> threads;
};
