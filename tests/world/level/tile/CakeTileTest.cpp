/*
 * Eats a cake slice by slice and checks who may eat, how it is placed and that it leaves no item.
 * The tile data counts the slices eaten, and both the shape and the final removal follow from it,
 * while the player's hunger attribute decides whether a use takes a slice.
 */
#include "world/level/tile/CakeTile.h"

#include "support/PlantWorld.h"
#include "world/entity/ai/attributes/AttributeInstance.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);

} // namespace

TEST(CakeTileTest, SixSlicesForAHungryPlayer) {
    PlantWorld w;
    w.set(kAt.below(), FullTile(1, 0));
    w.set(kAt, FullTile(92, 0));
    w.player.getAttribute(Player::hungerAttribute).setCurrentValue(4.0f);
    for (int slice = 1; slice <= 5; ++slice) {
        EXPECT_TRUE(Tile::cake->use(w.player, 0, 64, 0));
        EXPECT_EQ(w.at(kAt), FullTile(92, static_cast<uint8_t>(slice)));
    }
    AABB box;
    // The eaten side moves in by two sixteenths a slice: 1 + 5 * 2 = 11, with the far side fixed
    // at 15.
    const AABB& shape = Tile::cake->getVisualShape(5, box, false);
    EXPECT_FLOAT_EQ(shape.min.x, 11.0f / 16.0f);
    EXPECT_FLOAT_EQ(shape.max.x, 15.0f / 16.0f);
    EXPECT_TRUE(Tile::cake->use(w.player, 0, 64, 0));
    EXPECT_EQ(w.at(kAt), FullTile::AIR);
    // Six slices at 2 points each raise hunger from 4 to 16, so the last slice feeds as well.
    EXPECT_EQ(w.player.getAttribute(Player::hungerAttribute).getCurrentValue(), 16.0f);
}

TEST(CakeTileTest, FullAndInvulnerablePlayersDoNotEat) {
    PlantWorld w;
    w.set(kAt.below(), FullTile(1, 0));
    w.set(kAt, FullTile(92, 0));
    // The use is reported as handled though nothing is eaten, so the unchanged tile is the real
    // check.
    EXPECT_TRUE(Tile::cake->use(w.player, 0, 64, 0));
    EXPECT_EQ(w.at(kAt), FullTile(92, 0)) << "full";
    // Hunger is lowered to 10 so that a full stomach can't be the reason for the second refusal.
    w.player.getAttribute(Player::hungerAttribute).setCurrentValue(10.0f);
    w.player.abilities.invulnerable = true;
    EXPECT_TRUE(Tile::cake->use(w.player, 0, 64, 0));
    EXPECT_EQ(w.at(kAt), FullTile(92, 0)) << "invulnerable";
    EXPECT_EQ(w.player.getAttribute(Player::hungerAttribute).getCurrentValue(), 10.0f);
}

TEST(CakeTileTest, PlacedOnTopOfATileOnlyAndNeverDrops) {
    PlantWorld w;
    EXPECT_TRUE(Tile::cake->mayPlace(w.region, 0, 64, 0, 1));
    EXPECT_FALSE(Tile::cake->mayPlace(w.region, 0, 64, 0, 2));
    w.set(kAt, FullTile(126, 2));
    // Tile 126 is the second cake; it has lost its support, so the neighbour call removes it. The
    // drop check at the end covers this removal as well as the direct spawn at full chance.
    Tile::secondCake->neighborChanged(w.region, 0, 64, 0, 0, 63, 0);
    EXPECT_EQ(w.at(kAt), FullTile::AIR) << "nothing under it";
    Tile::cake->spawnResources(w.region, 0, 64, 0, 0, 1.0f, 0);
    EXPECT_TRUE(w.drops().empty());
}
