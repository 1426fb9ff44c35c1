/*
 * Grows wart by repeated ticks in a PlantWorld, counts what it drops at different stages, and
 * checks the shape and drag of soul sand.
 */
#include "world/level/tile/NetherWartTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kSoulSand(88, 0);

} // namespace

TEST(NetherWartTileTest, GrowsOnSoulSandInTheDarkAndOnlyThere) {
    PlantWorld w;
    w.set({0, 70, 0}, FullTile(1, 0));
    w.set(kAt.below(), kSoulSand);
    w.set(kAt, FullTile(115, 0));
    for (int i = 0; i < 400; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(w.at(kAt), FullTile(115, 3)) << "stage 3 is the last";
    // Swapping the soul sand for dirt makes the next tick remove the grown wart, which then drops
    // at least two.
    w.set(kAt.below(), FullTile(3, 0));
    w.tick(kAt);
    EXPECT_EQ(w.at(kAt), FullTile::AIR);
    EXPECT_GE(w.dropped(372), 2);
}

TEST(NetherWartTileTest, DropsOneWartOrTwoToFourGrown) {
    PlantWorld w;
    for (int i = 0; i < 50; ++i) {
        w.clearDrops();
        // Stage 2 gives one wart even with a bonus of 5.
        Tile::netherWart->spawnResources(w.region, 0, 64, 0, 2, 0.0f, 5);
        EXPECT_EQ(w.dropped(372), 1);
        w.clearDrops();
        Tile::netherWart->spawnResources(w.region, 0, 64, 0, 3, 1.0f, 0);
        EXPECT_GE(w.dropped(372), 2);
        EXPECT_LE(w.dropped(372), 4);
    }
}

TEST(NetherWartTileTest, SoulSandIsLowerAndSlows) {
    PlantWorld w;
    AABB box;
    // The top is 0.875 above the base at y 2, hence 2.875.
    EXPECT_EQ(Tile::soulSand->getAABB(w.region, 1, 2, 3, box, 0, false, 0), AABB(1, 2, 3, 2, 2.875f, 4));
    TestEntity walker(w.region);
    walker.motion = Vec3(1.0f, -0.5f, 2.0f);
    Tile::soulSand->entityInside(w.region, 1, 2, 3, walker);
    // x and z are scaled by 0.4, so 2.0 becomes 0.8; the vertical speed is left alone.
    EXPECT_EQ(walker.motion, Vec3(0.4f, -0.5f, 0.8f));
}
