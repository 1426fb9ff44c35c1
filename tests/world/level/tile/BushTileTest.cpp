/*
 * Covers the rules shared by small plants: which ground they accept, when they break and what they
 * leave behind. Plants are put into a small world and then driven by hand, through a neighbour
 * change or a tick, after which the cell, the drops and the particles are read. Placing and
 * surviving are tested apart, since set can put a plant where mayPlace would refuse it.
 */
#include "world/level/tile/BushTile.h"

#include "support/EffectsListener.h"
#include "support/PlantWorld.h"
#include "util/Random.h"
#include "world/level/tile/DeadBush.h"

#include <gtest/gtest.h>

namespace {

const FullTile kGrass(2, 0);
const FullTile kSand(12, 0);
const FullTile kStone(1, 0);
const FullTile kPoppy(38, 0);

} // namespace

TEST(BushTileTest, PlacedOnItsGroundBelowTheWorldTop) {
    PlantWorld w;
    const Tile& flower = *Tile::flower2;
    struct Case {
        FullTile ground;
        bool placed;
    };
    const Case cases[] = {{kGrass, true},           {FullTile(3, 0), true}, {FullTile(60, 0), true},
                          {FullTile(243, 0), true}, {kSand, false},         {kStone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ground.id));
        w.set({0, 63, 0}, c.ground);
        EXPECT_EQ(flower.mayPlace(w.region, 0, 64, 0), c.placed);
    }
    w.set({0, 126, 0}, kGrass);
    EXPECT_TRUE(flower.mayPlace(w.region, 0, 127, 0));
    // Grass at y 127 gives the cell above it good ground, so the refusal at y 128 comes from the
    // height alone.
    w.set({0, 127, 0}, kGrass);
    EXPECT_FALSE(flower.mayPlace(w.region, 0, 128, 0)) << "no world above y 127";
    // The ground is made good again, which leaves the stone in the cell as the one reason to
    // refuse.
    w.set({0, 64, 0}, kStone);
    w.set({0, 63, 0}, kGrass);
    EXPECT_FALSE(flower.mayPlace(w.region, 0, 64, 0)) << "the cell itself must be free";
}

TEST(BushTileTest, GroundLostDropsThePlantAndOnlyTheGrassesShowEffects) {
    EffectsListener effects; // outlives the level
    PlantWorld w;
    w.level.addListener(effects);
    struct Case {
        FullTile plant;
        FullTile ground;
        bool effects;
    };
    // Each plant stands on ground it does not accept; for 32, the dead bush, that is grass and not
    // sand.
    const Case cases[] = {
        {kPoppy, kSand, false}, {FullTile(31, 1), kSand, true}, {FullTile(32, 0), kGrass, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.plant.id));
        effects.clear();
        w.clearDrops();
        w.set({0, 63, 0}, c.ground);
        w.set({0, 64, 0}, c.plant);
        // The call names the cell below as the one that changed, which makes the plant check its
        // ground.
        Tile::tiles[c.plant.id]->neighborChanged(w.region, 0, 64, 0, 0, 63, 0);
        EXPECT_EQ(w.at({0, 64, 0}), FullTile::AIR);
        EXPECT_EQ(effects.count(ParticleType::Terrain) > 0, c.effects);
    }
    w.clearDrops();
    w.set({0, 63, 0}, kSand);
    // A tick finds the wrong ground as well, without a neighbour change. Data 4 has to return as
    // aux 4 in the drop.
    w.set({0, 64, 0}, FullTile(38, 4));
    w.tick({0, 64, 0});
    EXPECT_EQ(w.at({0, 64, 0}), FullTile::AIR);
    EXPECT_EQ((w.drops()[{38, 4}]), 1) << "the kind survives as the aux value";
}

TEST(BushTileTest, DarknessWithoutSkyRemovesItOnItsNextTick) {
    PlantWorld w;
    w.set({0, 63, 0}, kGrass);
    w.set({0, 64, 0}, kPoppy);
    // The stone six tiles up cuts off the sky. The two ASSERTs confirm the darkness first, so that
    // the removal can't have another cause.
    w.set({0, 70, 0}, kStone);
    ASSERT_LT(w.region.getRawBrightness({0, 64, 0}), 8);
    ASSERT_FALSE(w.region.canSeeSky({0, 64, 0}));
    w.tick({0, 64, 0});
    EXPECT_EQ(w.at({0, 64, 0}), FullTile::AIR);

    w.set({0, 64, 0}, kPoppy);
    // The stone is still there, so block light alone keeps the plant; 8 is the lowest value that
    // does.
    w.setBlockLight({0, 64, 0}, 8);
    w.tick({0, 64, 0});
    EXPECT_EQ(w.at({0, 64, 0}), kPoppy) << "block light 8 is enough";
}

TEST(BushTileTest, APlantItsTickDroppedIsNotWrittenBack) {
    // On stone, wet farmland around it: a stem that went on after the drop
    // would grow one in four ticks, a ripe sapling would grow its tree one
    // in seven.
    PlantWorld w;
    w.fill({-1, 63, -1}, {1, 63, 1}, FullTile(60, 7));
    w.set({0, 63, 0}, kStone);
    const FullTile plants[] = {FullTile(105, 0), FullTile(104, 6), FullTile(6, 8)};
    for (const FullTile& plant : plants) {
        SCOPED_TRACE(int(plant.id));
        // Many seeds are needed because a plant that went on would show it only by chance. Taking
        // the seeds as independent draws, a growth of one in seven stays hidden in all 60 with a
        // chance of about (6/7)^60, or 1 in 10,000.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            w.set({0, 64, 0}, plant);
            Random random(seed);
            Tile::tiles[plant.id]->tick(w.region, 0, 64, 0, random);
            ASSERT_EQ(w.at({0, 64, 0}), FullTile::AIR) << "seed " << seed;
        }
    }
    // A trunk would rise through this cell; the plant's own cell is checked after each tick.
    EXPECT_EQ(w.at({0, 65, 0}), FullTile::AIR) << "no tree";
}

TEST(BushTileTest, NoCollisionButTheWholeCellIsPicked) {
    PlantWorld w;
    w.set({0, 63, 0}, kGrass);
    w.set({0, 64, 0}, kPoppy);
    AABB box;
    // The bool tells the two uses apart: false asks for the collision box, which is empty, and
    // true for the box used for picking.
    EXPECT_TRUE(Tile::flower2->getAABB(w.region, 0, 64, 0, box, 0, false, 0).empty);
    EXPECT_EQ(Tile::flower2->getAABB(w.region, 0, 64, 0, box, 0, true, 0), AABB(0, 64, 0, 1, 65, 1));
}

TEST(BushTileTest, DeadBushStandsOnSandAndDropsOnlyToShears) {
    PlantWorld w;
    const Tile& bush = *Tile::deadBush;
    w.set({0, 63, 0}, kSand);
    EXPECT_TRUE(bush.mayPlace(w.region, 0, 64, 0));
    w.set({0, 63, 0}, FullTile(172, 0));
    EXPECT_TRUE(bush.mayPlace(w.region, 0, 64, 0));
    w.set({0, 63, 0}, kGrass);
    EXPECT_FALSE(bush.mayPlace(w.region, 0, 64, 0));

    // The bare-handed break comes first and must leave nothing, so the single drop seen later
    // belongs to the shears. Data 3 is kept as the aux value.
    bush.playerDestroy(w.player, 0, 64, 0, 3);
    EXPECT_TRUE(w.drops().empty());
    w.hold(Tile::kShearsId);
    bush.playerDestroy(w.player, 0, 64, 0, 3);
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{32, 3}, 1}}));
}
