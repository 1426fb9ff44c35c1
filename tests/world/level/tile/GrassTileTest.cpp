/*
 * Checks how grass spreads to dirt, dies in the dark, answers bone meal and picks its colours and
 * textures. The random ticks go through tickUntil, which gives each tick its own seed, so a run
 * repeats exactly. Tests that expect a change stop as soon as it happens, and those that expect
 * none use up all their tries.
 */
#include "world/level/tile/GrassTile.h"

#include "support/PlantWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const FullTile kGrass(2, 0);
const FullTile kDirt(3, 0);
const FullTile kStone(1, 0);
const TilePos kAt(0, 64, 0);

// Ticks the grass at kAt with seeds 1.. until `done` or `tries` run out.
template <class Done>
void tickUntil(PlantWorld& w, int tries, Done done) {
    // The condition is asked before each tick, so nothing runs once it holds. A fresh generator
    // seeded from the count makes try 1 use seed 1 in every run.
    for (int i = 0; i < tries && !done(); ++i) {
        Random random(static_cast<uint32_t>(i + 1));
        Tile::grass->tick(w.region, kAt.x, kAt.y, kAt.z, random);
    }
}

} // namespace

TEST(GrassTileTest, SpreadsOntoPlainDirtFromThreeBelowToOneAbove) {
    PlantWorld w;
    // A staircase of dirt around the grass: every cell 1 across and 3 down to
    // 1 up, each under air.
    std::set<std::tuple<int, int, int>> reached;
    for (int dy = -3; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                // Clears the whole block, so that the one dirt cell of this round is the only
                // place the grass can spread to.
                w.fill({-1, 55, -1}, {1, 70, 1}, FullTile::AIR);
                w.set(kAt, kGrass);
                const TilePos target(dx, 64 + dy, dz);
                if (target == kAt) {
                    continue;
                }
                w.set(target, kDirt);
                // Each tick tries cells at random, so 400 tries make it all but certain that a
                // cell within reach is hit.
                tickUntil(w, 400, [&] { return w.at(target) == kGrass; });
                if (w.at(target) == kGrass) {
                    reached.insert({dx, dy, dz});
                }
            }
        }
    }
    // Eight columns around the grass, five heights each: 40 cells.
    std::set<std::tuple<int, int, int>> expected;
    for (int dy = -3; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                // Not the grass's own column: dirt on top would darken the
                // grass, and the cells under it lie in its shade.
                if (dx != 0 || dz != 0) {
                    expected.insert({dx, dy, dz});
                }
            }
        }
    }
    EXPECT_EQ(reached, expected);

    w.fill({-1, 55, -1}, {1, 70, 1}, FullTile::AIR);
    w.set(kAt, kGrass);
    // Three cells beside the grass, each refused for a different reason, share one run.
    w.set({1, 64, 0}, FullTile(3, 1));
    w.set({-1, 64, 0}, kDirt);
    w.set({-1, 65, 0}, FullTile(9, 0));
    w.set({0, 64, 1}, kDirt);
    w.set({0, 65, 1}, kStone);
    // Never done, so all 400 ticks run; stopping early would prove nothing about cells that must
    // stay dirt.
    tickUntil(w, 400, [] { return false; });
    EXPECT_EQ(w.at({1, 64, 0}), FullTile(3, 1)) << "not onto dirt with data";
    EXPECT_EQ(w.at({-1, 64, 0}), kDirt) << "not under water";
    EXPECT_EQ(w.at({0, 64, 1}), kDirt) << "not under a solid tile";
}

TEST(GrassTileTest, DiesUnderOpaqueTilesInTheDark) {
    PlantWorld w;
    struct Case {
        FullTile above;
        int light;
        bool dies;
    };
    // All three are equally dark. Glass and air let the grass live, so darkness alone does not
    // kill it.
    const Case cases[] = {
        {kStone, 0, true},
        {FullTile(20, 0), 0, false},
        {FullTile::AIR, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.above.id) << " light " << c.light);
        w.fill({-2, 60, -2}, {2, 70, 2}, FullTile::AIR);
        w.set(kAt, kGrass);
        // A roof that keeps the sky's light off the cell above the grass, leaving the block light
        // set below to decide.
        w.set({0, 70, 0}, kStone);
        w.set(kAt.above(), c.above);
        w.setBlockLight(kAt.above(), c.light);
        tickUntil(w, 100, [&] { return w.at(kAt) != kGrass; });
        EXPECT_EQ(w.at(kAt), c.dies ? kDirt : kGrass);
    }
}

TEST(GrassTileTest, LightEightNeitherSpreadsNorDies) {
    PlantWorld w;
    w.set({0, 70, 0}, kStone);
    w.fill({-1, 64, -1}, {1, 64, 1}, kDirt);
    w.set(kAt, kGrass);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            // Lights the cells over the grass and over the dirt around it alike: 8 is too dark for
            // spreading and too bright for dying.
            w.setBlockLight({dx, 65, dz}, 8);
        }
    }
    tickUntil(w, 300, [] { return false; });
    EXPECT_EQ(w.at(kAt), kGrass);
    EXPECT_EQ(w.at({1, 64, 0}), kDirt);
}

TEST(GrassTileTest, BoneMealPlantsFlowersAndTallGrassOnTheGrassAround) {
    PlantWorld w;
    w.fill({-8, 63, -8}, {8, 63, 8}, kGrass);
    // An occupied cell on the grass, which is left out of the plant count below.
    w.set({2, 64, 2}, kStone);
    EXPECT_TRUE(Tile::grass->onFertilized(w.region, 0, 63, 0));
    int plants = 0;
    for (int x = -8; x <= 8; ++x) {
        for (int z = -8; z <= 8; ++z) {
            const FullTile there = w.at({x, 64, z});
            // Tall grass comes with data 1 or 2; anything else planted must be one of the two
            // flowers with data 0.
            if (there.id == 31) {
                EXPECT_TRUE(there.data == 1 || there.data == 2);
            } else if (there.id != 0 && there != kStone) {
                EXPECT_TRUE(there == FullTile(37, 0) || there == FullTile(38, 0)) << int(there.id);
            }
            plants += there.id != 0 && there != kStone ? 1 : 0;
            EXPECT_EQ(w.at({x, 65, z}), FullTile::AIR) << "walks stay on the grass";
        }
    }
    EXPECT_GT(plants, 10);
}

TEST(GrassTileTest, ColoursAndTextures) {
    PlantWorld w;
    const auto& grass = static_cast<const GrassTile&>(*Tile::grass);
    w.region.setGrassColor(0x123456, kAt);
    EXPECT_EQ(grass.getColor(w.region, kAt.x, kAt.y, kAt.z), 0x123456);
    // Without a place in the world there is no biome colour to read, so a fixed one is given.
    EXPECT_EQ(grass.getColor(0), 0x87CD49);
    w.set(kAt, kGrass);
    EXPECT_EQ(grass.getTexture(w.region, 0, 64, 0, 2), grass.sideTexture);
    w.set(kAt.above(), FullTile(78, 0));
    EXPECT_EQ(grass.getTexture(w.region, 0, 64, 0, 2), grass.sideSnowTexture);
    // The snow is still above, and it changes the side but not the top.
    EXPECT_EQ(grass.getTexture(w.region, 0, 64, 0, 1), grass.topTexture);
    EXPECT_EQ(grass.getCarriedTexture(3, 0), grass.carriedSideTexture);
}
