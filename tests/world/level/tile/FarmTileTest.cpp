/*
 * Checks farmland, whose data is its moisture from 0 to 7, and the ways it turns back to dirt. A
 * tick sets the moisture to 7 near water or in rain and otherwise lowers it by one; at 0 the tile
 * becomes dirt unless wheat stands on it. Falls and solid tiles above also make dirt, whatever the
 * moisture.
 */
#include "world/level/tile/FarmTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

namespace {

const TilePos kFarm(0, 63, 0);
const FullTile kWater(9, 0);
const FullTile kDirt(3, 0);

} // namespace

TEST(FarmTileTest, StaysWetWithinFourTilesOfWaterAndDriesOtherwise) {
    PlantWorld w;
    struct Case {
        TilePos water;
        bool wet;
    };
    // Water counts up to 4 tiles away along x and z, diagonals included, and at the farmland's own
    // height or one above. The last two cases are near enough but one tile too low and one too
    // high.
    const Case cases[] = {
        {{4, 63, 0}, true},  {{-4, 64, 4}, true}, {{0, 63, -4}, true},
        {{5, 63, 0}, false}, {{4, 62, 0}, false}, {{4, 65, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.water.x << "," << c.water.y << "," << c.water.z);
        w.fill({-6, 62, -6}, {6, 66, 6}, FullTile::AIR);
        // Starting at 3 tells the outcomes apart: wet jumps to 7, dry goes down to 2.
        w.set(kFarm, FullTile(60, 3));
        w.set(c.water, kWater);
        w.tick(kFarm);
        EXPECT_EQ(w.at(kFarm), FullTile(60, c.wet ? 7 : 2));
    }
}

TEST(FarmTileTest, DryFarmlandBecomesDirtUnlessWheatStandsOnIt) {
    PlantWorld w;
    struct Case {
        FullTile above;
        FullTile after;
    };
    // Carrots, 141, do not hold the farmland as wheat, 59, does.
    const Case cases[] = {
        {FullTile::AIR, kDirt}, {FullTile(59, 3), FullTile(60, 0)}, {FullTile(141, 3), kDirt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.above.id));
        w.set(kFarm, FullTile(60, 0));
        w.set(kFarm.above(), c.above);
        w.tick(kFarm);
        EXPECT_EQ(w.at(kFarm), c.after);
    }
}

TEST(FarmTileTest, RainKeepsItWet) {
    PlantWorld w;
    Weather& weather = w.world.dimension.getWeather();
    // With both values at 1, any blend of the two is full rain as well.
    weather.rain = weather.oRain = 1.0f;
    w.set(kFarm, FullTile(60, 2));
    w.tick(kFarm);
    EXPECT_EQ(w.at(kFarm), FullTile(60, 7));
}

TEST(FarmTileTest, FallsAboveHalfABlockMayTrampleIt) {
    PlantWorld w;
    TestEntity walker(w.region);
    int trampled = 0;
    for (int i = 0; i < 200; ++i) {
        w.set(kFarm, FullTile(60, 7));
        // The chance to trample is the fall distance less 0.5: 0 for 0.5, 1 for 1.5 and 0.25 for
        // 0.75, so about 50 of the 200 last falls.
        Tile::farmland->fallOn(w.region, kFarm.x, kFarm.y, kFarm.z, walker, 0.5f);
        ASSERT_EQ(w.at(kFarm), FullTile(60, 7)) << "half a block never tramples";
        Tile::farmland->fallOn(w.region, kFarm.x, kFarm.y, kFarm.z, walker, 1.5f);
        ASSERT_EQ(w.at(kFarm), kDirt) << "a block and a half always does";
        // The fall before has left dirt, so the farmland is put back.
        w.set(kFarm, FullTile(60, 7));
        Tile::farmland->fallOn(w.region, kFarm.x, kFarm.y, kFarm.z, walker, 0.75f);
        trampled += w.at(kFarm) == kDirt ? 1 : 0;
    }
    EXPECT_GT(trampled, 20) << "a quarter of the falls of 0.75";
    EXPECT_LT(trampled, 80);
}

TEST(FarmTileTest, ASolidTileOnFarmlandOrAPathMakesDirt) {
    PlantWorld w;
    for (const TileID ground : {60, 198}) {
        SCOPED_TRACE(int(ground));
        w.set(kFarm, FullTile(ground, 0));
        w.set(kFarm.above(), FullTile(50, 5));
        Tile::tiles[ground]->neighborChanged(w.region, kFarm.x, kFarm.y, kFarm.z, 0, 64, 0);
        EXPECT_EQ(w.at(kFarm), FullTile(ground, 0)) << "a torch is not solid";
        w.set(kFarm.above(), FullTile(1, 0));
        Tile::tiles[ground]->neighborChanged(w.region, kFarm.x, kFarm.y, kFarm.z, 0, 64, 0);
        EXPECT_EQ(w.at(kFarm), kDirt);
    }
}

TEST(FarmTileTest, FullBlockToCollideWithAndDirtToDrop) {
    PlantWorld w;
    Random random(1);
    AABB box;
    // The box reaches the full height of 64 for both tiles.
    EXPECT_EQ(Tile::farmland->getAABB(w.region, 0, 63, 0, box, 0, false, 0), AABB(0, 63, 0, 1, 64, 1));
    EXPECT_EQ(Tile::grassPath->getAABB(w.region, 0, 63, 0, box, 0, false, 0), AABB(0, 63, 0, 1, 64, 1));
    EXPECT_EQ(Tile::farmland->getResource(random, 7, 0), 3);
    EXPECT_EQ(Tile::grassPath->getResource(random, 0, 0), 3);
    const auto& farm = static_cast<const FarmTile&>(*Tile::farmland);
    // Only the top shows the moisture; a side stays dirt even at 7.
    EXPECT_EQ(farm.getTexture(1, 7), farm.wetTexture);
    EXPECT_EQ(farm.getTexture(1, 0), farm.dryTexture);
    EXPECT_EQ(farm.getTexture(2, 7), farm.dirtTexture);
}
