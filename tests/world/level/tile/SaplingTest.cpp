/*
 * Checks when saplings ripen, which tree each type becomes and what is left when a tree cannot
 * grow. Growth is driven in three ways: random ticks, which depend on light and chance;
 * onFertilized, which skips the ripening stage; and growTree, called directly. The low bits of the
 * data hold the type and Sapling::kReadyBit marks a ripe one. Tests that grow several trees clear
 * the space above the ground in between.
 */
#include "world/level/tile/Sapling.h"

#include "support/PlantWorld.h"
#include "util/Random.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);

// Grass to grow on, open sky.
void ground(PlantWorld& w) {
    w.fill({-12, 60, -12}, {12, 63, 12}, FullTile(3, 0));
    w.fill({-12, 63, -12}, {12, 63, 12}, FullTile(2, 0));
}

// Only the low two bits name the wood, so the mask ignores the rest: data 5 still counts as wood
// 1.
bool isLogOf(const FullTile& tile, int wood) {
    return tile.id == 17 && (tile.data & 3) == wood;
}

} // namespace

TEST(SaplingTest, NeedsLightNineToRipenOnItsOwn) {
    PlantWorld w;
    ground(w);
    // Covers the sapling's column from the sky, so that the block light set below decides.
    w.set({0, 80, 0}, FullTile(1, 0));
    w.set(kAt, FullTile(6, 0));
    w.setBlockLight(kAt, 8);
    w.setBlockLight(kAt.above(), 8);
    for (int i = 0; i < 300; ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(w.at(kAt), FullTile(6, 0));
    // Only the cell above the sapling is raised to 9, which shows that the light is read there and
    // not at the sapling's own cell.
    w.setBlockLight(kAt.above(), 9);
    // Stops at the first change, since further ticks could turn the ripe sapling into a tree
    // before its data is checked.
    for (int i = 0; i < 300 && w.at(kAt) == FullTile(6, 0); ++i) {
        w.tick(kAt);
    }
    EXPECT_EQ(w.at(kAt), FullTile(6, Sapling::kReadyBit)) << "the first stage passes first";
}

TEST(SaplingTest, BoneMealGrowsTheTreeAtOnceInTheDark) {
    PlantWorld w;
    ground(w);
    w.set({0, 90, 0}, FullTile(1, 0));
    struct Case {
        int wood;
        FullTile trunk;
    };
    // Two bits of log data are enough for woods 0 to 3, so wood 4 uses the second log id, 162, and
    // starts again at 0.
    const Case cases[] = {{0, FullTile(17, 0)},
                          {1, FullTile(17, 1)},
                          {2, FullTile(17, 2)},
                          {3, FullTile(17, 3)},
                          {4, FullTile(162, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wood);
        // Clears up to y 89 only: the cover at y 90 has to survive for the dark to last through
        // all the cases.
        w.fill({-12, 64, -12}, {12, 89, 12}, FullTile::AIR);
        w.set(kAt, FullTile(6, static_cast<uint8_t>(c.wood)));
        EXPECT_TRUE(Tile::sapling->onFertilized(w.region, 0, 64, 0));
        EXPECT_EQ(w.at(kAt), c.trunk);
    }
}

TEST(SaplingTest, DarkOakGrowsOnlyInASquare) {
    PlantWorld w;
    ground(w);
    w.set(kAt, FullTile(6, 5 | Sapling::kReadyBit));
    for (int i = 0; i < 200; ++i) {
        w.tick(kAt);
    }
    // The call reports true although nothing grows, so a true result is no proof of a tree.
    EXPECT_TRUE(Tile::sapling->onFertilized(w.region, 0, 64, 0));
    EXPECT_EQ(w.at(kAt), FullTile(6, 5 | Sapling::kReadyBit)) << "a lone dark oak stays as it is";

    // Completes the square with kAt as its corner of largest x and z, so the search must also look
    // in the negative directions. Ripe and unripe saplings are mixed because ripeness must not
    // matter when matching.
    w.set({-1, 64, 0}, FullTile(6, 5));
    w.set({0, 64, -1}, FullTile(6, 5 | Sapling::kReadyBit));
    w.set({-1, 64, -1}, FullTile(6, 5));
    Tile::sapling->onFertilized(w.region, 0, 64, 0);
    for (const TilePos cell : {TilePos(-1, 64, -1), TilePos(0, 64, -1), TilePos(-1, 64, 0), kAt}) {
        EXPECT_EQ(w.at(cell).id, 162) << cell.x << "," << cell.z;
    }
}

TEST(SaplingTest, FourSprucesMakeALargeSpruceAndAMixedSquareDoesNot) {
    PlantWorld w;
    ground(w);
    w.set(kAt, FullTile(6, 1));
    w.set({1, 64, 0}, FullTile(6, 1 | Sapling::kReadyBit));
    w.set({0, 64, 1}, FullTile(6, 1));
    w.set({1, 64, 1}, FullTile(6, 1 | Sapling::kReadyBit));
    // A fixed seed gives the same tree on every run.
    w.level.random.setSeed(7);
    Tile::sapling->onFertilized(w.region, 0, 64, 0);
    for (const TilePos cell : {kAt, TilePos(1, 64, 0), TilePos(0, 64, 1), TilePos(1, 64, 1)}) {
        EXPECT_TRUE(isLogOf(w.at(cell), 1)) << cell.x << "," << cell.z;
    }
    EXPECT_TRUE(isLogOf(w.at({1, 75, 1}), 1)) << "at least 13 high";

    w.fill({-12, 64, -12}, {12, 100, 12}, FullTile::AIR);
    w.set(kAt, FullTile(6, 1));
    w.set({1, 64, 0}, FullTile(6, 1));
    w.set({0, 64, 1}, FullTile(6, 1));
    // One birch spoils the square, so only the spruce that was fertilized may grow.
    w.set({1, 64, 1}, FullTile(6, 2));
    Tile::sapling->onFertilized(w.region, 0, 64, 0);
    EXPECT_TRUE(isLogOf(w.at(kAt), 1));
    EXPECT_EQ(w.at({1, 64, 1}), FullTile(6, 2)) << "the birch stays a sapling";
    EXPECT_EQ(w.at({1, 64, 0}), FullTile(6, 1)) << "an ordinary spruce at the sapling grown";
}

TEST(SaplingTest, ABlockedTreeGivesTheSaplingBackUnripe) {
    PlantWorld w;
    ground(w);
    // Two tiles above the sapling, too low for any of the three trees.
    w.set({0, 66, 0}, FullTile(1, 0));
    // Type 7 grows as an oak but has to come back as 7, not as 0.
    for (const int wood : {0, 2, 7}) {
        SCOPED_TRACE(wood);
        w.set(kAt, FullTile(6, static_cast<uint8_t>(wood | Sapling::kReadyBit)));
        static_cast<const Sapling&>(*Tile::sapling).growTree(w.region, 0, 64, 0, w.level.random);
        EXPECT_EQ(w.at(kAt), FullTile(6, static_cast<uint8_t>(wood)));
    }
    EXPECT_EQ(Tile::sapling->getSpawnResourcesAuxValue(3 | Sapling::kReadyBit), 3);
}

TEST(SaplingTest, TypesSixAndSevenAreOaks) {
    PlantWorld w;
    ground(w);
    const auto& sapling = static_cast<const Sapling&>(*Tile::sapling);
    EXPECT_EQ(sapling.getTexture(0, 6), sapling.textures[0]);
    EXPECT_EQ(sapling.getTexture(0, 7), sapling.textures[0]);
    // Types 1 and 2 are stored in swapped order in `textures`.
    EXPECT_EQ(sapling.getTexture(0, 1), sapling.textures[2]);
    EXPECT_EQ(sapling.getTexture(0, 2), sapling.textures[1]);
    for (int i = 0; i < 10; ++i) {
        w.fill({-12, 64, -12}, {12, 100, 12}, FullTile::AIR);
        w.set(kAt, FullTile(6, 7));
        sapling.growTree(w.region, 0, 64, 0, w.level.random);
        ASSERT_TRUE(isLogOf(w.at(kAt), 0));
        // An oak of 6 fills y 64 to 69, so a log at 71 would mean a taller tree.
        EXPECT_NE(w.at({0, 71, 0}).id, 17) << "an oak of 4 to 6, never a fancy one";
    }
}
