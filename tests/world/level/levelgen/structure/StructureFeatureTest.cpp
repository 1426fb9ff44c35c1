/*
 * These tests follow a structure from the choice of its chunk to its tiles in the world. A test
 * feature lists its start chunks, apply caches the starts around a visited chunk, and postProcess
 * then builds the part of them that lies in one chunk, so apply has to come first. Counters in the
 * test classes show how often starts are made and pieces called, and a world snapshot shows which
 * tiles changed. The last test moves starts vertically without any world.
 */
#include "world/level/levelgen/structure/StructureFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

namespace {

// Fills its box with stone; answers `keep`.
class StonePiece : public StructurePiece {
public:
    StonePiece(const BoundingBox& box, bool keep) : StructurePiece(0), keep(keep) {
        boundingBox = box;
        // Without an orientation local coordinates are world coordinates, so postProcess can hand
        // the box to generateBox unchanged.
        orientation = kNoOrientation;
    }
    bool postProcess(TileSource& source, Random&, const BoundingBox& chunkBox) override {
        ++calls;
        generateBox(source, chunkBox, boundingBox.x0, boundingBox.y0, boundingBox.z0, boundingBox.x1,
                    boundingBox.y1, boundingBox.z1, FullTile(1, 0), FullTile(1, 0), false);
        return keep;
    }
    void addAdditionalSaveData(CompoundTag&) const override {}
    void readAdditionalSaveData(const CompoundTag&) override {}

    bool keep;
    int calls = 0;
};

class FlaggedStart : public StructureStart {
public:
    using StructureStart::StructureStart;
    bool isValid() const override { return valid; }
    // Can be switched on a start that is already cached, to compare the same start as invalid and
    // as valid.
    bool valid = true;
};

// Starts in the listed chunks; each start is one stone piece of `box`
// moved to the chunk.
class TestFeature : public StructureFeature {
public:
    std::string featureName() const override { return "Test"; }
    bool isFeatureChunk(BiomeSource&, Random& random, const ChunkPos& pos) override {
        // Stores a copy of the generator as it arrives, before anything here could draw from it,
        // so a test can later count the draws made earlier.
        tested.push_back(random);
        return starts.contains({pos.x, pos.z});
    }
    std::unique_ptr<StructureStart> createStart(BiomeSource&, Random&, const ChunkPos& pos) override {
        ++made;
        auto start = std::make_unique<FlaggedStart>(pos.x, pos.z);
        BoundingBox moved = box;
        moved.move(pos.x * 16, 0, pos.z * 16);
        start->pieces.push_back(std::make_unique<StonePiece>(moved, keep));
        start->computeBox();
        return start;
    }

    std::set<std::pair<int, int>> starts;
    BoundingBox box{0, 20, 0, 3, 22, 3};
    bool keep = true;
    int made = 0;
    std::vector<Random> tested;
};

TEST(StructureFeatureTest, AChunkVisitedFromManyNeighboursStartsOnce) {
    FeatureWorld world(1);
    BiomeSource biomes(5u, 1);
    TestFeature feature;
    // Both chunks lie within eight chunks of all nine visited ones, so each visit meets both
    // starts again.
    feature.starts = {{0, 0}, {3, -2}};
    Random random;
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            feature.apply(world.world.chunks, world.world.chunk(x, z), biomes, random);
        }
    }
    EXPECT_EQ(feature.made, 2);
    EXPECT_EQ(feature.cachedStructures.size(), 2u);
    // The test sees the visit's random one draw on.
    ASSERT_FALSE(feature.tested.empty());
    uint32_t t = 0;
    uint32_t u = 0;
    Random factors;
    // The seed 5 must match the BiomeSource above, or the rebuilt visit seed would not be the one
    // apply used.
    LargeFeature::factorsFor(factors, 5u, t, u);
    Random visit(LargeFeature::visitSeed(5u, t, u, 0, 0));
    // The first apply, from (-1, -1), covers chunks -9 to 7, 17 on each axis. Chunk 0 is therefore
    // at index 9 on both axes, entry 9 * 17 + 9 = 162.
    Random& first = feature.tested[9 * 17 + 9]; // (0, 0) seen from (-1, -1)
    EXPECT_EQ(drawsBetween(visit, first), 1);
}

TEST(StructureFeatureTest, StartsAreBuiltChunkByChunkOnce) {
    FeatureWorld world(2);
    BiomeSource biomes(5u, 1);
    TestFeature feature;
    feature.box = {-3, 20, -3, 4, 22, 4}; // spans chunks -1..0 on both axes
    feature.starts = {{0, 0}};
    Random random;
    feature.apply(world.world.chunks, world.world.chunk(0, 0), biomes, random);
    ASSERT_EQ(feature.cachedStructures.size(), 1u);
    StructureStart& start = *feature.cachedStructures.begin()->second;
    auto& piece = static_cast<StonePiece&>(*start.pieces[0]);

    world.snapshot();
    EXPECT_TRUE(feature.postProcess(*world.region, random, 0, 0));
    // Chunk (0, 0) holds only tiles 0 to 4 of the box on x and z: 5 * 5 tiles on 3 layers, 75 in
    // all.
    EXPECT_EQ(world.changed(1), 5 * 5 * 3);
    EXPECT_FALSE(feature.postProcess(*world.region, random, 0, 0));
    EXPECT_EQ(piece.calls, 1);
    for (auto [x, z] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{-1, -1}}) {
        EXPECT_TRUE(feature.postProcess(*world.region, random, x, z));
    }
    // The other three chunks add 45, 45 and 27 tiles to the first 75, which gives the whole box of
    // 192.
    EXPECT_EQ(world.changed(1), 8 * 8 * 3);
    EXPECT_EQ(piece.calls, 4);

    // The column test reaches one tile beyond the chunk: a start ending at
    // X + 16 is visited (its key recorded), though no piece meets the chunk.
    EXPECT_TRUE(feature.postProcess(*world.region, random, -2, 0) == false);
    // Only the start's box grows; the piece keeps its own, so the chunk becomes the fifth key
    // without a fifth call. The failed try above left no key, or this one would fail too.
    start.boundingBox.x0 = -16;
    EXPECT_TRUE(feature.postProcess(*world.region, random, -2, 0));
    EXPECT_EQ(piece.calls, 4);
    EXPECT_EQ(start.processedChunks.size(), 5u);

    EXPECT_EQ(feature.getStructureAt(2, 21, 2), &start);
    EXPECT_EQ(feature.getStructureAt(2, 25, 2), nullptr);
    EXPECT_EQ(feature.getStructureAt(9, 21, 2), nullptr);
}

TEST(StructureFeatureTest, InvalidStartsAndDroppedPiecesAreNotBuilt) {
    FeatureWorld world(1);
    BiomeSource biomes(5u, 1);
    TestFeature feature;
    feature.starts = {{0, 0}};
    feature.keep = false;
    Random random;
    feature.apply(world.world.chunks, world.world.chunk(0, 0), biomes, random);
    auto& start = static_cast<FlaggedStart&>(*feature.cachedStructures.begin()->second);
    start.valid = false;
    // An invalid start must not record the chunk as processed, because the same chunk is built
    // below once the start is valid.
    EXPECT_FALSE(feature.postProcess(*world.region, random, 0, 0));
    EXPECT_EQ(feature.getStructureAt(1, 21, 1), nullptr);
    start.valid = true;
    EXPECT_EQ(feature.getStructureAt(1, 21, 1), &start);
    // The result is true because the start was built here, even though its piece answered false
    // and is dropped. The emptied start stays in the cache.
    EXPECT_TRUE(feature.postProcess(*world.region, random, 0, 0));
    EXPECT_TRUE(start.pieces.empty());
    EXPECT_EQ(feature.cachedStructures.size(), 1u);
}

TEST(StructureStartTest, VerticalMovesKeepStructuresInTheirBands) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        StructureStart start(0, 0);
        start.pieces.push_back(std::make_unique<StonePiece>(BoundingBox{0, 50, 0, 4, 59, 4}, true));
        start.computeBox();
        Random random(seed);
        // The lowest possible top is the height plus one, 10 + 1 = 11. The 55 high start further
        // down gets 56 by the same rule, which is already above the limit of 52.
        start.sinkBelowSeaLevel(random, 10); // 10 high
        EXPECT_GE(start.boundingBox.y1, 11);
        EXPECT_LE(start.boundingBox.y1, 52);
        // The pieces must move with the start, or its box would no longer enclose them.
        EXPECT_EQ(start.pieces[0]->boundingBox, start.boundingBox);
    }
    StructureStart tall(0, 0);
    tall.pieces.push_back(std::make_unique<StonePiece>(BoundingBox{0, 10, 0, 4, 39, 4}, true));
    tall.computeBox();
    Random random(3u);
    Random mirror(3u);
    tall.shiftIntoHeights(random);
    // The start is 30 high, from 10 to 39, and its floor goes to 48 without a draw, so the seed
    // has no influence.
    EXPECT_EQ(tall.boundingBox.y0, 48);
    EXPECT_EQ(drawsBetween(mirror, random), 0);

    StructureStart high(0, 0); // 55 high: no room to sink, no draw
    high.pieces.push_back(std::make_unique<StonePiece>(BoundingBox{0, 0, 0, 4, 54, 4}, true));
    high.computeBox();
    high.sinkBelowSeaLevel(random, 10);
    EXPECT_EQ(high.boundingBox.y1, 56);
    EXPECT_EQ(drawsBetween(mirror, random), 0);

    StructureStart none(0, 0);
    // With no pieces to enclose, the box stays the inverted empty one.
    none.computeBox();
    EXPECT_EQ(none.boundingBox, BoundingBox::empty());
}

} // namespace
