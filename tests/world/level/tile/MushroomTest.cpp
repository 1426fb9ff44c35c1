/*
 * Drives small mushrooms, mycelium and huge mushroom blocks through placement, random ticks and
 * bone meal in a PlantWorld, then reads the tiles back. Light decides much of this, so two tests
 * put a stone at y 70 to shade the column where kAt lies. Growth and spread depend on chance, so
 * those tests repeat the step many times or accept a range of results.
 */
#include "world/level/tile/Mushroom.h"

#include "support/EffectsListener.h"
#include "support/PlantWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/level/tile/HugeMushroomTile.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kStone(1, 0);
const FullTile kBrown(39, 0);

int countOf(PlantWorld& w, FullTile tile, const TilePos& min, const TilePos& max) {
    int n = 0;
    for (int x = min.x; x <= max.x; ++x) {
        for (int y = min.y; y <= max.y; ++y) {
            for (int z = min.z; z <= max.z; ++z) {
                n += w.at({x, y, z}) == tile ? 1 : 0;
            }
        }
    }
    return n;
}

} // namespace

TEST(MushroomTest, DaylightKeepsItOffStoneButNotOffMyceliumOrPodzol) {
    PlantWorld w;
    const Tile& mushroom = *Tile::brownMushroom;
    w.set(kAt.below(), kStone);
    // Fails early if the open sky does not give at least 13, since the refusals below rely on that
    // brightness.
    ASSERT_GE(w.region.getRawBrightness(kAt), 13);
    EXPECT_FALSE(mushroom.mayPlace(w.region, 0, 64, 0));
    EXPECT_FALSE(mushroom.canSurvive(w.region, 0, 64, 0));
    for (const TileID ground : {110, 243}) {
        w.set(kAt.below(), FullTile(ground, 0));
        EXPECT_TRUE(mushroom.mayPlace(w.region, 0, 64, 0)) << int(ground);
    }
    w.set(kAt.below(), kStone);
    w.set({0, 70, 0}, kStone);
    // The stone at y 70 cuts off the sky light, so the block light of 12 set here decides the
    // result.
    w.setBlockLight(kAt, 12);
    EXPECT_TRUE(mushroom.canSurvive(w.region, 0, 64, 0)) << "brightness 12 on a solid tile";
    w.set(kAt.below(), FullTile(20, 0));
    EXPECT_FALSE(mushroom.canSurvive(w.region, 0, 64, 0)) << "glass is not marked solid";
}

TEST(MushroomTest, SpreadsOnlyWhileFewerThanFiveInItsBox) {
    PlantWorld w;
    // Mycelium lets the mushrooms stand in daylight, so light does not stop the spread and the
    // number of neighbours decides.
    w.fill({-8, 63, -8}, {8, 63, 8}, FullTile(110, 0));
    w.set(kAt, kBrown);
    // These sit on corners of the box around kAt: 4 away in x and z, at y 63 to 65. With kAt
    // itself that makes five, the number at which spreading stops.
    for (const TilePos other :
         {TilePos(4, 65, 4), TilePos(-4, 63, 4), TilePos(4, 64, -4), TilePos(-4, 64, -4)}) {
        w.set(other, kBrown);
    }
    for (int i = 0; i < 2000; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(countOf(w, kBrown, {-8, 62, -8}, {8, 66, 8}), 5) << "four others in the 9 by 3 by 9 box";

    w.set({4, 65, 4}, FullTile::AIR);
    // One removed leaves four in all. The loop ends as soon as the count changes, before further
    // spreads could take it past five.
    for (int i = 0; i < 2000 && countOf(w, kBrown, {-8, 62, -8}, {8, 66, 8}) == 4; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(countOf(w, kBrown, {-8, 62, -8}, {8, 66, 8}), 5) << "with three others it spreads";
}

TEST(MushroomTest, BoneMealGrowsAHugeMushroomOrPutsTheSmallOneBack) {
    PlantWorld w;
    w.fill({-8, 63, -8}, {8, 63, 8}, FullTile(3, 0));
    int huge = 0;
    for (int i = 0; i < 40; ++i) {
        w.fill({-8, 64, -8}, {8, 80, 8}, FullTile::AIR);
        w.set(kAt, kBrown);
        EXPECT_TRUE(Tile::brownMushroom->onFertilized(w.region, 0, 64, 0));
        if (w.at(kAt) != kBrown) {
            EXPECT_EQ(w.at(kAt), FullTile(99, 10)) << "a stem where it stood";
            ++huge;
        }
    }
    // 4 in 10 of 40 rounds is 16; the bounds accept 7 to 27 to allow for chance.
    EXPECT_GT(huge, 6) << "4 in 10";
    EXPECT_LT(huge, 28);

    // A stone two above the mushroom blocks the growth, yet onFertilized still reports true.
    w.set({0, 66, 0}, kStone);
    for (int i = 0; i < 20; ++i) {
        w.set(kAt, kBrown);
        EXPECT_TRUE(Tile::brownMushroom->onFertilized(w.region, 0, 64, 0));
        EXPECT_EQ(w.at(kAt), kBrown) << "no room: the small one is back";
    }
}

TEST(MushroomTest, MyceliumDiesInTheDarkUnlessALiquidCoversIt) {
    PlantWorld w;
    w.set({0, 70, 0}, kStone);
    struct Case {
        FullTile above;
        FullTile after;
    };
    const Case cases[] = {
        {FullTile::AIR, FullTile(3, 0)}, {kStone, FullTile(3, 0)}, {FullTile(9, 0), FullTile(110, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.above.id));
        w.set(kAt, FullTile(110, 0));
        w.set(kAt.above(), c.above);
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), c.after);
    }
}

TEST(MushroomTest, MyceliumSpreadsOntoPlainDirtFromThreeBelowToOneAbove) {
    PlantWorld w;
    for (int dy = -4; dy <= 2; ++dy) {
        SCOPED_TRACE(dy);
        // The column is wiped for each dy, so that dirt or mycelium from an earlier round does not
        // stand beside the new target.
        w.fill({1, 55, 0}, {1, 70, 0}, FullTile::AIR);
        w.set(kAt, FullTile(110, 0));
        const TilePos target(1, 64 + dy, 0);
        w.set(target, FullTile(3, 0));
        for (int i = 0; i < 400 && w.at(target).id == 3; ++i) {
            w.tick(kAt);
        }
        EXPECT_EQ(w.at(target).id, dy >= -3 && dy <= 1 ? 110 : 3);
    }
    w.fill({1, 55, 0}, {1, 70, 0}, FullTile::AIR);
    // Dirt of data 1 sits at the same height as the source, well within reach, so its data is the
    // reason it stays.
    w.set({1, 64, 0}, FullTile(3, 1));
    for (int i = 0; i < 400; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(w.at({1, 64, 0}), FullTile(3, 1)) << "dirt with data";
}

TEST(MushroomTest, GroundTilesDropDirtAndMyceliumShedsMotes) {
    EffectsListener effects; // outlives the level
    PlantWorld w;
    w.level.addListener(effects);
    Random random(2);
    EXPECT_EQ(Tile::mycelium->getResource(random, 0, 0), 3);
    EXPECT_EQ(Tile::podzol->getResource(random, 0, 0), 3);
    Tile::mycelium->animateTick(w.region, 1, 64, 2, random);
    ASSERT_EQ(effects.count(ParticleType::SuspendedTown), 1);
    EXPECT_FLOAT_EQ(effects.particles[0].position.y, 65.1f);
}

TEST(MushroomTest, HugeMushroomBlockFaces) {
    TileTestEnvironment::registerTiles();
    const auto& brown = static_cast<const HugeMushroomTile&>(*Tile::brownMushroomBlock);
    const auto& red = static_cast<const HugeMushroomTile&>(*Tile::redMushroomBlock);
    EXPECT_EQ(brown.getTexture(1, 5), brown.brownCapTexture);
    for (int8_t face = 2; face < 6; ++face) {
        EXPECT_EQ(brown.getTexture(face, 5), brown.poresTexture) << "the centre shows cap on top only";
        EXPECT_EQ(red.getTexture(face, 10), red.stemTexture);
        EXPECT_EQ(red.getTexture(face, 14), red.redCapTexture);
        EXPECT_EQ(red.getTexture(face, 15), red.stemTexture);
    }
    EXPECT_EQ(red.getTexture(1, 10), red.poresTexture);
    // Data 1 shows cap on face 4 but pores on face 5, so the side faces are decided one by one.
    EXPECT_EQ(brown.getTexture(4, 1), brown.brownCapTexture);
    EXPECT_EQ(brown.getTexture(5, 1), brown.poresTexture);
    EXPECT_EQ(brown.getTexture(3, 9), brown.brownCapTexture);

    Random random(11);
    // The drop count indexes this array directly, so it must stay within 0 to 2.
    int counts[3] = {};
    for (int i = 0; i < 2000; ++i) {
        ++counts[brown.getResourceCount(random, 0, 0)];
    }
    EXPECT_NEAR(counts[0], 1600, 80);
    EXPECT_NEAR(counts[1], 200, 50);
    EXPECT_NEAR(counts[2], 200, 50);
    EXPECT_EQ(red.getResource(random, 0, 0), 40);
}
