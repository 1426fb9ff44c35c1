/*
 * Checks where tall grass survives, what bone meal turns it into, what it drops and how it is
 * tinted. The tests drive one plant at kAt through PlantWorld and read the tiles, drops or
 * exhaustion afterwards; outcomes that depend on chance are repeated and compared with wide
 * bounds.
 */
#include "world/level/tile/TallGrass.h"

#include "support/PlantWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kGrass(2, 0);

} // namespace

TEST(TallGrassTest, SurvivesInTheDarkOnItsGround) {
    PlantWorld w;
    // The stone overhead shuts out sky light, so survival here rests on the ground alone.
    w.set({0, 70, 0}, FullTile(1, 0));
    for (const TileID ground : {2, 3, 60, 243}) {
        w.set(kAt.below(), FullTile(ground, 0));
        w.set(kAt, FullTile(31, 1));
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), FullTile(31, 1)) << int(ground);
    }
    w.set(kAt.below(), FullTile(12, 0));
    w.tick(kAt);
    EXPECT_EQ(w.at(kAt), FullTile::AIR);
}

TEST(TallGrassTest, BoneMealMakesTheMatchingDoublePlant) {
    PlantWorld w;
    w.set(kAt.below(), kGrass);
    struct Case {
        int data;
        int variant;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 2}}) {
        SCOPED_TRACE(c.data);
        w.set(kAt, FullTile(31, static_cast<uint8_t>(c.data)));
        // The pass before left an upper half here, which would take the room the next plant needs.
        w.set(kAt.above(), FullTile::AIR);
        Tile::tallGrass->onFertilized(w.region, 0, 64, 0);
        EXPECT_EQ(w.at(kAt), FullTile(175, static_cast<uint8_t>(c.variant)));
        EXPECT_EQ(w.at(kAt.above()), FullTile(175, 8));
    }
    w.set(kAt, FullTile(31, 1));
    w.set(kAt.above(), FullTile(1, 0));
    int reported = 0;
    for (int i = 0; i < 500; ++i) {
        reported += Tile::tallGrass->onFertilized(w.region, 0, 64, 0) ? 1 : 0;
    }
    EXPECT_EQ(w.at(kAt), FullTile(31, 1)) << "no room above";
    // 500 tries at 1 in 10 give 50 on average, with a deviation of about 7.
    EXPECT_GT(reported, 20) << "yet it reports success 1 time in 10";
    EXPECT_LT(reported, 85);
}

TEST(TallGrassTest, ShearsTakeItWholeAndHandsFindSeedsNowAndThen) {
    PlantWorld w;
    w.hold(Tile::kShearsId);
    Tile::tallGrass->playerDestroy(w.player, 0, 64, 0, 2);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{31, 2}, 1}}));
    w.clearDrops();
    w.hold(0, 0, 0);
    for (int i = 0; i < 800; ++i) {
        Tile::tallGrass->playerDestroy(w.player, 0, 64, 0, 1);
    }
    EXPECT_EQ(w.drops().size(), 1u);
    // 800 tries at 1 in 8 give 100 on average, with a deviation of about 9.
    EXPECT_GT(w.dropped(295), 60) << "1 in 8";
    EXPECT_LT(w.dropped(295), 140);
    // The total is 20 for the 800 breaks by hand, so the earlier break with shears adds nothing to
    // it.
    EXPECT_NEAR(w.player.exhaustion, 800 * 0.025f, 0.001f);
}

TEST(TallGrassTest, TakenOverByPlacementAndTintedLikeGrass) {
    PlantWorld w;
    w.set(kAt.below(), kGrass);
    w.set(kAt, FullTile(31, 1));
    EXPECT_TRUE(w.region.mayPlace(1, kAt, 1, nullptr, true));
    w.region.setGrassColor(0x336699, kAt);
    EXPECT_EQ(Tile::tallGrass->getColor(w.region, 0, 64, 0), 0x336699);
    EXPECT_EQ(Tile::tallGrass->getColor(1), Tile::grass->getColor(1));
    const auto& grass = static_cast<const TallGrass&>(*Tile::tallGrass);
    EXPECT_EQ(grass.getTexture(0, 2), grass.fernTexture);
    EXPECT_EQ(grass.getCarriedTexture(0, 1), grass.carriedGrassTexture);
}
