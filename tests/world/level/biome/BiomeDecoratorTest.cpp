/*
 * Checks the decorator's tree count draw by draw, and whole-chunk decoration by the changes it
 * leaves in small test worlds. The tree test replays each count with a second generator of the
 * same seed, so the order of the draws is pinned along with the result. The other tests decorate
 * two worlds from one origin and seed, and compare them with each other or against fixed bounds. A
 * FeatureWorld is built first in each test, before anything touches a biome or a decorator.
 */
#include "world/level/biome/BiomeDecorator.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "support/GroundAround.h"
#include "util/Random.h"
#include "world/level/biome/Biome.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using namespace BiomeId;

// The first seed whose first draw is (divisible) or is not divisible by 10.
uint32_t seedWhoseFirstDraw(bool divisibleByTen) {
    for (uint32_t seed = 1;; ++seed) {
        if ((Random(seed)._genRandInt32() % 10u == 0) == divisibleByTen) {
            return seed;
        }
    }
}

TEST(BiomeDecoratorTest, TheTreeCountDrawsFollowTheCount) {
    FeatureWorld world(0); // the registries
    BiomeDecorator decorator;
    struct Case {
        float treeCount;
        uint32_t seed;
        int draws;
    };
    // A first draw divisible by 10 scales the count by a random fraction, another keeps it, so
    // each branch needs a seed known to reach it.
    const uint32_t sparse = seedWhoseFirstDraw(true);
    const uint32_t dense = seedWhoseFirstDraw(false);
    const Case cases[] = {
        {-999.0f, 1u, 0}, {0.0f, 1u, 0},     {0.05f, sparse, 2}, {0.05f, dense, 2},
        {1.0f, dense, 2}, {10.0f, dense, 2}, {10.0f, sparse, 2}, {3.0f, sparse, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.treeCount << " seed " << c.seed);
        decorator.treeCount = c.treeCount;
        Random random(c.seed);
        // Counting draws from this copy catches an extra or missing draw even when the tree count
        // comes out right.
        const Random before = random;
        int32_t grass = 7;
        const int32_t trees = decorator.drawTreeCount(random, grass);
        EXPECT_EQ(drawsBetween(before, random), c.draws);

        Random mirror(c.seed);
        int32_t expected = 0;
        int32_t expectedGrass = 7;
        if (c.treeCount > 0.0f) {
            if (mirror._genRandInt32() % 10u == 0) {
                expected = static_cast<int32_t>(mirror.nextFloat() * c.treeCount);
                expectedGrass = 10; // the plains' own count
            } else if (c.treeCount >= 1.0f) {
                const int32_t extra = static_cast<int32_t>(mirror._genRandInt32() % 10u) - 7;
                expected = static_cast<int32_t>(c.treeCount) + std::max(extra, 0);
            } else {
                expected = mirror.nextFloat() < c.treeCount ? 1 : 0;
            }
        }
        EXPECT_EQ(trees, expected);
        EXPECT_EQ(grass, expectedGrass);
        // Scaled by a fraction, 0.05 truncates to 0; otherwise it is the chance of a single tree.
        if (c.treeCount == 0.05f) {
            EXPECT_LE(trees, 1);
        }
    }
    // A count of 1: 1 tree, or 2 and 3 on a second draw of 8 and 9.
    decorator.treeCount = 1.0f;
    int seen[4] = {};
    for (uint32_t seed = 1; seed < 400; ++seed) {
        Random random(seed);
        int32_t grass = 0;
        // Index 3 also takes larger counts, so none can write past the array. Of 100 seeds about
        // 72 should give 1 tree, 9 give 2, 9 give 3 and 10 give none, their scaled count
        // truncating to 0.
        seen[std::min(decorator.drawTreeCount(random, grass), 3)]++;
    }
    EXPECT_GT(seen[1], seen[2]);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST(BiomeDecoratorTest, PlainsChunksDecorateWithTheirOwnCountsAndLeaveTheSharedOnesAlone) {
    FeatureWorld registries(0);
    // A reference, so the checks below read the biome's live counts after each decoration.
    const BiomeDecorator& shared = *Biome::plains->decorator;
    for (bool meadow : {true, false}) {
        SCOPED_TRACE(meadow);
        const TilePos origin = GroundAround::plainsChunk(meadow);
        GroundAround first(origin);
        GroundAround second(origin);
        first.decorate(*Biome::plains, false, 77u);
        second.decorate(*Biome::plains, false, 77u);
        const auto changes = first.world.changes();
        EXPECT_GT(changes.size(), 0u);
        EXPECT_EQ(FeatureWorld::digest(changes), FeatureWorld::digest(second.world.changes()));
        EXPECT_EQ(shared.flowerCount, 4);
        EXPECT_EQ(shared.grassCount, 10);
    }
}

TEST(BiomeDecoratorTest, LimitedWorldsGetNoTallGrassAndOresStayInTheStone) {
    FeatureWorld registries(0);
    const TilePos origin = GroundAround::plainsChunk(false);
    GroundAround open(origin);
    GroundAround limited(origin);
    open.decorate(*Biome::plains, false, 5u);
    limited.decorate(*Biome::plains, true, 5u);
    // The open world must have some of these, or the zero in the limited one would prove nothing.
    EXPECT_GT(open.world.changed(31, 1), 0);
    EXPECT_EQ(limited.world.changed(31), 0);
    for (const FeatureWorld::Change& change : open.world.changes()) {
        const TileID id = change.tile.id;
        if (id == 16 || id == 15 || id == 14 || id == 73 || id == 56 || id == 21) {
            EXPECT_LE(change.pos.y, 59) << "ores replace stone only";
        }
        if (id == 56 || id == 73) {
            EXPECT_LT(change.pos.y, 24) << "diamonds and redstone keep to the lowest 16 tiles";
        }
    }
}

} // namespace
