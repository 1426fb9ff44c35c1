#include "world/level/levelgen/LargeFeature.h"

#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <array>

LargeFeature::~LargeFeature() = default;

void LargeFeature::factorsFor(Random& random, uint32_t seed, uint32_t& t, uint32_t& u) {
    random.setSeed(seed);
    t = random._genRandInt32() / 4u * 2u + 1u;
    u = random._genRandInt32() / 4u * 2u + 1u;
}

void LargeFeature::apply(ChunkSource&, LevelChunk& chunk, BiomeSource& biomes, Random& random) {
    const uint32_t seed = biomes.seed;
    uint32_t t = 0;
    uint32_t u = 0;
    factorsFor(random, seed, t, u);
    const int32_t cx = chunk.position.x;
    const int32_t cz = chunk.position.z;
    const int32_t side = radius * 2 + 1;
    const int32_t visits = side * side;
    const auto visitX = [&](int32_t visit) {
        return static_cast<int32_t>(static_cast<uint32_t>(cx) - static_cast<uint32_t>(radius) +
                                    static_cast<uint32_t>(visit / side));
    };
    const auto visitZ = [&](int32_t visit) {
        return static_cast<int32_t>(static_cast<uint32_t>(cz) - static_cast<uint32_t>(radius) +
                                    static_cast<uint32_t>(visit % side));
    };
    if (!drawsEveryVisit) {
        for (int32_t visit = 0; visit < visits; ++visit) {
            random.setSeed(visitSeed(seed, t, u, visitX(visit), visitZ(visit)));
            addFeature(chunk, biomes, random, visitX(visit), visitZ(visit));
        }
        return;
    }
    // The visits' generators are seeded sixteen at a time, side by side; the
    // order of the visits stays that of the loop over x, then z.
    constexpr int32_t kBatch = 16;
    thread_local std::array<Random, kBatch> batch;
    Random* targets[kBatch];
    for (int32_t i = 0; i < kBatch; ++i) {
        targets[i] = &batch[static_cast<size_t>(i)];
    }
    int32_t last = -1;
    for (int32_t first = 0; first < visits; first += kBatch) {
        const int32_t count = visits - first < kBatch ? visits - first : kBatch;
        uint32_t seeds[kBatch];
        for (int32_t i = 0; i < count; ++i) {
            seeds[i] = visitSeed(seed, t, u, visitX(first + i), visitZ(first + i));
        }
        Random::setSeeds(targets, seeds, count);
        for (int32_t i = 0; i < count; ++i) {
            addFeature(chunk, biomes, batch[static_cast<size_t>(i)], visitX(first + i), visitZ(first + i));
        }
        last = count - 1;
    }
    if (last >= 0) {
        random = batch[static_cast<size_t>(last)];
    }
}
