/*
 * Four threads drive one StructureFeature to check that its cache builds a start once per chunk
 * and that a piece is called once per chunk it meets, however the threads interleave. A worker
 * calls apply on a chunk before postProcess, so the starts that can reach that chunk are cached
 * before anything is built there. The counts are compared after all workers have joined.
 */
#include "world/level/levelgen/structure/StructureFeature.h"

#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

class CountingPiece : public StructurePiece {
public:
    explicit CountingPiece(const BoundingBox& box) : StructurePiece(0) { boundingBox = box; }
    bool postProcess(TileSource&, Random&, const BoundingBox&) override {
        ++calls;
        // A false answer would drop the piece from its start, and the test still reads pieces[0]
        // at the end.
        return true;
    }
    void addAdditionalSaveData(CompoundTag&) const override {}
    void readAdditionalSaveData(const CompoundTag&) override {}
    int calls = 0;
};

// Every chunk with even x and z starts a structure three chunks wide.
class EveryOtherChunk : public StructureFeature {
public:
    std::string featureName() const override { return "Test"; }
    bool isFeatureChunk(BiomeSource&, Random&, const ChunkPos& pos) override {
        return (pos.x & 1) == 0 && (pos.z & 1) == 0;
    }
    std::unique_ptr<StructureStart> createStart(BiomeSource&, Random&, const ChunkPos& pos) override {
        made.fetch_add(1);
        auto start = std::make_unique<StructureStart>(pos.x, pos.z);
        // For chunk 0 the box runs from -15 to 31 and so reaches chunks -1 to 1. From -16 on,
        // chunk -2 would record the start without calling the piece, and the two counts compared
        // in the test would differ.
        start->pieces.push_back(std::make_unique<CountingPiece>(
            BoundingBox{pos.x * 16 - 15, 10, pos.z * 16 - 15, pos.x * 16 + 31, 20, pos.z * 16 + 31}));
        start->computeBox();
        return start;
    }
    std::atomic<int> made{0};
};

TEST(StructureFeatureStressTest, WorkersShareTheCacheAndBuildEachChunkOnce) {
    FeatureWorld world(2);
    EveryOtherChunk feature;
    feature.radius = 2;
    // Made here: the workers share only the feature.
    std::vector<std::unique_ptr<TileSource>> sources;
    std::vector<std::unique_ptr<BiomeSource>> biomeSources;
    for (int w = 0; w < 4; ++w) {
        sources.push_back(world.world.makeSource(false, true));
        biomeSources.push_back(std::make_unique<BiomeSource>(9u, 1));
    }
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // w is captured by value because the loop goes on changing it while the threads run.
        workers.emplace_back([&, w] {
            BiomeSource& biomes = *biomeSources[static_cast<size_t>(w)];
            Random random(static_cast<uint32_t>(w));
            TileSource* source = sources[static_cast<size_t>(w)].get();
            for (int round = 0; round < 3; ++round) {
                for (int x = -2; x <= 2; ++x) {
                    for (int z = -2; z <= 2; ++z) {
                        feature.apply(world.world.chunks, world.world.chunk(x, z), biomes, random);
                        feature.postProcess(*source, random, x, z);
                    }
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const std::lock_guard<std::mutex> lock(feature.mutex);
    EXPECT_EQ(static_cast<int>(feature.cachedStructures.size()), 25); // even x and z in -4..4
    for (const auto& [key, start] : feature.cachedStructures) {
        // Each start meets at most the 5 x 5 chunks processed; each once.
        const auto& piece = static_cast<const CountingPiece&>(*start->pieces[0]);
        // The start at (0, 0) gets 9 calls, the one at (4, 4) none. A chunk built again in a later
        // round would raise calls but not the set's size.
        EXPECT_EQ(piece.calls, static_cast<int>(start->processedChunks.size()));
    }
    // A start built twice for one chunk would raise made but not the cache size.
    EXPECT_EQ(feature.made.load(), static_cast<int>(feature.cachedStructures.size()));
}

} // namespace
