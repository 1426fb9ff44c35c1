/*
 * Checks how stems grow, place fruit and drop seeds, and how melons and pumpkins behave, down to
 * the golems that a pumpkin completes. Growth depends on chance, so the tests tick many times and
 * compare either the final state or a total with wide bounds. growFruit prepares and ticks a ripe
 * melon stem, and fruitsBeside counts what lies next to it. Both work around kStem, so a test has
 * to clear that layer before using them again.
 */
#include "world/level/tile/StemTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/SnowGolem.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/PumpkinTile.h"

#include <gtest/gtest.h>

namespace {

const TilePos kStem(0, 64, 0);
const FullTile kFarmland(60, 7);
const FullTile kStone(1, 0);

// A ripe melon stem on farmland with `ground` under its four sides, ticked
// until something grows beside it (at most `ticks` ticks).
void growFruit(PlantWorld& w, FullTile ground, int ticks) {
    w.fill({-1, 63, -1}, {1, 63, 1}, ground);
    // This has to follow the fill, which covers the cell under the stem too and would replace the
    // farmland with `ground`.
    w.set(kStem.below(), kFarmland);
    w.set(kStem, FullTile(105, 7));
    // The loop does not stop at the first fruit. The ticks left over give a second one the chance
    // to appear, which the count of one in the caller then rules out.
    for (int i = 0; i < ticks; ++i) {
        // Seeding from the loop index gives each tick its own rolls and still makes the run
        // repeatable.
        Random random(static_cast<uint32_t>(i + 1));
        Tile::melonStem->tick(w.region, kStem.x, kStem.y, kStem.z, random);
    }
}

int fruitsBeside(PlantWorld& w) {
    int fruits = 0;
    for (const TilePos side :
         {TilePos(-1, 64, 0), TilePos(1, 64, 0), TilePos(0, 64, -1), TilePos(0, 64, 1)}) {
        fruits += w.at(side).id == 103 ? 1 : 0;
    }
    return fruits;
}

} // namespace

TEST(StemTileTest, FruitGoesToTheFirstFreeSuitableSideInOrder) {
    PlantWorld w;
    struct Case {
        std::vector<TilePos> blocked;
        TilePos fruit;
    };
    // The sides are tried in the order -x, +x, -z, +z. Blocking them one after another moves the
    // fruit on to the next, and the last case leaves only +z open.
    const Case cases[] = {
        {{}, {-1, 64, 0}},
        {{{-1, 64, 0}}, {1, 64, 0}},
        {{{-1, 64, 0}, {1, 64, 0}}, {0, 64, -1}},
        {{{-1, 64, 0}, {1, 64, 0}, {0, 64, -1}}, {0, 64, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fruit.x << "," << c.fruit.z);
        // This removes the fruit and stones of the previous case along with the stem, which
        // growFruit puts back.
        w.fill({-1, 64, -1}, {1, 64, 1}, FullTile::AIR);
        for (const TilePos& blocked : c.blocked) {
            w.set(blocked, kStone);
        }
        growFruit(w, FullTile(3, 0), 60);
        EXPECT_EQ(w.at(c.fruit), FullTile(103, 0));
        EXPECT_EQ(fruitsBeside(w), 1) << "one fruit, and no second while it lies there";
        EXPECT_EQ(w.at(kStem), FullTile(105, 7));
        EXPECT_EQ(static_cast<const StemTile*>(Tile::melonStem)->getFruitDirection(w.region, 0, 64, 0),
                  c.fruit.x == -1   ? 0
                  : c.fruit.x == 1  ? 1
                  : c.fruit.z == -1 ? 2
                                    : 3);
    }
    w.fill({-1, 64, -1}, {1, 64, 1}, FullTile::AIR);
    // 200 ticks, against 60 above, make it very unlikely that the missing fruit is just bad luck.
    growFruit(w, kStone, 200);
    EXPECT_EQ(fruitsBeside(w), 0) << "only on farmland, dirt or grass";
}

TEST(StemTileTest, GrowsInLightNineAndBoneMealStopsAtSeven) {
    PlantWorld w;
    w.fill({-1, 63, -1}, {1, 63, 1}, kFarmland);
    // The stone overhead keeps sky light off the stem; otherwise the block light set below would
    // not decide the outcome.
    w.set({0, 70, 0}, kStone);
    for (const int light : {8, 9}) {
        SCOPED_TRACE(light);
        w.set(kStem, FullTile(104, 0));
        // The stem's own cell stays at 8 in both passes, so the light in the cell above is what
        // makes the difference.
        w.setBlockLight(kStem, 8);
        w.setBlockLight(kStem.above(), light);
        for (int i = 0; i < 200; ++i) {
            w.tick(kStem);
        }
        EXPECT_EQ(w.at(kStem).data != 0, light == 9);
    }
    // Starting from 5 shows that one use of bone meal ends at 7, the last stage, and does not run
    // past it.
    w.set(kStem, FullTile(104, 5));
    EXPECT_TRUE(Tile::pumpkinStem->onFertilized(w.region, 0, 64, 0));
    EXPECT_EQ(w.at(kStem), FullTile(104, 7));
    EXPECT_TRUE(Tile::pumpkinStem->onFertilized(w.region, 0, 64, 0)) << "success reported when ripe too";
    EXPECT_EQ(w.at(kStem), FullTile(104, 7));
}

TEST(StemTileTest, StemSeedsAndMelonSlices) {
    PlantWorld w;
    int seeds = 0;
    for (int i = 0; i < 300; ++i) {
        w.clearDrops();
        Tile::melonStem->spawnResources(w.region, 0, 64, 0, 7, 1.0f, 0);
        const int n = w.dropped(362);
        EXPECT_LE(n, 3);
        seeds += n;
    }
    // Three rolls of 8 in 15.
    EXPECT_GT(seeds, 400);
    // The mean is 3 * 8 / 15 = 1.6 seeds per call, or 480 in 300 calls. The standard deviation is
    // about 15, so the bounds at 80 either side are more than five deviations away.
    EXPECT_LT(seeds, 560);
    w.clearDrops();
    Tile::pumpkinStem->spawnResources(w.region, 0, 64, 0, 7, 1.0f, 0);
    EXPECT_EQ(w.dropped(362), 0);

    Random random(3);
    int least = 100;
    int most = 0;
    for (int i = 0; i < 500; ++i) {
        const int slices = Tile::melon->getResourceCount(random, 0, 0);
        least = std::min(least, slices);
        most = std::max(most, slices);
        // A last argument of 10 may raise the count, but never above 9.
        EXPECT_LE(Tile::melon->getResourceCount(random, 0, 10), 9);
    }
    // Both ends have to turn up within 500 rolls, so a range narrower than 3 to 7 fails as well as
    // a wider one.
    EXPECT_EQ(least, 3);
    EXPECT_EQ(most, 7);
    EXPECT_EQ(Tile::melon->getResource(random, 0, 0), 360);
}

TEST(StemTileTest, StemShapeAndColourFollowTheStage) {
    TileTestEnvironment::registerTiles();
    const auto& stem = static_cast<const StemTile&>(*Tile::melonStem);
    AABB box;
    EXPECT_FLOAT_EQ(stem.getVisualShape(3, box, false).max.y, 0.5f);
    EXPECT_EQ(stem.getColor(0), 0x00FF00);
    // The two colours fit steps of +32 red, -8 green and +4 blue per stage: at 7 that is 224, 199
    // and 28, or E0, C7 and 1C.
    EXPECT_EQ(stem.getColor(7), 0xE0C71C);
}

TEST(StemTileTest, PumpkinFacesItsPlacerAndNeedsGroundSolidOnTop) {
    PlantWorld w;
    TestEntity placer(w.region);
    struct Case {
        float yaw;
        int data;
        int8_t face;
    };
    // The data is (yaw / 90 + 2) modulo 4, so 270 gives 5 modulo 4 = 1. The third value is the
    // side that must then show the face texture.
    const Case cases[] = {{0.0f, 2, 2}, {90.0f, 3, 5}, {180.0f, 0, 3}, {270.0f, 1, 4}};
    const auto& pumpkin = static_cast<const PumpkinTile&>(*Tile::pumpkin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        placer.yRot = c.yaw;
        EXPECT_EQ(pumpkin.getPlacementDataValue(placer, 0, 64, 0, 1, 0, 0, 0, 9), c.data);
        EXPECT_EQ(pumpkin.getTexture(c.face, c.data), pumpkin.faceTexture);
        EXPECT_EQ(pumpkin.getTexture(1, c.data), pumpkin.topTexture);
    }
    w.set({0, 126, 0}, kStone);
    EXPECT_TRUE(pumpkin.mayPlace(w.region, 0, 127, 0)) << "at any height";
    w.set({0, 126, 0}, FullTile(31, 1));
    EXPECT_FALSE(pumpkin.mayPlace(w.region, 0, 127, 0));
}

TEST(StemTileTest, PumpkinsOnSnowAndIronBuildGolems) {
    PlantWorld w;
    w.fill({0, 62, 0}, {0, 63, 0}, FullTile(80, 0));
    // The head goes in last, through write and not set, because its placement is what turns the
    // finished column into a golem.
    w.write({0, 64, 0}, FullTile(86, 0));
    for (const int y : {62, 63, 64}) {
        EXPECT_EQ(w.at({0, y, 0}), FullTile::AIR);
    }
    int snowGolems = 0;
    int ironGolems = 0;
    const auto count = [&] {
        snowGolems = ironGolems = 0;
        for (const auto& [id, entity] : w.world.dimension.entitiesById) {
            snowGolems += entity->getEntityTypeId() == SnowGolem::kType ? 1 : 0;
            if (const auto* golem = dynamic_cast<const IronGolem*>(entity)) {
                ironGolems += 1;
                EXPECT_TRUE(golem->isPlayerCreated());
                // The golem stands on the lower column cell: 64 - 1.95 puts its feet at 62.05,
                // just above the bottom of the cell at y 62.
                EXPECT_FLOAT_EQ(golem->getPos().y - golem->heightOffset, 64 - 1.95f);
            }
        }
    };
    count();
    EXPECT_EQ(snowGolems, 1);

    // A T along z; the corners beside the lower column cell are not looked at.
    const FullTile iron(42, 0);
    w.fill({5, 62, 0}, {5, 63, 0}, iron);
    w.set({5, 63, -1}, iron);
    w.set({5, 63, 1}, iron);
    // This iron lies beside the lower cell and is not part of the figure, so it neither prevents
    // the golem nor gets used up.
    w.set({4, 62, 0}, iron);
    w.write({5, 64, 0}, FullTile(91, 0));
    count();
    EXPECT_EQ(ironGolems, 1);
    EXPECT_EQ(w.at({5, 63, -1}), FullTile::AIR);
    EXPECT_EQ(w.at({4, 62, 0}), iron);

    w.fill({9, 62, 0}, {9, 63, 0}, iron);
    w.write({9, 64, 0}, FullTile(86, 0));
    count();
    EXPECT_EQ(ironGolems, 1) << "no arms, no golem";
    EXPECT_EQ(w.at({9, 64, 0}), FullTile(86, 0));
}
