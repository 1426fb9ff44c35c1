/*
 * Checks the height ranges, refusals, fallen trunks, vines and cocoa of the tree features, through
 * tiles read back and the number of random draws used. Seeds are either swept, to reach both ends
 * of a height range, or searched for with seedWhere, to force a rare branch. The predicates repeat
 * the opening draws of a feature: the height first, then the one-in-eighty fall, then for oaks the
 * vine draw. If that order changes, the chosen seeds no longer stand for the wanted trees, so
 * tests and features must change together.
 */
#include "world/level/levelgen/feature/TreeFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/feature/BirchFeature.h"
#include "world/level/levelgen/feature/JungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"
#include "world/level/levelgen/feature/OakFeature.h"
#include "world/level/levelgen/feature/RoofTreeFeature.h"
#include "world/level/levelgen/feature/SpruceFeature.h"
#include "world/level/levelgen/feature/SwampTreeFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// Logs straight up from the base.
int trunkHeight(FeatureWorld& world, int x, int y, int z) {
    int h = 0;
    // The data value is ignored, so logs of any wood or direction count. The result is 0 if the
    // base itself is no log.
    while (world.id(x, y + h, z) == 17) {
        ++h;
    }
    return h;
}

// The first seed from `from` whose draws pass `wanted`.
uint32_t seedWhere(const std::function<bool(Random&)>& wanted, uint32_t from = 0) {
    for (uint32_t seed = from;; ++seed) {
        Random random(seed);
        if (wanted(random)) {
            return seed;
        }
    }
}

} // namespace

TEST(TreeFeatureTest, SmallTreesTakeTheirHeightRanges) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<TreeFeature>()> make;
        int lowest, highest, data;
    };
    const Case cases[] = {
        {"tree", [] { return std::make_unique<TreeFeature>(false, 3, 3, false); }, 5, 7, 3},
        {"oak", [] { return std::make_unique<OakFeature>(false); }, 4, 6, 0},
        {"birch", [] { return std::make_unique<BirchFeature>(false, false); }, 5, 7, 2},
        {"super birch", [] { return std::make_unique<BirchFeature>(false, true); }, 5, 13, 2},
        {"jungle", [] { return std::make_unique<JungleTreeFeature>(false); }, 4, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TreeFeature> feature = c.make();
        int lowest = 99;
        int highest = 0;
        int refused = 0;
        uint32_t seed = 0;
        for (int round = 0; round < 2; ++round) {
            FeatureWorld world;
            world.ground();
            // Ten positions each way, 8 apart, give 100 trees a round and 200 for each case, from
            // seeds 0 to 199. The trees share one field, so a fallen trunk may block a neighbour.
            for (int x = -28; x <= 44; x += 8) {
                for (int z = -28; z <= 44; z += 8) {
                    Random random(seed++);
                    if (!feature->place(*world.region, x, 64, z, random)) {
                        ++refused; // a neighbour's fallen log or vines in the way
                        continue;
                    }
                    const int h = trunkHeight(world, x, 64, z);
                    // A stump is a single log with air above it. Counting it would pull the lowest
                    // height down to 1.
                    if (h == 1 && world.id(x, 65, z) == 0) {
                        continue; // fell over
                    }
                    lowest = std::min(lowest, h);
                    highest = std::max(highest, h);
                    EXPECT_EQ(world.at(x, 64, z), FullTile(17, static_cast<uint8_t>(c.data)));
                    EXPECT_EQ(world.id(x, 64 + h, z), 18) << "leaves on top";
                    EXPECT_EQ(world.at(x, 63, z), FullTile(3, 0)) << "dirt under the trunk";
                }
            }
        }
        // These are exact ends, not just bounds: the 200 seeds must meet both the shortest and the
        // tallest tree, so a range that has become narrower fails as well as a wider one.
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        EXPECT_LT(refused, 10);
    }
}

TEST(TreeFeatureTest, TheSpaceTestFailsBeforeAnyDrawButTheHeight) {
    struct Case {
        std::string name;
        std::function<void(FeatureWorld&)> terrain;
        int y;
    };
    const Case cases[] = {
        {"sand", [](FeatureWorld& w) { w.ground(63, 12); }, 64},
        {"stone in the crown",
         [](FeatureWorld& w) {
             w.ground();
             // The crown's space first widens to radius 2 at 64 + 6 = 70, and this is one corner
             // of that level, so the stone tests both the height and the width of the space.
             w.fill({2, 70, -2}, {2, 70, -2}, FullTile(1, 0));
         },
         64},
        {"too high", [](FeatureWorld& w) { w.ground(120); }, 121},
        {"y 0", [](FeatureWorld&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeatureWorld world;
        c.terrain(world);
        world.snapshot();
        // Height 7: the crown's space reaches y + 8, radius 2 from y + 6.
        Random random(seedWhere([](Random& r) { return r.nextInt(3) + 5 == 7; }));
        const Random start = random;
        EXPECT_FALSE(TreeFeature(false, 0, 0, false).place(*world.region, 0, c.y, 0, random));
        EXPECT_EQ(drawsBetween(start, random), 1);
        EXPECT_TRUE(world.changes().empty());
    }
    // Leaves, grass and dirt in the way are fine.
    FeatureWorld world;
    world.ground();
    world.fill({-2, 69, -2}, {2, 69, 2}, FullTile(18, 0));
    world.fill({1, 66, 1}, {1, 66, 1}, FullTile(3, 0));
    Random random(5);
    EXPECT_TRUE(TreeFeature(false, 0, 0, false).place(*world.region, 0, 64, 0, random));
}

TEST(TreeFeatureTest, BirchesDrawNoVineChanceAndOaksGrowTrunkVinesOneInTwelve) {
    // A standing birch: the height, the fall draw and one draw per crown
    // corner (16), the top layer's included.
    FeatureWorld birches;
    birches.ground();
    // The first draw, the height, is thrown away, but it must be made so that nextInt(80) gets the
    // second one.
    Random random(seedWhere([](Random& r) {
        r.nextInt(3);
        return r.nextInt(80) != 0;
    }));
    Random start = random;
    ASSERT_TRUE(BirchFeature(false, false).place(*birches.region, 0, 64, 0, random));
    EXPECT_EQ(drawsBetween(start, random), 1 + 1 + 16);

    // An oak whose vine draw came up 0: every trunk level below the crown
    // has a vine on each side facing the trunk.
    const uint32_t seed = seedWhere([](Random& r) {
        r.nextInt(3);
        return r.nextInt(80) != 0 && r.nextInt(12) == 0;
    });
    FeatureWorld oaks;
    oaks.ground();
    oaks.snapshot();
    random = Random(seed);
    const int h = static_cast<int>(Random(seed).nextInt(3)) + 4;
    start = random;
    ASSERT_TRUE(OakFeature(false).place(*oaks.region, 0, 64, 0, random));
    // The height, the fall and the vine chance make the 3. For h 5 the total is 3 + 20 + 16 = 39.
    // The four draws are made on all h levels, though only those below the crown are checked for
    // vines.
    EXPECT_EQ(drawsBetween(start, random), 3 + 4 * h + 16) << "four vine draws per level";
    for (int y = 64; y < 64 + h - 3; ++y) {
        // Each data value has one bit for the side the vine clings to: at x -1 the trunk is on its
        // +x side and the value is 8, while the vine opposite, at x 1, has 2.
        EXPECT_EQ(oaks.at(-1, y, 0), FullTile(106, 8)) << y;
        EXPECT_EQ(oaks.at(1, y, 0), FullTile(106, 2));
        EXPECT_EQ(oaks.at(0, y, -1), FullTile(106, 1));
        EXPECT_EQ(oaks.at(0, y, 1), FullTile(106, 4));
    }
}

TEST(TreeFeatureTest, OneGeneratedTreeInEightyFallsAndGrownTreesNeverDo) {
    const uint32_t seed = seedWhere([](Random& r) {
        r.nextInt(3);
        return r.nextInt(80) == 0;
    });
    // Repeats the draws of a fall in order: height, fall, direction, gap. The result of
    // nextInt(80) is already known to be 0 and is drawn only to move on to the next one.
    Random predict(seed);
    const int h = static_cast<int>(predict.nextInt(3)) + 4;
    predict.nextInt(80);
    const int facing = static_cast<int>(predict.nextInt(4)) + 2;
    const int distance = static_cast<int>(predict.nextInt(2)) + 2;
    // Facings 2 and 3 run along z, towards -1 and +1, and 4 and 5 run along x in the same way. The
    // axis bits of the log follow from that: 8 along z, 4 along x.
    const int dx = facing == 4 ? -1 : (facing == 5 ? 1 : 0);
    const int dz = facing == 2 ? -1 : (facing == 3 ? 1 : 0);
    const int axis = facing <= 3 ? 8 : 4;

    FeatureWorld world;
    world.ground();
    world.snapshot();
    Random random(seed);
    EXPECT_TRUE(OakFeature(false).place(*world.region, 0, 64, 0, random));
    EXPECT_EQ(trunkHeight(world, 0, 64, 0), 1) << "a stump";
    EXPECT_EQ(world.changed(18), 0) << "no crown";
    EXPECT_EQ(world.at(0, 63, 0), FullTile(2, 0)) << "and no dirt";
    // The stump keeps one log and h - 2 lie on the ground, one fewer in all than a standing tree
    // has. With h 5, facing 5 and distance 2 they are at x 2, 3 and 4, with data 4.
    for (int i = 0; i < h - 2; ++i) {
        EXPECT_EQ(world.at(dx * (distance + i), 64, dz * (distance + i)),
                  FullTile(17, static_cast<uint8_t>(axis)))
            << "the lying log, " << i;
    }
    EXPECT_EQ(world.changed(17), 1 + h - 2);
    for (const FeatureWorld::Change& change : world.changes()) {
        const TileID id = change.tile.id;
        EXPECT_TRUE(id == 17 || id == 106 || ((id == 39 || id == 40) && change.pos.y == 65)) << int(id);
    }

    // Ground raised where the log would start: the stump stands alone.
    FeatureWorld walled;
    walled.ground();
    walled.fill({-4, 64, -4}, {4, 65, 4}, FullTile(1, 0));
    // The 3 by 3 clearing leaves the stump its place, while the stone begins at distance 2, the
    // nearest point where the log can start.
    walled.fill({-1, 64, -1}, {1, 65, 1}, FullTile(0, 0));
    walled.recalcHeightmaps();
    walled.snapshot();
    random = Random(seed);
    EXPECT_TRUE(OakFeature(false).place(*walled.region, 0, 64, 0, random));
    EXPECT_EQ(walled.changed(17), 1);

    // Grown from a sapling: no fall draw, a standing tree.
    FeatureWorld grown;
    grown.ground();
    // This is the seed that fell above. If a grown oak made the fall draw, it would get 0 and
    // leave a stump.
    random = Random(seed);
    EXPECT_TRUE(OakFeature(true).place(*grown.region, 0, 64, 0, random));
    EXPECT_GE(trunkHeight(grown, 0, 64, 0), 4);
}

TEST(TreeFeatureTest, JungleTreesDrawTheirCurtainAndCocoaInOrder) {
    // Height 4 or 5: the cocoa draw is made, no pod grows.
    for (const int wanted : {4, 5}) {
        const uint32_t seed = seedWhere([wanted](Random& r) {
            return static_cast<int>(r.nextInt(7)) + 4 == wanted && r.nextInt(80) != 0;
        });
        FeatureWorld world;
        world.ground();
        world.snapshot();
        Random random(seed);
        const Random start = random;
        ASSERT_TRUE(JungleTreeFeature(false).place(*world.region, 0, 64, 0, random));
        int curtainLeaves = 0;
        for (int y = 64 + wanted - 3; y <= 64 + wanted; ++y) {
            // Integer division rounds towards zero: the levels 3 and 2 below the top get radius 3,
            // and the level 1 below and the top itself get radius 2.
            const int r = 2 - (y - 64 - wanted) / 2;
            for (int x = -r; x <= r; ++x) {
                for (int z = -r; z <= r; ++z) {
                    curtainLeaves += world.id(x, y, z) == 18 ? 1 : 0;
                }
            }
        }
        // Height, fall, four trunk vine floats per level, 16 corners, four
        // per curtain leaf, the cocoa draw.
        EXPECT_EQ(drawsBetween(start, random), 2 + 4 * wanted + 16 + 4 * curtainLeaves + 1) << wanted;
        EXPECT_EQ(world.changed(127), 0);
    }

    // A tall one whose cocoa draw came up 0: pods beside the trunk, each
    // facing it.
    int pods = 0;
    // Stops after the first seed that grows a pod. If none of the 300 does, the check on pods
    // after the loop fails.
    for (uint32_t seed = 0; seed < 300 && pods == 0; ++seed) {
        FeatureWorld world(1);
        world.ground();
        world.snapshot();
        Random random(seed);
        const int h = static_cast<int>(Random(seed).nextInt(7)) + 4;
        JungleTreeFeature(false).place(*world.region, 0, 64, 0, random);
        for (const FeatureWorld::Change& change : world.changes()) {
            if (change.tile.id != 127) {
                continue;
            }
            ++pods;
            const TilePos p = change.pos;
            EXPECT_TRUE(p.y == 64 + h - 5 || p.y == 64 + h - 4);
            EXPECT_EQ(std::abs(p.x) + std::abs(p.z), 1);
            // The low two bits hold the side and the rest the age: data 10 is binary 1010, so side
            // 2 and age 2, which belongs at z 1.
            const int facing = change.tile.data & 3;
            const int expected = p.z == -1 ? 0 : (p.x == 1 ? 1 : (p.z == 1 ? 2 : 3));
            EXPECT_EQ(facing, expected) << p.x << "," << p.z;
            EXPECT_LE(change.tile.data >> 2, 2) << "age 0..2";
        }
    }
    EXPECT_GT(pods, 0);
}

TEST(TreeFeatureTest, EveryTreeTakesItsHeightRangeAndRefusesSand) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<Feature>()> make;
        int lowest, highest;
        // The height of a placed tree read back from its tiles.
        std::function<int(FeatureWorld&)> height;
        // Draws made before the ground test refuses sand.
        int drawsOnSand;
    };
    const auto logColumn = [](TileID log) {
        // log is captured by value, because the returned lambda runs after logColumn has returned.
        return [log](FeatureWorld& w) {
            int h = 0;
            while (w.id(0, 64 + h, 0) == log) {
                ++h;
            }
            return h;
        };
    };
    // Spruces are measured by their top leaf, as the trunk may end below h and a count of logs
    // would come out short. A fallen one has no leaves above the base, so the scan stops at y 64
    // and gives 0.
    const auto topLeaf = [](FeatureWorld& w) {
        int y = 127;
        while (y > 64 && w.id(0, y, 0) != 18) {
            --y;
        }
        return y - 64;
    };
    const Case cases[] = {
        {"spruce", [] { return std::make_unique<SpruceFeature>(false); }, 6, 9, topLeaf, 1},
        {"swamp", [] { return std::make_unique<SwampTreeFeature>(false); }, 5, 8, logColumn(17), 1},
        {"roofed", [] { return std::make_unique<RoofTreeFeature>(false); }, 6, 9, logColumn(162), 2},
        {"mega pine", [] { return std::make_unique<MegaPineTreeFeature>(false, false); }, 13, 29,
         logColumn(17), 2},
        {"mega jungle", [] { return std::make_unique<MegaJungleTreeFeature>(false, 10, 20, 3, 3); }, 10, 31,
         logColumn(17), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Feature> feature = c.make();
        int lowest = 99;
        int highest = 0;
        for (uint32_t seed = 0; seed < 400; ++seed) {
            FeatureWorld world(1);
            world.ground();
            Random random(seed);
            ASSERT_TRUE(feature->place(*world.region, TilePos(0, 64, 0), random));
            const int h = c.height(world);
            if (h <= 1) {
                continue; // a spruce that fell
            }
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);

        FeatureWorld sand(1);
        sand.ground(63, 12);
        sand.snapshot();
        Random random(1);
        const Random start = random;
        EXPECT_FALSE(feature->place(*sand.region, TilePos(0, 64, 0), random));
        EXPECT_EQ(drawsBetween(start, random), c.drawsOnSand);
        EXPECT_TRUE(sand.changes().empty());
    }
}
