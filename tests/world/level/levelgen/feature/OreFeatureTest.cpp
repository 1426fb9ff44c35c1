/*
 * Checks ore veins against a second computation of their shape. veinReference works out the tiles
 * from the same draws, and the first test demands exactly the same set from OreFeature, with
 * negative coordinates included. The other tests bound how far a vein strays from its centre and
 * which tiles it may replace. Since the reference takes its Random by value, the caller's
 * generator stays where it was and can still be used for the real placement.
 */
#include "world/level/levelgen/feature/OreFeature.h"

#include "Core/Math/SineTable.h"
#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

using Positions = std::set<std::tuple<int, int, int>>;

// The positions a vein covers, worked out from the vein's description with
// the bounds either truncated (as the generators do) or floored.
Positions veinReference(Random random, int x, int y, int z, int n, bool floorBounds,
                        float* widest = nullptr) {
    // The lookup table takes part in the result: std::sin could differ in the last bits and move a
    // tile across the edge of a ball.
    const SineTable& table = SineTable::instance();
    const float pi = 3.1415927f;
    const float fn = static_cast<float>(n);
    const float a = random.nextFloat() * pi;
    // The factor 10430.378 is 65536 / (2 * pi), which turns radians into a table index, and the
    // mask wraps it. Adding 16384, a quarter turn, in the next line gives the cosine.
    const float s = fn * table.values[static_cast<int>(a * 10430.378f) & 0xFFFF] * 0.125f;
    const float c = fn * table.values[static_cast<int>(a * 10430.378f + 16384.0f) & 0xFFFF] * 0.125f;
    // The two ends lie opposite each other around (x + 8, z + 8), at most n / 8 away: 1 tile for
    // size 8, 4 for size 32. The y slots stay 0, as the height comes from yA and yB.
    const float start[3] = {static_cast<float>(x + 8) + s, 0.0f, static_cast<float>(z + 8) + c};
    const float end[3] = {static_cast<float>(x + 8) - s, 0.0f, static_cast<float>(z + 8) - c};
    const float yA = static_cast<float>(y + 2 + static_cast<int>(random.nextInt(3)));
    const float yB = static_cast<float>(y + 2 + static_cast<int>(random.nextInt(3)));
    Positions out;
    // Both ends count, so there are n + 1 balls with one draw each. With the angle and the two
    // heights that makes n + 4 draws.
    for (int i = 0; i <= n; ++i) {
        const float centre[3] = {start[0] + (end[0] - start[0]) * static_cast<float>(i) * (1.0f / fn),
                                 yA + (yB - yA) * static_cast<float>(i) * (1.0f / fn),
                                 start[2] + (end[2] - start[2]) * static_cast<float>(i) * (1.0f / fn)};
        const float q = fn * random.nextFloat() * 0.0625f;
        const float t = table.values[static_cast<int>(static_cast<float>(i) * pi / fn * 10430.378f) & 0xFFFF];
        // The sine makes the worm thickest in the middle. For n = 8, q stays below 0.5 and t
        // reaches 1, so h stays below (2 * 0.5 + 1) * 0.5 = 1. For n = 32 the limit is 2.5.
        const float h = ((t + 1.0f) * q + 1.0f) * 0.5f;
        if (widest != nullptr) {
            *widest = std::max(*widest, h);
        }
        int lo[3];
        int hi[3];
        for (int d = 0; d < 3; ++d) {
            // The cast rounds towards zero. A lower bound of -3.6 becomes -3 where floor gives -4,
            // so tile -4 is lost although its centre at -3.5 may lie inside the ball.
            lo[d] =
                floorBounds ? static_cast<int>(std::floor(centre[d] - h)) : static_cast<int>(centre[d] - h);
            hi[d] =
                floorBounds ? static_cast<int>(std::floor(centre[d] + h)) : static_cast<int>(centre[d] + h);
        }
        for (int xx = lo[0]; xx <= hi[0]; ++xx) {
            for (int yy = lo[1]; yy <= hi[1]; ++yy) {
                for (int zz = lo[2]; zz <= hi[2]; ++zz) {
                    const float dx = (static_cast<float>(xx) + 0.5f - centre[0]) * (1.0f / h);
                    const float dy = (static_cast<float>(yy) + 0.5f - centre[1]) * (1.0f / h);
                    const float dz = (static_cast<float>(zz) + 0.5f - centre[2]) * (1.0f / h);
                    // A tile belongs to the ball when its centre does. Heights outside 0 to 127
                    // are dropped here, as the loops may run past them.
                    if (dx * dx < 1.0f && dx * dx + dy * dy < 1.0f && dx * dx + dy * dy + dz * dz < 1.0f &&
                        yy >= 0 && yy < 128) {
                        // Neighbouring balls overlap, and the set keeps each tile once.
                        out.insert({xx, yy, zz});
                    }
                }
            }
        }
    }
    return out;
}

Positions changedPositions(const FeatureWorld& world) {
    Positions out;
    for (const FeatureWorld::Change& change : world.changes()) {
        out.insert({change.pos.x, change.pos.y, change.pos.z});
    }
    return out;
}

} // namespace

TEST(OreFeatureTest, VeinsTakeSizePlusFourDrawsAndCoverTheirWorm) {
    struct Case {
        int x, y, z, size;
    };
    // Negative corners too: there each bound that is not whole lies one
    // higher than its floor would.
    const Case cases[] = {
        {0, 40, 0, 8}, {16, 20, -24, 17}, {-24, 60, -24, 32}, {-24, 5, 8, 9}, {-17, 70, -13, 13}};
    int truncationMattered = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << c.x << "," << c.y << "," << c.z);
            FeatureWorld world;
            // Stone must fill all the space a vein can reach, or the placed set would be smaller
            // than the reference. Data 3 shows that the id alone decides.
            world.fill({-48, 0, -48}, {47, 127, 47}, FullTile(1, 3));
            world.snapshot();
            Random random(seed);
            const Random start = random;
            ASSERT_TRUE(OreFeature(FullTile(15, 0), c.size).place(*world.region, c.x, c.y, c.z, random));
            EXPECT_EQ(drawsBetween(start, random), c.size + 4);
            const Positions placed = changedPositions(world);
            EXPECT_EQ(placed, veinReference(start, c.x, c.y, c.z, c.size, false));
            EXPECT_EQ(world.changed(15, 0), static_cast<int>(placed.size()));
            // Counts the veins where flooring would give another set. If there were none, the
            // comparison above could not tell the two roundings apart.
            truncationMattered += placed != veinReference(start, c.x, c.y, c.z, c.size, true) ? 1 : 0;
        }
    }
    EXPECT_GT(truncationMattered, 0);
}

TEST(OreFeatureTest, VeinsStayNearTheColumnCentre) {
    for (const int size : {8, 32}) {
        float widest = 0.0f;
        for (uint32_t seed = 0; seed < 200; ++seed) {
            FeatureWorld world(1);
            world.fill({-16, 0, -16}, {31, 127, 31}, FullTile(1, 0));
            world.snapshot();
            Random random(seed);
            // Called only for the widest ball. It works on a copy, so place() below starts from
            // the same state.
            veinReference(random, 0, 60, 0, size, false, &widest);
            OreFeature(FullTile(16, 0), size).place(*world.region, 0, 60, 0, random);
            for (const FeatureWorld::Change& change : world.changes()) {
                // The ends within size / 8 of (8, 8), each ball within h.
                const float reach = static_cast<float>(size) / 8.0f + (size == 8 ? 1.0f : 2.5f);
                ASSERT_LE(std::abs(static_cast<float>(change.pos.x) + 0.5f - 8.0f), reach);
                ASSERT_LE(std::abs(static_cast<float>(change.pos.z) + 0.5f - 8.0f), reach);
            }
        }
        EXPECT_LT(widest, size == 8 ? 1.0f : 2.5f) << size;
    }
}

TEST(OreFeatureTest, OnlyStoneAndNetherrackTurnAndNothingBelowTheWorld) {
    FeatureWorld world;
    world.fill({-16, 0, -16}, {31, 9, 31}, FullTile(87, 0));
    world.fill({-16, 10, -16}, {31, 20, 31}, FullTile(3, 0));
    world.snapshot();
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Random random(seed);
        // The ball centres lie at y -1 to 1, so part of the vein falls below the world.
        OreFeature(FullTile(153, 0), 14).place(*world.region, 0, -3, 0, random);
        // The ball centres lie at y 11 to 13, within the dirt that begins at 10.
        OreFeature(FullTile(153, 0), 14).place(*world.region, 0, 9, 0, random);
    }
    int quartz = 0;
    for (const FeatureWorld::Change& change : world.changes()) {
        ASSERT_EQ(change.tile, FullTile(153, 0));
        ASSERT_LT(change.pos.y, 10) << "dirt stays";
        ++quartz;
    }
    EXPECT_GT(quartz, 10);
}
