/*
 * Ticks a full snow tile (80) under chosen block light and cover, checks whether it melts into a
 * layer (78), then checks its drops and collision box.
 */
#include "world/level/tile/SnowTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kSnow(80, 0);

} // namespace

TEST(SnowTileTest, MeltsIntoALayerByItsOwnBlockLight) {
    PlantWorld w;
    struct Case {
        int light;
        FullTile after;
    };
    // From light 12 up the layer's data is 19 minus the light (12 gives 7, 15 gives 4); 11 leaves
    // the tile whole.
    const Case cases[] = {{11, kSnow}, {12, FullTile(78, 7)}, {14, FullTile(78, 5)}, {15, FullTile(78, 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        w.set(kAt, kSnow);
        w.setBlockLight(kAt, c.light);
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), c.after);
    }
    w.set(kAt, kSnow);
    w.setBlockLight(kAt, 0);
    ASSERT_EQ(w.region.getBrightness(LightLayer::Sky, kAt.above()), 15);
    w.tick(kAt);
    EXPECT_EQ(w.at(kAt), kSnow) << "sky light never melts it";
    for (const FullTile above : {kSnow, FullTile(78, 0)}) {
        // Block light 15 would melt an uncovered tile, so the cover alone keeps it, and the layer
        // with data 0 is already enough.
        w.set(kAt.above(), above);
        w.setBlockLight(kAt, 15);
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), kSnow) << "covered by snow";
    }
}

TEST(SnowTileTest, BreaksIntoFourSnowballsAndCollidesWhole) {
    PlantWorld w;
    Tile::snow->spawnResources(w.region, 0, 64, 0, 0, 1.0f, 0);
    EXPECT_EQ(w.dropped(332), 4);
    TestEntity walker(w.region);
    AABB box;
    EXPECT_TRUE(Tile::snow->getCollisionShape(box, walker, 0, 64, 0));
    EXPECT_EQ(box, AABB(0, 64, 0, 1, 65, 1));
}
