/*
 * Checks how the four crops, 59, 141, 142 and 244, grow, ripen and drop their items. Growth runs
 * from stage 0 to 7 by random ticks, at a speed set by the farmland and neighbouring crops, or by
 * bone meal. Drops are counted over many breaks, since they are random, and compared with ranges
 * around the expected totals. Most tests set the scene with plant, and those about drops then
 * collect one map per break with harvest.
 */
#include "world/level/tile/CropTile.h"

#include "support/PlantWorld.h"
#include "util/Random.h"
#include "world/level/tile/BeetrootTile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const FullTile kWetFarmland(60, 7);
const FullTile kDryFarmland(60, 0);
const FullTile kStone(1, 0);
const TilePos kCrop(0, 64, 0);

// Farmland under a 5 by 5 square around the crop position, a crop of `id`
// and `stage` on the centre.
void plant(PlantWorld& w, TileID id, int stage, FullTile farmland = kWetFarmland) {
    // The ground is laid before the crop, which stands on the middle of it. The 5 by 5 square
    // covers the crop's own tile and its eight neighbours, the ones that count for the growth
    // speed.
    w.fill({-2, 63, -2}, {2, 63, 2}, farmland);
    w.set(kCrop, FullTile(id, static_cast<uint8_t>(stage)));
}

// Breaks the crop at kCrop `times` times with chance 1 and `bonus`; the
// items dropped, counted per break.
std::vector<std::map<std::pair<int, int>, int>> harvest(PlantWorld& w, TileID id, int stage, int bonus,
                                                        int times) {
    std::vector<std::map<std::pair<int, int>, int>> breaks;
    for (int i = 0; i < times; ++i) {
        // Clearing first makes each map hold the items of a single break. The stage that decides
        // the drops is the argument, so callers plant the same stage they pass.
        w.clearDrops();
        Tile::tiles[id]->spawnResources(w.region, kCrop.x, kCrop.y, kCrop.z, stage, 1.0f, bonus);
        breaks.push_back(w.drops());
    }
    return breaks;
}

} // namespace

TEST(CropTileTest, GrowthSpeedFollowsTheFarmlandAndTheNeighbours) {
    PlantWorld w;
    struct Case {
        const char* name;
        FullTile farmland;
        std::vector<TilePos> others;
        float speed;
    };
    // The speed starts at 1 and adds 3 for wet or 1 for dry farmland under the crop, and a quarter
    // of that for each of the eight tiles around. Wet gives 1 + 3 + 8 * 0.75 = 10, dry gives 1 + 1
    // + 8 * 0.25 = 4. The same crop on a diagonal, or along both x and z, halves the result; a
    // single row does not.
    const Case cases[] = {
        {"lone on wet", kWetFarmland, {}, 10.0f},
        {"lone on dry", kDryFarmland, {}, 4.0f},
        {"row along x", kWetFarmland, {{-1, 64, 0}, {1, 64, 0}}, 10.0f},
        {"two rows", kWetFarmland, {{-1, 64, 0}, {1, 64, 0}, {0, 64, 1}}, 5.0f},
        {"diagonal", kWetFarmland, {{1, 64, 1}}, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plants of the previous case would otherwise count as neighbours in this one.
        w.fill({-3, 64, -3}, {3, 64, 3}, FullTile::AIR);
        plant(w, 59, 0, c.farmland);
        for (const TilePos& other : c.others) {
            w.set(other, FullTile(59, 0));
        }
        EXPECT_FLOAT_EQ(CropTile::getGrowthSpeed(w.region, 0, 64, 0, 59), c.speed);
    }
    w.fill({-3, 64, -3}, {3, 64, 3}, FullTile::AIR);
    w.fill({-2, 63, -2}, {2, 63, 2}, kStone);
    // With stone around, only the centre adds to the base: 1 + 3 = 4.
    w.set({0, 63, 0}, kWetFarmland);
    EXPECT_FLOAT_EQ(CropTile::getGrowthSpeed(w.region, 0, 64, 0, 59), 4.0f) << "only farmland counts";
}

TEST(CropTileTest, GrowsOneStageWithChanceOneInC) {
    // A lone crop on wet farmland: speed 10, c = int(25 / 10) = 2.
    PlantWorld w;
    int grown = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        plant(w, 59, 3);
        Random random(seed);
        // The copy is taken before the tick, so it yields the same first number the tick draws.
        // This holds only while the growth roll is the first draw of the tick; another draw ahead
        // of it would break the prediction.
        Random predicted = random;
        Tile::crops->tick(w.region, kCrop.x, kCrop.y, kCrop.z, random);
        const bool grows = predicted._genRandInt32() % 2u == 0;
        EXPECT_EQ(w.at(kCrop), FullTile(59, grows ? 4 : 3)) << "seed " << seed;
        grown += grows ? 1 : 0;
    }
    // With c = 2 about 100 of the 200 seeds should grow, so the bounds leave 40 on either side.
    EXPECT_GT(grown, 60);
    EXPECT_LT(grown, 140);
}

TEST(CropTileTest, NeedsLightNineAndStopsWhenRipe) {
    PlantWorld w;
    // The stone two tiles above the crop keeps the sky from lighting it directly, so the block
    // light set below decides the brightness.
    w.set({0, 66, 0}, kStone);
    for (const int light : {8, 9}) {
        SCOPED_TRACE(light);
        plant(w, 59, 0);
        w.setBlockLight(kCrop, light);
        ASSERT_EQ(w.region.getRawBrightness(kCrop), light);
        // At light 9 each tick grows with chance 1 in 2, so a crop still at stage 0 after 100
        // ticks is practically impossible.
        for (int i = 0; i < 100; ++i) {
            w.tick(kCrop);
        }
        EXPECT_EQ(w.at(kCrop).data != 0, light == 9);
    }
    plant(w, 59, 7);
    for (int i = 0; i < 100; ++i) {
        w.tick(kCrop);
    }
    EXPECT_EQ(w.at(kCrop), FullTile(59, 7));
}

TEST(CropTileTest, BoneMealMovesStageFiveToSevenAndIsRefusedWhenRipe) {
    PlantWorld w;
    for (const TileID id : {59, 141, 142, 244}) {
        SCOPED_TRACE(int(id));
        // Bone meal adds 2 to 4 stages and stops at 7. From 5 even the smallest step, 5 + 2, is
        // ripe, and the repeats give the larger ones a chance to show they do not pass 7.
        for (int i = 0; i < 20; ++i) {
            plant(w, id, 5);
            EXPECT_TRUE(Tile::tiles[id]->onFertilized(w.region, kCrop.x, kCrop.y, kCrop.z));
            EXPECT_EQ(w.at(kCrop), FullTile(id, 7));
        }
        // The crop is still ripe from the last round of the loop, which is what makes this call
        // fail.
        EXPECT_FALSE(Tile::tiles[id]->onFertilized(w.region, kCrop.x, kCrop.y, kCrop.z));
        plant(w, id, 0);
        Tile::tiles[id]->onFertilized(w.region, kCrop.x, kCrop.y, kCrop.z);
        EXPECT_GE(w.at(kCrop).data, 2);
        EXPECT_LE(w.at(kCrop).data, 4);
    }
}

TEST(CropTileTest, WheatDropsSeedsByStageAndWheatWhenRipe) {
    PlantWorld w;
    plant(w, 59, 0);
    int seeds = 0;
    for (const auto& drops : harvest(w, 59, 0, 0, 1500)) {
        EXPECT_EQ(drops.count({296, 0}), 0u) << "no wheat before stage 7";
        // A break without seeds has no entry in the map, and at would throw on it, hence the check
        // first.
        const int n = drops.contains({295, 0}) ? drops.at({295, 0}) : 0;
        EXPECT_LE(n, 3);
        seeds += n;
    }
    // Three rolls a break, each 1 in 15: about 300.
    EXPECT_GT(seeds, 230);
    EXPECT_LT(seeds, 370);

    seeds = 0;
    // The chance of a seed per roll is (stage + 1) in 15: 1 in 15 at stage 0 above, 8 in 15 here,
    // with three rolls per break at bonus 0.
    for (const auto& drops : harvest(w, 59, 7, 0, 300)) {
        EXPECT_EQ(drops.at({296, 0}), 1);
        seeds += drops.contains({295, 0}) ? drops.at({295, 0}) : 0;
    }
    // 8 in 15 of 900 rolls: about 480.
    EXPECT_GT(seeds, 400);
    EXPECT_LT(seeds, 560);
}

TEST(CropTileTest, RipeCarrotsWithBonusTwoDropOneToEightCarrots) {
    PlantWorld w;
    plant(w, 141, 7);
    // Both start outside the possible range, so the first break replaces them.
    int least = 100;
    int most = 0;
    for (const auto& drops : harvest(w, 141, 7, 2, 600)) {
        ASSERT_EQ(drops.size(), 1u) << "carrots only";
        least = std::min(least, drops.at({391, 0}));
        most = std::max(most, drops.at({391, 0}));
    }
    // 1 to 3 produce plus 3 to 5 rolls of 8 in 15.
    EXPECT_EQ(least, 1);
    EXPECT_GE(most, 7);
    EXPECT_LE(most, 8);
}

TEST(CropTileTest, BeetrootsAndPotatoesHaveTheirOwnRules) {
    PlantWorld w;
    plant(w, 244, 4);
    for (const auto& drops : harvest(w, 244, 4, 3, 20)) {
        EXPECT_EQ(drops, (std::map<std::pair<int, int>, int>{{{458, 0}, 1}}))
            << "one seed, whatever the bonus";
    }
    // One or two per break average 1.5, so 200 breaks give about 300.
    int beetroots = 0;
    for (const auto& drops : harvest(w, 244, 7, 0, 200)) {
        const int n = drops.at({457, 0});
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 2);
        EXPECT_LE(drops.contains({458, 0}) ? drops.at({458, 0}) : 0, 3);
        beetroots += n;
    }
    EXPECT_GT(beetroots, 250);
    EXPECT_LT(beetroots, 350);

    plant(w, 142, 7);
    int poisonous = 0;
    for (const auto& drops : harvest(w, 142, 7, 0, 2000)) {
        EXPECT_GE(drops.at({392, 0}), 1);
        poisonous += drops.contains({394, 0}) ? drops.at({394, 0}) : 0;
    }
    // The bounds accept a rate between about 0.8 and 3.5 in 100 breaks. The sample is large
    // because the item is so rare.
    EXPECT_GT(poisonous, 15);
    EXPECT_LT(poisonous, 70);
    for (const auto& drops : harvest(w, 142, 6, 0, 300)) {
        EXPECT_EQ(drops.count({394, 0}), 0u) << "only a ripe potato";
    }
}

TEST(CropTileTest, TexturesAndPickBox) {
    PlantWorld w;
    const auto& beetroot = static_cast<const BeetrootTile&>(*Tile::beetroot);
    // Indexed by stage: 0 and 1 share the first picture, 2 and 3 the second, 4 to 6 the third.
    // Stage 8, one past ripe, still gets the last picture.
    const int expected[] = {0, 0, 1, 1, 2, 2, 2, 3, 3};
    for (int stage = 0; stage <= 8; ++stage) {
        EXPECT_EQ(beetroot.getTexture(1, stage), beetroot.cropTextures.getUV(expected[stage])) << stage;
    }
    AABB box;
    plant(w, 59, 6);
    // The height is (stage + 1) / 7 of a block: 7 / 7 at stage 6, and 8 / 7, about 1.143, at stage
    // 7, so the ripe box reaches above its own tile. The same call with false gives an empty box.
    EXPECT_FLOAT_EQ(Tile::crops->getAABB(w.region, 0, 64, 0, box, 0, true, 0).max.y, 65.0f);
    plant(w, 59, 7);
    EXPECT_NEAR(Tile::crops->getAABB(w.region, 0, 64, 0, box, 0, true, 0).max.y, 65.143f, 0.001f);
    EXPECT_TRUE(Tile::crops->getAABB(w.region, 0, 64, 0, box, 0, false, 0).empty);
}

TEST(CropTileTest, ACropItsTickDroppedIsNotWrittenBack) {
    // Wet farmland around, dirt under it: speed 7, so c = 3 and a tick that
    // went on after the drop would write a crop back once in three.
    PlantWorld w;
    plant(w, 59, 0);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Ground and crop are set anew for each seed, because the tick has just removed the crop.
        w.set({0, 63, 0}, FullTile(3, 0));
        w.set(kCrop, FullTile(59, 0));
        Random random(seed);
        Tile::crops->tick(w.region, kCrop.x, kCrop.y, kCrop.z, random);
        ASSERT_EQ(w.at(kCrop), FullTile::AIR);
    }
}
