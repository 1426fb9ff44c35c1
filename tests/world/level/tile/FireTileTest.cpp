/*
 * Checks how fire ages, dies, spreads, burns its neighbours away and primes TNT. FireWorld
 * supplies a stone floor, weather, biomes and a seeded Random, and its tick calls the tile
 * directly, so a test decides which fire acts and how often. Rules that hold for certain are
 * checked tile by tile. Those that rest on chance are counted over 3000 seeds and compared with
 * the expected number within a tolerance.
 */
#include "world/level/tile/FireTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScheduledTicks.h"
#include "support/ScopedBiome.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace {

constexpr TileID kFire = 51;
const FullTile kAir = FullTile::AIR;
const FullTile kStone(1, 0);
const FullTile kNetherrack(87, 0);
const FullTile kPlanks(5, 0);
const FullTile kWool(35, 0);
const TilePos kAt(8, 64, 8);

// Air over a stone floor at y 63; the dimension reads through the
// neighbourhood's source, so that its weather can tell where it rains.
class FireWorld {
public:
    FireWorld() : ticks(world) {
        world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
        // Comes after the fill, so that the heightmaps know the finished floor.
        world.recalcHeightmaps();
        // The dimension now holds a pointer that world.region still owns. This is only a loan, and
        // the destructor has to take it back.
        world.dimension.tileSource.reset(world.region.get());
    }
    // Runs before the members are destroyed. Letting go of the pointer here leaves world.region as
    // the one owner; otherwise the source would be deleted twice.
    ~FireWorld() { (void)world.dimension.tileSource.release(); }

    void raw(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return region().getTileAndData(pos); }
    TileSource& region() { return *world.region; }
    void rain(bool on) {
        Weather& weather = world.dimension.getWeather();
        // Both values are set alike, so the rain is fully on or fully off with nothing in between.
        weather.rain = weather.oRain = on ? 1.0f : 0.0f;
    }
    void biome(const Biome& b) {
        // Covers all 16 by 16 columns of each chunk, so a fire near a chunk border finds the same
        // biome on both sides.
        for (auto& [pos, chunk] : world.chunks.chunks) {
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    chunk->setBiome(b, x, z);
                }
            }
        }
    }
    // Draws from the fixture's own generator, so setting its seed fixes what the tick does.
    void tick(const TilePos& pos) { fire().tick(region(), pos.x, pos.y, pos.z, random); }
    const FireTile& fire() const { return static_cast<const FireTile&>(*Tile::tiles[kFire]); }

    // Declared before ticks, which is built from it, and therefore destroyed after it.
    ChunkNeighborhood world;
    ScheduledTicks ticks;
    Random random{5};
};

} // namespace

TEST(FireTileTest, FireOnNetherrackBurnsForeverEvenInTheRain) {
    FireWorld w;
    w.raw(kAt.below(), kNetherrack);
    w.raw(kAt, FullTile(kFire, 0));
    w.rain(true);
    // Makes sure that rain really reaches the cell; without it the fire would outlast nothing.
    ASSERT_TRUE(w.world.dimension.getWeather().isRainingAt(kAt));
    for (int i = 0; i < 500; ++i) {
        w.tick(kAt);
        ASSERT_EQ(w.at(kAt).id, kFire) << "tick " << i;
    }
    // The age climbs to its limit within the 500 ticks and stays there.
    EXPECT_EQ(w.at(kAt).data, FireTile::kMaxAge);
}

TEST(FireTileTest, FireOnStoneWithoutFuelDiesOnceItIsFourTicksOld) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        FireWorld w;
        w.random.setSeed(seed);
        w.raw(kAt, FullTile(kFire, 0));
        // Keeps the age the fire had going into its last tick. The loop stops when the fire is
        // gone, and the limit of 500 ticks ends it if the fire never dies.
        int before = 0;
        int ticksRun = 0;
        while (w.at(kAt).id == kFire && ticksRun < 500) {
            before = w.at(kAt).data;
            EXPECT_LT(before, 4);
            w.tick(kAt);
            ++ticksRun;
        }
        EXPECT_EQ(w.at(kAt), kAir);
        EXPECT_EQ(before, 3) << "it went out in the tick that aged it to 4";
    }

    // The same fire on plain stone, where a single tick in the rain is enough, unlike on
    // netherrack.
    FireWorld wet;
    wet.rain(true);
    wet.raw(kAt, FullTile(kFire, 0));
    wet.tick(kAt);
    EXPECT_EQ(wet.at(kAt), kAir) << "rain puts it out at once";
}

TEST(FireTileTest, FireNeedsSolidGroundOrFuelToStay) {
    FireWorld w;
    // At y 69 with air on all sides, so the planks put beside it are the one thing that can hold a
    // fire there.
    const TilePos floating = kAt.above(5);
    EXPECT_FALSE(w.fire().mayPlace(w.region(), floating.x, floating.y, floating.z));
    w.raw(floating.neighbor(1, 0, 0), kPlanks);
    EXPECT_TRUE(w.fire().mayPlace(w.region(), floating.x, floating.y, floating.z));
    EXPECT_TRUE(w.fire().mayPlace(w.region(), kAt.x, kAt.y, kAt.z));

    // Placed in the air it goes at once; beside fuel it stays and ticks.
    w.region().setTileAndData(8, 75, 8, FullTile(kFire, 0), kUpdateAll);
    // kUpdateAll lets the fire check its place within the call itself, so the result can be read
    // without running a tick.
    EXPECT_EQ(w.at({8, 75, 8}), kAir);
    w.region().setTileAndData(floating.x, floating.y, floating.z, FullTile(kFire, 0), kUpdateAll);
    EXPECT_EQ(w.at(floating).id, kFire);
    // Placing the fire schedules exactly one tick for it, 30 ticks ahead.
    EXPECT_EQ(w.ticks.dueAt(floating), std::vector<uint64_t>{30});
    // The fuel goes: so does the fire.
    w.region().setTileAndData(floating.x + 1, floating.y, floating.z, kAir, kUpdateAll);
    EXPECT_EQ(w.at(floating), kAir);
}

TEST(FireTileTest, FireSpreadsUpToFourTilesUpAndOneDownAndSideways) {
    FireWorld w;
    // An eternal fire with a pillar of planks two tiles east: every air
    // tile beside the pillar could catch, but only those within reach do.
    w.world.fill({-16, 0, -16}, {31, 63, 31}, kAir);
    w.raw(kAt.below(), kNetherrack);
    w.raw(kAt, FullTile(kFire, 0));
    // Reaches from 6 below the fire to 8 above it, well past the spread range at both ends, so the
    // range and not the fuel sets the limit.
    w.world.fill(kAt.neighbor(2, -6, 0), kAt.neighbor(2, 8, 0), kPlanks);
    std::set<std::tuple<int, int, int>> caught;
    // Only the fire at kAt is ticked. The fires it lights do not act, so the cells found show the
    // reach of one fire and not of a chain.
    for (int i = 0; i < 4000; ++i) {
        w.tick(kAt);
    }
    // Looks farther than the expected reach on each side, so that a fire lit too far away is found
    // as well.
    for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -7; dy <= 9; ++dy) {
            for (int dz = -4; dz <= 4; ++dz) {
                if (dx == 0 && dy == 0 && dz == 0) {
                    continue;
                }
                if (w.region().getTile(kAt.neighbor(dx, dy, dz)) == kFire) {
                    caught.insert({dx, dy, dz});
                }
            }
        }
    }
    std::set<std::tuple<int, int, int>> expected;
    // Six cells, from one below to four above, in the column between fire and pillar. Other cells
    // touch the pillar too, but they lie two or more tiles east.
    for (int dy = -1; dy <= 4; ++dy) {
        expected.insert({1, dy, 0});
    }
    EXPECT_EQ(caught, expected);
    EXPECT_EQ(w.region().getTile(kAt.neighbor(2, 0, 0)), kPlanks.id) << "out of the burning reach";
}

// Spread chances over many seeds from fire on stone beside hay: three air
// cells beside the hay may catch.
int _spreadsIn(const Biome& biome) {
    FireWorld w;
    w.biome(biome);
    const TilePos hay = kAt.neighbor(1, 0, 0);
    const TilePos targets[] = {hay.above(), hay.neighbor(0, 0, -1), hay.neighbor(0, 0, 1)};
    int spreads = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        // Seed, fire, hay and targets are all put back each round, so no round depends on what the
        // one before burnt.
        w.random.setSeed(seed);
        w.raw(kAt, FullTile(kFire, 0));
        w.raw(hay, FullTile(170, 0));
        for (const TilePos& t : targets) {
            w.raw(t, kAir);
        }
        w.tick(kAt);
        for (const TilePos& t : targets) {
            spreads += w.region().getTile(t) == kFire ? 1 : 0;
        }
    }
    return spreads;
}

TEST(FireTileTest, AHumidBiomeHalvesTheSpread) {
    ScopedBiome dry(200, 0.8f);
    ScopedBiome wet(201, 0.8f);
    // Only the downfall differs between the two biomes: 0.4 lies below the humid limit of 0.85 and
    // 0.9 above it.
    dry->downfall = 0.4f;
    wet->downfall = 0.9f;
    // Chance 100 / 30 = 3 in a roll of 0..99: 4 in 100 dry, 2 in 100 humid.
    EXPECT_NEAR(_spreadsIn(*dry), 3 * 3000 * 0.04, 80);
    EXPECT_NEAR(_spreadsIn(*wet), 3 * 3000 * 0.02, 60);
}

// How often, over many seeds, one tick of fire on stone burns away wool
// (burn odds 60) beside it and above it.
std::pair<int, int> _burntAwayIn(const Biome& biome) {
    FireWorld w;
    w.biome(biome);
    const TilePos side = kAt.neighbor(1, 0, 0);
    const TilePos above = kAt.above();
    int sides = 0;
    int aboves = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        w.random.setSeed(seed);
        w.raw(kAt, FullTile(kFire, 0));
        w.raw(side, kWool);
        w.raw(above, kWool);
        w.tick(kAt);
        // Counts any change from wool, whatever the cell holds afterwards.
        sides += w.at(side) != kWool ? 1 : 0;
        aboves += w.at(above) != kWool ? 1 : 0;
    }
    return {sides, aboves};
}

// The humid rule also takes 50 from each neighbour's burn roll: wool burns
// away on a roll of 0..59 out of 300 beside and 250 above when dry, out of
// 250 and 200 when humid.
TEST(FireTileTest, AHumidBiomeTakesFiftyFromTheBurnAwayRolls) {
    ScopedBiome dry(200, 0.8f);
    ScopedBiome wet(201, 0.8f);
    dry->downfall = 0.4f;
    wet->downfall = 0.9f;
    const auto [drySides, dryAboves] = _burntAwayIn(*dry);
    const auto [wetSides, wetAboves] = _burntAwayIn(*wet);
    // In numbers: 600 beside and 720 above when dry, 720 and 900 when humid.
    EXPECT_NEAR(drySides, 3000 * 60 / 300, 60);
    EXPECT_NEAR(dryAboves, 3000 * 60 / 250, 60);
    EXPECT_NEAR(wetSides, 3000 * 60 / 250, 60);
    EXPECT_NEAR(wetAboves, 3000 * 60 / 200, 60);
}

TEST(FireTileTest, HumidityIsTheBiomesOwnAnswer) {
    // A roofed forest rains less than the humid limit yet is humid; a plain
    // biome of the same downfall is not.
    ChunkNeighborhood::registerAll();
    const Biome* roofed = Biome::getBiome(BiomeId::kRoofedForest);
    ASSERT_NE(roofed, nullptr);
    // These assertions hold the premise of the test: the downfall alone would call this biome dry,
    // yet isHumid says otherwise.
    ASSERT_LT(roofed->downfall, 0.85f);
    ASSERT_TRUE(roofed->isHumid());
    ScopedBiome same(200, roofed->temperature);
    same->downfall = roofed->downfall;
    // Both biomes have the same downfall, so the two different counts can only follow from
    // isHumid.
    EXPECT_NEAR(_spreadsIn(*roofed), 3 * 3000 * 0.02, 60);
    EXPECT_NEAR(_spreadsIn(*same), 3 * 3000 * 0.04, 80);
}

TEST(FireTileTest, BurningTntIsPrimed) {
    FireWorld w;
    w.raw(kAt.below(), kNetherrack);
    w.raw(kAt, FullTile(kFire, 0));
    w.raw(kAt.neighbor(1, 0, 0), FullTile(46, 0));
    EffectsListener effects;
    w.world.level.addListener(effects);
    // Stops as soon as the TNT is gone, so its sound is still the last one heard when it is
    // checked below.
    for (int i = 0; i < 500 && w.region().getTile(kAt.neighbor(1, 0, 0)) == 46; ++i) {
        w.tick(kAt);
    }
    EXPECT_NE(w.region().getTile(kAt.neighbor(1, 0, 0)), 46);
    const std::vector<Entity*> primed = w.ticks.entitiesOfType(PrimedTnt::kType);
    ASSERT_EQ(primed.size(), 1u);
    EXPECT_EQ(static_cast<PrimedTnt*>(primed[0])->fuse, PrimedTnt::kFuse);
    EXPECT_EQ(primed[0]->getPos(), kAt.neighbor(1, 0, 0).center());
    EXPECT_EQ(static_cast<PrimedTnt*>(primed[0])->owner, -1);
    EXPECT_EQ(effects.soundNames().back(), "random.fuse");
    // The listener is declared after the world and so dies before it; it has to be taken off the
    // level first.
    w.world.level.removeListener(effects);
}

TEST(FireTileTest, OddsTablesAndShape) {
    FireWorld w;
    const FireTile& fire = w.fire();
    struct Case {
        TileID id;
        int flame;
        int burn;
    };
    // Netherrack, 87, has no odds of its own although fire on it lasts: it carries the fire
    // without being fuel.
    const Case cases[] = {{5, 5, 20},    {17, 5, 5},  {18, 30, 60}, {46, 15, 100}, {31, 60, 100},
                          {170, 60, 20}, {173, 5, 5}, {1, 0, 0},    {49, 0, 0},    {87, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        EXPECT_EQ(fire.flameOdds[c.id], c.flame);
        EXPECT_EQ(fire.burnOdds[c.id], c.burn);
    }
    AABB buffer;
    EXPECT_TRUE(fire.getAABB(w.region(), 8, 64, 8, buffer, 0, false, 0).empty);
    EXPECT_FALSE(fire.mayPick(0, false));
    EXPECT_EQ(fire.getResourceCount(w.random, 0, 0), 0);
    EXPECT_EQ(fire.getFireOdds(w.region(), kAt.x, kAt.y, kAt.z), 0);
    w.raw(kAt.above(), FullTile(18, 0));
    w.raw(kAt.neighbor(1, 0, 0), kPlanks);
    // Leaves above give 30 and planks beside give 5; the answer is the larger one, not the sum of
    // 35.
    EXPECT_EQ(fire.getFireOdds(w.region(), kAt.x, kAt.y, kAt.z), 30) << "the highest neighbour";
    w.raw(kAt, kStone);
    EXPECT_EQ(fire.getFireOdds(w.region(), kAt.x, kAt.y, kAt.z), 0) << "only air catches";
}
