/*
 * Tests where vines cling, how they are pruned, how they spread, what they drop and their colour.
 * Each data bit marks a side the vine clings to: 1 for +z, 2 for -x, 4 for -z and 8 for +x, while
 * 0 is a vine hanging only from the tile above. The tests arrange walls, then call neighborChanged
 * or tick on the vine themselves and read back its data or count the vines around it.
 */
#include "world/level/tile/VineTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kStone(1, 0);
// Clinging to the wall at -z.
const FullTile kVine(106, 4);

// Both corners are included, so equal coordinates still cover one row.
int vinesIn(PlantWorld& w, const TilePos& min, const TilePos& max) {
    int n = 0;
    for (int x = min.x; x <= max.x; ++x) {
        for (int y = min.y; y <= max.y; ++y) {
            for (int z = min.z; z <= max.z; ++z) {
                n += w.at({x, y, z}).id == 106 ? 1 : 0;
            }
        }
    }
    return n;
}

} // namespace

TEST(VineTileTest, PlacedAgainstAClingSurfaceWithTheSideOfTheFace) {
    PlantWorld w;
    TestEntity placer(w.region);
    const Tile& vine = *Tile::vine;
    w.set({0, 64, -1}, kStone);
    EXPECT_TRUE(vine.mayPlace(w.region, 0, 64, 0, 3));
    EXPECT_FALSE(vine.mayPlace(w.region, 0, 64, 0, 2));
    EXPECT_FALSE(vine.mayPlace(w.region, 0, 64, 0, 0)) << "never under a face";
    w.set({0, 64, -1}, FullTile(95, 0));
    EXPECT_FALSE(vine.mayPlace(w.region, 0, 64, 0, 3)) << "not on the invisible bedrock";
    // Each side face gives the bit of the wall behind it. Faces 0 and 1 have no such wall, so the
    // last argument, 7, comes back unchanged.
    const int expected[6] = {7, 7, 1, 4, 8, 2};
    for (int8_t face = 0; face < 6; ++face) {
        EXPECT_EQ(vine.getPlacementDataValue(placer, 0, 64, 0, face, 0, 0, 0, 7), expected[face])
            << int(face);
    }
    AABB box;
    EXPECT_TRUE(vine.getAABB(w.region, 0, 64, 0, box, 0, false, 0).empty) << "no collision";
}

TEST(VineTileTest, PrunesUnsupportedSidesAndTheVineAboveHolds) {
    PlantWorld w;
    w.set({0, 64, -1}, kStone);
    w.set({1, 64, 0}, kStone);
    w.set(kAt, FullTile(106, 4 | 8));
    w.set({1, 64, 0}, FullTile::AIR);
    // With the +x wall gone only bit 8 is lost: 12 becomes 4, and the vine stays on its other
    // wall.
    Tile::vine->neighborChanged(w.region, 0, 64, 0, 1, 64, 0);
    EXPECT_EQ(w.at(kAt), kVine) << "the +x side is dropped";

    w.set({0, 65, -1}, kStone);
    w.set(kAt.above(), kVine);
    w.set({0, 64, -1}, FullTile::AIR);
    Tile::vine->neighborChanged(w.region, 0, 64, 0, 0, 64, -1);
    EXPECT_EQ(w.at(kAt), kVine) << "held by the vine above on the same side";
}

TEST(VineTileTest, AHangingVineDiesWithItsCeilingAndDropsNothing) {
    PlantWorld w;
    w.set(kAt.above(), kStone);
    w.set(kAt, FullTile(106, 0));
    Tile::vine->neighborChanged(w.region, 0, 64, 0, 0, 65, 0);
    EXPECT_EQ(w.at(kAt), FullTile(106, 0));
    w.set(kAt.above(), FullTile::AIR);
    Tile::vine->neighborChanged(w.region, 0, 64, 0, 0, 65, 0);
    EXPECT_EQ(w.at(kAt), FullTile::AIR);
    Tile::vine->playerDestroy(w.player, 0, 64, 0, 0);
    EXPECT_TRUE(w.drops().empty());
    w.hold(Tile::kShearsId);
    // Shears drop one vine with data 0, whatever side data the broken vine had.
    Tile::vine->playerDestroy(w.player, 0, 64, 0, 4);
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{106, 0}, 1}}));
}

TEST(VineTileTest, CrowdingStopsSidewaysAndUpwardGrowthButNotDownward) {
    PlantWorld w;
    // A wall at z = -1 for the vines to climb.
    w.fill({-8, 40, -1}, {8, 80, -1}, kStone);
    w.set(kAt, kVine);
    // With kAt these make five vines, all within four tiles sideways and one up or down, which is
    // enough to stop the growth.
    for (const TilePos other :
         {TilePos(4, 65, 0), TilePos(-4, 63, 0), TilePos(3, 64, 0), TilePos(-3, 64, 0)}) {
        w.set(other, kVine);
    }
    // Growth is random, hence the many ticks. Only kAt is ticked, so any new vine came from it.
    for (int i = 0; i < 3000; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(vinesIn(w, {-8, 64, 0}, {8, 80, 0}), 4) << "nothing sideways or up";
    // The row below leaves out x = 0, where downward growth lands, and so holds only the vine
    // placed at x = -4.
    EXPECT_EQ(vinesIn(w, {-8, 63, 0}, {-1, 63, 0}) + vinesIn(w, {1, 63, 0}, {8, 63, 0}), 1);
    EXPECT_EQ(w.at(kAt.below()).id, 106) << "it still grows down";

    // Clears the crowd and whatever grew below, so the vine starts alone; the wall at z = -1
    // stays.
    w.fill({-8, 40, 0}, {8, 80, 0}, FullTile::AIR);
    w.set(kAt, kVine);
    for (int i = 0; i < 3000; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(w.at({-1, 64, 0}).id, 106) << "alone, it spreads along the wall";
    EXPECT_EQ(w.at(kAt.above()).id, 106) << "and up it";
}

TEST(VineTileTest, ColourAveragesTheBiomesAround) {
    PlantWorld w;
    const int colour = Tile::vine->getColor(w.region, 0, 64, 0);
    // The cast comes before the shift because a signed value with its top bit set would be shifted
    // to -1, not 0xFF.
    EXPECT_EQ(static_cast<uint32_t>(colour) >> 24, 0xFFu);
    const int grass = w.region.getBiome({4, 64, 4}).getGrassColor({4, 64, 4});
    for (const int shift : {0, 8, 16}) {
        // Each channel may differ by 1, which leaves room for rounding in the average.
        EXPECT_NEAR(colour >> shift & 0xFF, grass >> shift & 0xFF, 1) << shift;
    }
    EXPECT_EQ(Tile::vine->getColor(0), 0x48B518);
}
