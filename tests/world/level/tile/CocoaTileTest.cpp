/*
 * Checks the cocoa pod through its data value, which holds the direction towards the log in the
 * low two bits and the age, 0 to 2, in the bits above. Placement picks the direction, growth
 * raises the age without touching it, and the pod's box depends on both. A pod needs a jungle log
 * on the side it faces, so the tests set the log before the pod.
 */
#include "world/level/tile/CocoaTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

const TilePos kLog(0, 64, 0);
const FullTile kJungleLog(17, 3);

} // namespace

TEST(CocoaTileTest, FacesTheLogOfTheClickedFace) {
    PlantWorld w;
    TestEntity placer(w.region);
    struct Case {
        int8_t face;
        TilePos pod;
        int direction;
    };
    // A click on face 5 puts the pod at x 1, and direction 1 means its log lies towards -x. Face 1
    // names no side of the log and gives 0, the same as face 2.
    const Case cases[] = {{5, {1, 64, 0}, 1},
                          {4, {-1, 64, 0}, 3},
                          {3, {0, 64, 1}, 2},
                          {2, {0, 64, -1}, 0},
                          {1, {0, 64, -1}, 0}};
    w.set(kLog, kJungleLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.face));
        const int data =
            Tile::cocoa->getPlacementDataValue(placer, c.pod.x, c.pod.y, c.pod.z, c.face, 0, 0, 0, 9);
        EXPECT_EQ(data, c.direction) << "age 0, whatever the item";
        if (c.face != 1) {
            w.set(c.pod, FullTile(127, static_cast<uint8_t>(data)));
            EXPECT_TRUE(Tile::cocoa->canSurvive(w.region, c.pod.x, c.pod.y, c.pod.z));
        }
    }
}

TEST(CocoaTileTest, RipensInThreeAgesAndDropsThreeBeansWhenRipe) {
    PlantWorld w;
    w.set(kLog, kJungleLog);
    const TilePos pod(1, 64, 0);
    w.set(pod, FullTile(127, 1));
    // Each accepted call adds 4 and keeps the direction: 1, then 5, then 9, which is age 2 with
    // direction 1.
    EXPECT_TRUE(Tile::cocoa->onFertilized(w.region, 1, 64, 0));
    EXPECT_TRUE(Tile::cocoa->onFertilized(w.region, 1, 64, 0));
    EXPECT_EQ(w.at(pod), FullTile(127, 2 << 2 | 1));
    EXPECT_FALSE(Tile::cocoa->onFertilized(w.region, 1, 64, 0));
    for (int i = 0; i < 100; ++i) {
        w.tick(pod);
    }
    EXPECT_EQ(w.at(pod), FullTile(127, 2 << 2 | 1)) << "no age beyond ripe";

    w.write(kLog, FullTile::AIR);
    EXPECT_EQ(w.at(pod), FullTile::AIR);
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{351, 3}, 3}}));

    w.clearDrops();
    w.set(kLog, FullTile(17, 0));
    w.set(pod, FullTile(127, 1));
    w.tick(pod);
    EXPECT_EQ(w.at(pod), FullTile::AIR) << "an oak log holds no pod";
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{351, 3}, 1}}));
}

TEST(CocoaTileTest, ShapeGrowsWithAgeAgainstTheLog) {
    TileTestEnvironment::registerTiles();
    AABB box;
    const AABB& young = Tile::cocoa->getVisualShape(1, box, false);
    EXPECT_FLOAT_EQ(young.min.x, 1.0f / 16.0f) << "log at -x";
    EXPECT_FLOAT_EQ(young.max.x, 5.0f / 16.0f);
    EXPECT_FLOAT_EQ(young.min.y, 7.0f / 16.0f);
    EXPECT_FLOAT_EQ(young.max.y, 0.75f);
    // Both calls share one buffer, so the young box is checked in full before the ripe one is
    // asked for.
    const AABB& ripe = Tile::cocoa->getVisualShape(2 << 2 | 3, box, false);
    EXPECT_FLOAT_EQ(ripe.min.x, 7.0f / 16.0f) << "log at +x";
    EXPECT_FLOAT_EQ(ripe.max.x, 15.0f / 16.0f);
    EXPECT_FLOAT_EQ(ripe.min.z, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(ripe.max.z, 12.0f / 16.0f);
}
