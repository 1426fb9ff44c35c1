/*
 * Grows, breaks and touches a cactus column that starts at y 64 above sand. Data counts the ticks
 * since the last growth and goes back to 0 when a tile is added on top. Ticks are sent to one
 * chosen cell at a time, so each step of the growth can be checked by itself.
 */
#include "world/level/tile/CactusTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

namespace {

const TilePos kBottom(0, 64, 0);
const FullTile kSand(12, 0);
const FullTile kCactus(81, 0);

// Counts upwards from kBottom and stops at the first other tile, so anything above a gap is left
// out.
int columnHeight(PlantWorld& w) {
    int height = 0;
    while (w.at(kBottom.above(height)).id == 81) {
        ++height;
    }
    return height;
}

// Records the damage it takes.
class Victim : public TestEntity {
public:
    using TestEntity::TestEntity;
    // The damage is only added up and not passed on to the base class, so no health or hurt delay
    // can swallow the second hit.
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        cause = source.cause;
        total += damage;
        return true;
    }
    int32_t cause = 0;
    int32_t total = 0;
};

} // namespace

TEST(CactusTileTest, GrowsATileEveryElevenTicksToThree) {
    PlantWorld w;
    w.set(kBottom.below(), kSand);
    w.set(kBottom, kCactus);
    // Ten ticks bring the data from 0 to 10; the eleventh adds a tile and resets the count.
    for (int i = 0; i < 10; ++i) {
        w.tick(kBottom);
    }
    EXPECT_EQ(w.at(kBottom), FullTile(81, 10));
    w.tick(kBottom);
    EXPECT_EQ(columnHeight(w), 2);
    EXPECT_EQ(w.at(kBottom), kCactus);
    for (int i = 0; i < 11; ++i) {
        w.tick(kBottom.above());
    }
    EXPECT_EQ(columnHeight(w), 3);
    // Thirty ticks would be enough for two more tiles, so the height limit is what holds the
    // column at 3.
    for (int i = 0; i < 30; ++i) {
        w.tick(kBottom.above(2));
    }
    EXPECT_EQ(columnHeight(w), 3);
}

TEST(CactusTileTest, NeedsSandAndNoSolidNeighbour) {
    PlantWorld w;
    const Tile& cactus = *Tile::cactus;
    w.set(kBottom.below(), FullTile(3, 0));
    EXPECT_FALSE(cactus.mayPlace(w.region, 0, 64, 0));
    w.set(kBottom.below(), kSand);
    EXPECT_TRUE(cactus.mayPlace(w.region, 0, 64, 0));
    w.set({1, 64, 0}, FullTile(50, 5));
    EXPECT_TRUE(cactus.canSurvive(w.region, 0, 64, 0)) << "a torch's material is not solid";
    w.set({1, 64, 0}, FullTile(1, 0));
    // The cactus is set beside the stone although it could not survive there; the neighbour call
    // is what breaks it and drops it.
    w.set(kBottom, kCactus);
    cactus.neighborChanged(w.region, 0, 64, 0, 1, 64, 0);
    EXPECT_EQ(w.at(kBottom), FullTile::AIR);
    EXPECT_EQ(w.dropped(81), 1);
}

TEST(CactusTileTest, ANewTopWithoutRoomBreaksAtOnce) {
    PlantWorld w;
    w.set(kBottom.below(), kSand);
    w.set(kBottom, FullTile(81, 10));
    // The stone stands beside the cell above, not beside the bottom one, so the cactus may grow
    // but its new tile has no room. The growth still counts: the bottom returns to 0 and one
    // cactus drops.
    w.set({1, 65, 0}, FullTile(1, 0));
    w.tick(kBottom);
    EXPECT_EQ(w.at(kBottom.above()), FullTile::AIR);
    EXPECT_EQ(w.at(kBottom), kCactus);
    EXPECT_EQ(w.dropped(81), 1);
}

TEST(CactusTileTest, HurtsByOnePointPerContactAndIsSmallerThanItsCell) {
    PlantWorld w;
    Victim victim(w.region);
    Tile::cactus->entityInside(w.region, 0, 64, 0, victim);
    Tile::cactus->entityInside(w.region, 0, 64, 0, victim);
    EXPECT_EQ(victim.total, 2);
    EXPECT_EQ(victim.cause, 1);
    AABB box;
    // The sides and the top are drawn in by one sixteenth, 0.0625, while the bottom stays on the
    // ground.
    EXPECT_EQ(Tile::cactus->getAABB(w.region, 0, 64, 0, box, 0, true, 0),
              AABB(0.0625f, 64, 0.0625f, 0.9375f, 64.9375f, 0.9375f));
}
