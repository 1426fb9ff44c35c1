/*
 * Checks the goals that send a mob to a tile: the shared search and walk, then the farmer's and
 * the cat's own rules. Targets are the tiles under the wanted spot, so a goal aimed at y 62 sends
 * the mob to y 63. The tests drive a goal by hand in the order canUse, start, tick, stop, and move
 * the mob with setPos, because the installed navigation only records the moves asked for. Loops
 * that wait for a goal to change its answer carry a cap, so a broken goal fails an expectation
 * instead of hanging.
 */
#include "support/ChunkNeighborhood.h"
#include "support/ScopedItem.h"
#include "support/ScriptedNavigation.h"
#include "world/entity/ai/goal/HarvestFarmBlockGoal.h"
#include "world/entity/ai/goal/MoveToBlockGoal.h"
#include "world/entity/ai/goal/OcelotSitOnBlockGoal.h"
#include "world/entity/animal/Ocelot.h"
#include "world/entity/npc/Villager.h"
#include "world/item/Item.h"
#include "world/level/ChunkTilePos.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

// A goal whose valid tiles are a given set; it writes down every probe.
class ListedBlockGoal : public MoveToBlockGoal {
public:
    // The range is exclusive: rings 0 to range - 1 are searched, so range 8 reaches offsets of 7
    // and range 3 offsets of 2.
    ListedBlockGoal(PathfinderMob& mob, int32_t range) : MoveToBlockGoal(mob, 1.0f, range) {}

    bool isValidTarget(TileSource&, const TilePos& pos) override {
        // The probe is stored before the answer is known, so refused tiles are listed too and the
        // vector keeps the exact search order.
        probes.push_back(pos);
        return valid.contains(std::make_tuple(pos.x, pos.y, pos.z));
    }
    void appendDebugInfo(std::string& out) override { out += "Listed"; }

    std::set<std::tuple<int, int, int>> valid;
    std::vector<TilePos> probes;
};

// A host level with a stone floor at y 62 and air above.
class BlockGoalsTest : public testing::Test {
protected:
    void SetUp() override { world.fill({-16, 62, -16}, {31, 62, 31}, FullTile(Tile::stone->id, 0)); }

    void place(const TilePos& pos, FullTile tile) {
        // The shift turns tile into chunk coordinates and rounds down, also below zero: 17 >> 4 is
        // 1 and -1 >> 4 is -1. Going through the chunk gives a chest its tile entity, which
        // world.fill does not.
        world.chunk(pos.x >> 4, pos.z >> 4).setTileAndData(ChunkTilePos(pos), tile, nullptr);
    }

    // Radius 1 means 3 x 3 chunks, which is the span from -16 to 31 that the floor covers.
    ChunkNeighborhood world{{.radius = 1}};
};

} // namespace

TEST_F(BlockGoalsTest, TheSearchTakesTheLayerBelowFirstThenRingsBySmallerOffsets) {
    Villager mob(*world.region);
    // The mob stands in tile (8, 63, 8), so offsets below count from x 8 and z 8, the layer below
    // is y 62 and the feet level is y 63.
    mob.setPos(Vec3(8.5f, 63.0f, 8.5f));
    struct Case {
        const char* name;
        std::set<std::tuple<int, int, int>> valid;
        TilePos expected;
    };
    // Each row lists two valid tiles and the one the search must meet first. In the first row both
    // tiles lie on ring 2 with dz 2, and dx 1 comes before dx -2. In the fourth, ring 7 of the
    // lower layer still beats the tile at the mob's own feet, since a whole layer is finished
    // before the next begins.
    for (const Case& c : {
             Case{"smaller |dx| wins", {{6, 62, 10}, {9, 62, 10}}, TilePos(9, 62, 10)},
             Case{"positive dx first", {{7, 62, 10}, {9, 62, 10}}, TilePos(9, 62, 10)},
             Case{"positive dz first on the ring's edge", {{10, 62, 7}, {10, 62, 9}}, TilePos(10, 62, 9)},
             Case{"below beats the feet level", {{8, 63, 8}, {15, 62, 15}}, TilePos(15, 62, 15)},
             Case{"the feet level beats two below", {{8, 61, 8}, {15, 63, 15}}, TilePos(15, 63, 15)},
             Case{"a nearer ring wins", {{10, 62, 8}, {9, 62, 9}}, TilePos(9, 62, 9)},
         }) {
        SCOPED_TRACE(c.name);
        ListedBlockGoal goal(mob, 8);
        goal.valid = c.valid;
        ASSERT_TRUE(goal.findNearestBlock());
        EXPECT_EQ(goal.getTargetPos(), c.expected);
    }

    // With no valid tile the search cannot stop early, so the probes show its full extent: offsets
    // -2 to 2 on both axes in three layers, 75 tiles.
    ListedBlockGoal goal(mob, 3);
    EXPECT_FALSE(goal.findNearestBlock());
    EXPECT_EQ(goal.probes.size(), 3u * 25u) << "three layers of 5 x 5";
    EXPECT_EQ(goal.probes[1], TilePos(8, 62, 9)) << "ring 1 starts at dx 0, dz +1";

    // A restriction keeps the search inside it.
    mob.restrictTo(TilePos(8, 62, 8), 1.5f);
    ListedBlockGoal restricted(mob, 8);
    // The tile is 2 away from the restriction's centre, beyond its radius of 1.5, though well
    // within the goal's range of 8.
    restricted.valid = {{10, 62, 8}};
    EXPECT_FALSE(restricted.findNearestBlock());
}

TEST_F(BlockGoalsTest, ASearchRunsOncePer200To399Checks) {
    Villager mob(*world.region);
    mob.setPos(Vec3(8.5f, 63.0f, 8.5f));
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found ? "a successful search" : "a failed search");
        ListedBlockGoal goal(mob, 4);
        if (found) {
            goal.valid = {{9, 62, 9}};
        }
        // The first check of a new goal searches at once; the wait starts only after a search,
        // whether or not it found a tile.
        EXPECT_EQ(goal.canUse(), found);
        // From here on a valid tile exists in both rounds, so the next search must succeed and the
        // loop counts nothing but the checks refused by the wait.
        goal.valid = {{9, 62, 9}};
        int waits = 0;
        while (!goal.canUse() && waits < 1000) {
            ++waits;
        }
        EXPECT_GE(waits, 200);
        EXPECT_LE(waits, 399);
    }
}

TEST_F(BlockGoalsTest, TheMobGivesUpAfter1200TicksAwayAndLeavesAfterItsStay) {
    Villager mob(*world.region);
    mob.setPos(Vec3(0.5f, 63.0f, 0.5f));
    ScriptedNavigation& navigation = ScriptedNavigation::install(mob);
    ListedBlockGoal goal(mob, 4);
    goal.valid = {{2, 62, 2}};
    ASSERT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getRequiredControlFlags(), 5);
    goal.start();
    ASSERT_EQ(navigation.moves.size(), 1u);
    // The walk leads to the middle of the top of tile (2, 62, 2): half a tile is added to x and z,
    // and y is one higher.
    EXPECT_EQ(navigation.moves[0], Vec3(2.5f, 63.0f, 2.5f));
    EXPECT_GE(goal.getMaxStayTicks(), 1200);
    EXPECT_LE(goal.getMaxStayTicks(), 3598);

    int ticks = 0;
    while (goal.canContinueToUse() && ticks < 5000) {
        goal.tick();
        ++ticks;
    }
    // The goal still continues at exactly 1200 try ticks, so one more tick is needed to end it.
    EXPECT_EQ(ticks, 1201) << "try ticks past 1200";
    // One move comes from start and 1200 / 40 = 30 from the ticks, 31 in all.
    EXPECT_EQ(navigation.moves.size(), 1u + 1200u / 40u) << "a new path every 40 try ticks";
    EXPECT_FALSE(goal.isReachedTarget());

    // On the target the try ticks count down below minus the stay.
    goal.start();
    // The restart has set the try ticks back, so the count below begins at zero. The cap of 5000
    // lies above the longest stay of 3598.
    mob.setPos(Vec3(2.5f, 63.0f, 2.5f));
    ticks = 0;
    while (goal.canContinueToUse() && ticks < 5000) {
        goal.tick();
        ++ticks;
    }
    EXPECT_TRUE(goal.isReachedTarget());
    // The counter must drop below minus the stay, not just reach it, hence the extra tick.
    EXPECT_EQ(ticks, goal.getMaxStayTicks() + 1);

    // A target that stops being valid ends the goal.
    goal.start();
    // The goal was restarted just before, so neither the try limit nor the stay can be what ends
    // it here.
    goal.valid.clear();
    EXPECT_FALSE(goal.canContinueToUse());
}

TEST_F(BlockGoalsTest, AFarmerHarvestsRipeCropsWhileHungryAndPlantsItsFirstSeed) {
    ScopedItem<Item> seeds{Villager::kWheatSeeds};
    ScopedItem<Item> carrot{Villager::kCarrot};
    ScopedItem<Item> bread{Villager::kBread};
    const TilePos farmland(9, 62, 9);
    world.fill(farmland, farmland, FullTile(Tile::farmland->id, 0));
    // Data 7 is the ripe stage; freshly planted wheat has data 0, as checked after planting below.
    world.fill(farmland.above(), farmland.above(), FullTile(Tile::crops->id, 7));
    Villager farmer(*world.region);
    farmer.setPos(Vec3(8.5f, 63.0f, 8.5f));
    ScriptedNavigation::install(farmer);
    HarvestFarmBlockGoal goal(farmer, 0.6f);

    // A ripe crop: harvested on arrival.
    ASSERT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getPlannedAction(), HarvestFarmBlockGoal::kHarvest);
    goal.start();
    farmer.setPos(Vec3(9.5f, 63.0f, 9.5f));
    goal.tick();
    EXPECT_EQ(world.region->getTile(farmland.above()), 0) << "harvested";
    // Harvesting clears the planned action, and without an action the goal does not continue.
    EXPECT_EQ(goal.getPlannedAction(), HarvestFarmBlockGoal::kNone);
    EXPECT_FALSE(goal.canContinueToUse());

    // Ten checks later it looks again; with seeds it plants wheat from the
    // first seed-like stack, even though a carrot comes later.
    ItemInstance oneSeed(*seeds, 1, 0);
    ItemInstance carrots(*carrot, 5, 0);
    farmer.inventory.setItem(2, &oneSeed);
    farmer.inventory.setItem(4, &carrots);
    // The harvest leaves a short wait: ten checks are refused and the eleventh searches again.
    for (int i = 0; i < 10; ++i) {
        ASSERT_FALSE(goal.canUse()) << i;
    }
    ASSERT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getPlannedAction(), HarvestFarmBlockGoal::kPlant);
    goal.start();
    // The farmer still stands on the farmland from the harvest, so the first tick can plant
    // without any walk.
    goal.tick();
    EXPECT_EQ(world.region->getTileAndData(farmland.above()), FullTile(Tile::crops->id, 0));
    EXPECT_EQ(farmer.inventory.getItem(2), nullptr) << "the last seed is used up";
    ASSERT_NE(farmer.inventory.getItem(4), nullptr);
    EXPECT_EQ(farmer.inventory.getItem(4)->count, 5);

    // With enough food (15 bread for a farmer) a ripe crop is left; with no
    // seeds nothing is planted.
    world.fill(farmland.above(), farmland.above(), FullTile(Tile::crops->id, 7));
    ItemInstance loaves(*bread, 15, 0);
    // The bread replaces the carrots in slot 4. Slot 2 is already empty, so the farmer has nothing
    // left to plant and only harvesting could start the goal.
    farmer.inventory.setItem(4, &loaves);
    // A new goal is made for each inventory because a new one searches on its first check, while a
    // used one might refuse only because it is waiting.
    HarvestFarmBlockGoal fed(farmer, 0.6f);
    EXPECT_FALSE(fed.canUse());
    ItemInstance fewLoaves(*bread, 14, 0);
    farmer.inventory.setItem(4, &fewLoaves);
    HarvestFarmBlockGoal hungry(farmer, 0.6f);
    EXPECT_TRUE(hungry.canUse());

    // The smith carries the same 15 loaves, five times what satisfies him, beside the same ripe
    // crop.
    Villager smith(*world.region, 3);
    smith.setPos(Vec3(8.5f, 63.0f, 8.5f));
    smith.inventory.setItem(0, &loaves);
    HarvestFarmBlockGoal smithGoal(smith, 0.6f);
    EXPECT_FALSE(smithGoal.canUse()) << "a smith's multiplier is 1: 3 bread is enough";
}

TEST_F(BlockGoalsTest, ACatSitsOnFreeChestsLitFurnacesAndTheFootOfABed) {
    Ocelot cat(*world.region);
    OcelotSitOnBlockGoal goal(cat);
    TileSource& region = *world.region;
    struct Case {
        const char* name;
        FullTile tile;
        int openCount; // -1: no chest entity
        bool valid;
    };
    for (const Case& c :
         {Case{"air", FullTile(0, 0), -1, false}, Case{"stone", FullTile(Tile::stone->id, 0), -1, false},
          Case{"a closed chest", FullTile(Tile::chest->id, 2), 0, true},
          Case{"an open chest", FullTile(Tile::chest->id, 2), 1, false},
          Case{"a lit furnace", FullTile(Tile::litFurnace->id, 2), -1, true},
          Case{"a bed's foot", FullTile(Tile::bed->id, 0), -1, true},
          Case{"a bed's head", FullTile(Tile::bed->id, 8), -1, false}}) {
        SCOPED_TRACE(c.name);
        const TilePos at(4, 63, 4);
        place(at, c.tile);
        // Only rows that place a chest get past this cast; for the others the count of -1 is never
        // written.
        if (auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(at))) {
            chest->openCount = c.openCount;
        }
        // The goal is asked about the tile below and looks at what stands on top of it.
        EXPECT_EQ(goal.isValidTarget(region, at.below()), c.valid);
        place(at, FullTile(0, 0));
    }

    // A chest tile without its entity is not a seat.
    world.fill({5, 63, 5}, {5, 63, 5}, FullTile(Tile::chest->id, 2));
    ASSERT_EQ(region.getTileEntity(TilePos(5, 63, 5)), nullptr);
    EXPECT_FALSE(goal.isValidTarget(region, TilePos(5, 62, 5)));
}

TEST_F(BlockGoalsTest, ATameCatSitsExactlyWhileOnItsSeat) {
    // The furnace top is at y 64, where the cat stands, so the target tile at y 62 is two below
    // its feet.
    place(TilePos(10, 63, 8), FullTile(Tile::litFurnace->id, 2));
    Ocelot cat(*world.region);
    cat.setPos(Vec3(8.5f, 64.0f, 8.5f));
    ScriptedNavigation::install(cat);
    OcelotSitOnBlockGoal goal(cat);
    EXPECT_FALSE(goal.canUse()) << "wild";
    cat.setOwner(5);
    cat.setSitting(true);
    EXPECT_FALSE(goal.canUse()) << "sitting";
    cat.setSitting(false);
    // The two refusals above started no search wait, otherwise this check would fail.
    ASSERT_TRUE(goal.canUse());
    EXPECT_EQ(goal.getTargetPos(), TilePos(10, 62, 8)) << "the tile under the furnace";
    cat.sitOrder = true;
    goal.start();
    EXPECT_FALSE(cat.sitOrder);
    goal.tick();
    EXPECT_FALSE(cat.isSitting());
    // Above the furnace the cat sits, and the next tick after it leaves makes it stand again.
    cat.setPos(Vec3(10.5f, 64.0f, 8.5f));
    goal.tick();
    EXPECT_TRUE(cat.isSitting());
    cat.setPos(Vec3(8.5f, 64.0f, 8.5f));
    goal.tick();
    EXPECT_FALSE(cat.isSitting());
    // The cat is made to sit by hand first, so that standing up can only come from stop.
    cat.setSitting(true);
    goal.stop();
    EXPECT_FALSE(cat.isSitting());
}
