/*
 * Checks the two ways ice turns to water: by block light on a tick, and by being broken with
 * something beneath it. The tests write cells through PlantWorld, run the tile's tick or
 * playerDestroy, then read back the cell, the drops and the player's exhaustion.
 */
#include "world/level/tile/IceTile.h"

#include "support/PlantWorld.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kIce(79, 0);

} // namespace

TEST(IceTileTest, MeltsAboveBlockLightEight) {
    PlantWorld w;
    // Light 8 leaves the ice and 9 turns it into still water; the cell is written anew for each
    // value because the tick may have replaced it.
    for (const int light : {8, 9}) {
        SCOPED_TRACE(light);
        w.set(kAt, kIce);
        w.setBlockLight(kAt, light);
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), light == 8 ? kIce : FullTile(9, 0));
    }
    EXPECT_EQ(Tile::shouldTick[174], 0) << "packed ice gets no random ticks";
    w.world.dimension.evaporatesWater = true;
    w.set(kAt, kIce);
    w.tick(kAt);
    EXPECT_EQ(w.at(kAt), FullTile::AIR) << "no water where water evaporates";
    EXPECT_TRUE(w.drops().empty());
}

TEST(IceTileTest, BrokenOverSomethingSolidOrLiquidItLeavesWater) {
    PlantWorld w;
    struct Case {
        TileID ice;
        FullTile below;
        FullTile after;
    };
    const Case cases[] = {
        {79, FullTile::AIR, FullTile::AIR},
        {79, FullTile(1, 0), FullTile(8, 0)},
        {79, FullTile(9, 0), FullTile(8, 0)},
        {174, FullTile(1, 0), FullTile(8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ice) << " over " << int(c.below.id));
        w.set(kAt.below(), c.below);
        w.set(kAt, FullTile::AIR); // the game mode clears the cell first
        Tile::tiles[c.ice]->playerDestroy(w.player, 0, 64, 0, 0);
        EXPECT_EQ(w.at(kAt), c.after);
    }
    EXPECT_TRUE(w.drops().empty()) << "ice drops nothing";
    // One player serves all four cases, so the exhaustion adds up to 4 * 0.025 = 0.1.
    EXPECT_NEAR(w.player.exhaustion, 4 * 0.025f, 1e-6f);
}
