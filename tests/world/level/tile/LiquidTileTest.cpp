/*
 * Checks water and lava: depth reading, face hiding, flow direction, hardening, spreading, fire
 * and colour. LiquidWorld gives the tests a stone floor and two ways of writing: raw sets up a
 * scene without any reaction, while put lets placement and neighbour updates run. A test then
 * either calls one tile method or tick directly to watch a single step, or lets ScheduledTicks
 * settle the world and reads the final state. Sounds and particles are caught by an
 * EffectsListener, which is attached to the level for the length of the check.
 */
#include "world/level/tile/LiquidTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScheduledTicks.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/tile/LiquidTileDynamic.h"
#include "world/level/tile/LiquidTileStatic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr TileID kFlowingWater = 8;
constexpr TileID kStillWater = 9;
constexpr TileID kFlowingLava = 10;
constexpr TileID kStillLava = 11;
const FullTile kStone(1, 0);
const FullTile kAir = FullTile::AIR;

// A stone floor at y 63 over the whole neighbourhood (x and z -16 to 31);
// liquids go at y 64 around (8, 64, 8), where every tick can be scheduled.
class LiquidWorld {
public:
    explicit LiquidWorld(ChunkNeighborhood::Options options = {}) : world(options), ticks(world) {
        // The stone goes down to y 0, so a hole cut at y 63 is one cell deep with a solid bottom.
        world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
        // fill writes straight into the chunks, so the heightmaps are recomputed by hand
        // afterwards.
        world.recalcHeightmaps();
    }

    // Written with flags 3: placement and neighbours react.
    void put(const TilePos& pos, FullTile tile) { region().setTileAndData(pos, tile, kUpdateAll); }
    // Written straight into the chunk: nothing reacts.
    void raw(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return region().getTileAndData(pos); }
    TileSource& region() { return *world.region; }

    // The cast is unchecked: id must be a flowing liquid, 8 or 10. The still ids 9 and 11 go
    // through liquid().
    const LiquidTileDynamic& flowing(TileID id) const {
        return static_cast<const LiquidTileDynamic&>(*Tile::tiles[id]);
    }
    const LiquidTile& liquid(TileID id) const { return static_cast<const LiquidTile&>(*Tile::tiles[id]); }

    int itemEntities() const { return static_cast<int>(ticks.entitiesOfType(ItemEntity::kType).size()); }

    // Must stay declared before ticks, which is built from it; members are initialised in
    // declaration order.
    ChunkNeighborhood world;
    ScheduledTicks ticks;
    // A fixed seed, so every LiquidWorld starts with the same random sequence and a run can be
    // repeated.
    Random random{7};
};

const TilePos kAt(8, 64, 8);

} // namespace

TEST(LiquidTileTest, DepthReads) {
    LiquidWorld w;
    struct Case {
        FullTile tile;
        int depth;
        int rendered;
    };
    // Depth is the raw data for the same material and -1 for anything else. From 8 up the liquid
    // is falling and is drawn as full, so 8 and 13 both render as 0.
    const Case cases[] = {
        {{kStillWater, 0}, 0, 0},
        {{kFlowingWater, 3}, 3, 3},
        {{kFlowingWater, 8}, 8, 0},
        {{kFlowingWater, 13}, 13, 0},
        {{kStillLava, 0}, -1, -1},
        {kStone, -1, -1},
        {kAir, -1, -1},
    };
    // The flowing tile also reads still water, so the match goes by material rather than by tile
    // id.
    const LiquidTile& water = w.liquid(kFlowingWater);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tile.id) * 100 + c.tile.data);
        w.raw(kAt, c.tile);
        EXPECT_EQ(water.getDepth(w.region(), kAt), c.depth);
        EXPECT_EQ(water.getRenderedDepth(w.region(), kAt), c.rendered);
    }
}

TEST(LiquidTileTest, FacesAreHiddenAgainstTheSameLiquidAndIceAndShownUpwards) {
    LiquidWorld w;
    const LiquidTile& water = w.liquid(kStillWater);
    const AABB& shape = water.shape;
    const TilePos side = kAt.neighbor(1, 0, 0);
    w.raw(side, FullTile(79, 0)); // ice
    // The coordinates are those of the neighbouring cell, and face 5 looks from kAt towards +x.
    EXPECT_FALSE(water.shouldRenderFace(w.region(), side.x, side.y, side.z, 5, shape));
    w.raw(side, FullTile(kFlowingWater, 4));
    EXPECT_FALSE(water.shouldRenderFace(w.region(), side.x, side.y, side.z, 5, shape));
    w.raw(side, FullTile(kStillLava, 0));
    EXPECT_TRUE(water.shouldRenderFace(w.region(), side.x, side.y, side.z, 5, shape));
    const TilePos below = kAt.below(); // stone
    EXPECT_FALSE(water.shouldRenderFace(w.region(), below.x, below.y, below.z, 0, shape));
    // Stone hid the face below just now; the upward face is shown even against stone.
    w.raw(kAt.above(), kStone);
    EXPECT_TRUE(water.shouldRenderFace(w.region(), kAt.x, kAt.y + 1, kAt.z, 1, shape)) << "always upwards";
}

TEST(LiquidTileTest, TheFlowRunsDownhillAndOverEdges) {
    LiquidWorld w;
    const LiquidTile& water = w.liquid(kFlowingWater);
    // The stone block covers kAt as well; the next write carves the water out of it, leaving all
    // four sides walled.
    w.world.fill({6, 64, 6}, {10, 64, 10}, kStone);
    w.raw(kAt, FullTile(kFlowingWater, 2));
    EXPECT_EQ(water.getFlow(w.region(), kAt.x, kAt.y, kAt.z), Vec3()) << "walled in: level";
    // -1000 is the answer when there is no flow to take an angle from; further down, asking about
    // lava at a water cell gives it too.
    EXPECT_EQ(LiquidTile::getSlopeAngle(w.region(), kAt.x, kAt.y, kAt.z, *Material::water), -1000.0f);

    // A thinner neighbour at -z: the water runs that way.
    w.raw(kAt.neighbor(0, 0, -1), FullTile(kFlowingWater, 5));
    // The flow comes out with length 1: the depth difference 5 - 2 = 3 sets the direction, not the
    // size.
    EXPECT_EQ(water.getFlow(w.region(), kAt.x, kAt.y, kAt.z), Vec3(0.0f, 0.0f, -1.0f));
    w.raw(kAt.neighbor(0, 0, -1), kStone);

    // An edge at +x with the same liquid below it adds (other - mid + 8).
    w.raw(kAt.neighbor(1, 0, 0), kAir);
    w.raw(kAt.neighbor(1, -1, 0), FullTile(kStillWater, 0));
    EXPECT_EQ(water.getFlow(w.region(), kAt.x, kAt.y, kAt.z), Vec3(1.0f, 0.0f, 0.0f));
    // A flow straight along +x gives minus a quarter turn, -pi / 2.
    EXPECT_FLOAT_EQ(LiquidTile::getSlopeAngle(w.region(), kAt.x, kAt.y, kAt.z, *Material::water),
                    -1.5707964f);
    EXPECT_EQ(LiquidTile::getSlopeAngle(w.region(), kAt.x, kAt.y, kAt.z, *Material::lava), -1000.0f);

    // Falling water with an open side points mostly down.
    w.raw(kAt, FullTile(kFlowingWater, 8));
    const Vec3 falling = water.getFlow(w.region(), kAt.x, kAt.y, kAt.z);
    EXPECT_LT(falling.y, -0.95f);
    EXPECT_GT(falling.x, 0.0f);
}

TEST(LiquidTileTest, LavaTouchingWaterHardensByItsDepth) {
    struct Case {
        int lavaData;
        TileID becomes;
    };
    // A source (0) becomes obsidian and depths 1 to 4 become cobblestone; thinner lava (5 to 7)
    // and falling lava (8) stay as they are.
    const Case cases[] = {{0, 49}, {1, 4}, {4, 4}, {5, kFlowingLava}, {7, kFlowingLava}, {8, kFlowingLava}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lavaData);
        // A new world and listener for each case keep the sound and particle counts from adding
        // up.
        LiquidWorld w;
        EffectsListener effects;
        w.world.level.addListener(effects);
        const LiquidTile& lava = w.liquid(kFlowingLava);
        w.raw(kAt, FullTile(kFlowingLava, static_cast<uint8_t>(c.lavaData)));
        w.raw(kAt.neighbor(0, 0, 1), FullTile(kStillWater, 0));
        // solidify reports whether it replaced the lava, so its result has to agree with the tile
        // found afterwards.
        EXPECT_EQ(lava.solidify(w.region(), kAt, kAt.neighbor(0, 0, 1)), c.becomes != kFlowingLava);
        EXPECT_EQ(w.at(kAt).id, c.becomes);
        if (c.becomes != kFlowingLava) {
            EXPECT_EQ(w.at(kAt).data, 0);
            EXPECT_EQ(effects.soundNames(), std::vector<std::string>{"random.fizz"});
            EXPECT_EQ(effects.count(ParticleType::Smoke), 8);
        }
        // effects is destroyed before w, so it is detached first and the level is not left holding
        // a listener that is gone.
        w.world.level.removeListener(effects);
    }

    LiquidWorld w;
    const LiquidTile& lava = w.liquid(kStillLava);
    w.raw(kAt, FullTile(kStillLava, 0));
    // This water replaces a floor stone, so the lava's sole contact with water is from above.
    w.raw(kAt.below(), FullTile(kStillWater, 0));
    EXPECT_FALSE(lava.solidify(w.region(), kAt, kAt.below())) << "water below never hardens lava";
    EXPECT_FALSE(w.liquid(kStillWater).solidify(w.region(), kAt.below(), kAt)) << "only lava hardens";
    w.put(kAt.below(), FullTile(kStillWater, 0));
    EXPECT_EQ(w.at(kAt).id, kStillLava);
}

TEST(LiquidTileTest, WaterPlacedBesideLavaHardensItAndStillLavaDoesNotWakeAsFlowing) {
    LiquidWorld w;
    // raw places the lava without a reaction, so whatever happens next is caused by the water's
    // put.
    w.raw(kAt, FullTile(kStillLava, 0));
    w.put(kAt.neighbor(-1, 0, 0), FullTile(kStillWater, 0));
    EXPECT_EQ(w.at(kAt), FullTile(49, 0)) << "the lava's own neighbour change hardened it";

    // Depth 3 falls in the 1 to 4 range, hence cobblestone here against obsidian for the source
    // above.
    w.raw(kAt.neighbor(0, 0, 4), FullTile(kStillLava, 3));
    w.put(kAt.neighbor(0, 1, 4), FullTile(kFlowingWater, 1));
    EXPECT_EQ(w.at(kAt.neighbor(0, 0, 4)), FullTile(4, 0)) << "water above: cobblestone";

    // Lava placed next to water hardens in its own placement; never by the
    // water below it.
    w.raw(kAt.neighbor(4, 0, 0), FullTile(kStillWater, 0));
    w.put(kAt.neighbor(4, 0, 1), FullTile(kFlowingLava, 0));
    EXPECT_EQ(w.at(kAt.neighbor(4, 0, 1)), FullTile(49, 0));
    // The water sits in the floor at y 63, directly under the cell where the lava is then placed.
    w.raw(kAt.neighbor(-4, -1, 0), FullTile(kStillWater, 0));
    w.put(kAt.neighbor(-4, 0, 0), FullTile(kFlowingLava, 0));
    EXPECT_EQ(w.at(kAt.neighbor(-4, 0, 0)).id, kFlowingLava);
}

TEST(LiquidTileTest, AStillLiquidWakesAsFlowingWhenANeighbourChanges) {
    LiquidWorld w;
    w.raw(kAt, FullTile(kStillWater, 3));
    w.put(kAt.neighbor(1, 0, 0), kStone);
    // Waking swaps the id from still to flowing but keeps the depth of 3, and a tick is scheduled
    // so that the flow is worked out again.
    EXPECT_EQ(w.at(kAt), FullTile(kFlowingWater, 3));
    EXPECT_FALSE(w.ticks.dueAt(kAt).empty());
    EXPECT_EQ(w.ticks.dueAt(kAt).front(), 5u) << "water's delay";
}

TEST(LiquidTileTest, ANewSourceFormsBetweenTwoSourcesOnSolidGroundOnly) {
    for (const bool solidFloor : {true, false}) {
        SCOPED_TRACE(solidFloor);
        LiquidWorld w;
        // The two walls turn the row into a corridor, so the middle cell has just the two sources
        // as side neighbours.
        w.world.fill({6, 64, 7}, {10, 64, 7}, kStone);
        w.world.fill({6, 64, 9}, {10, 64, 9}, kStone);
        w.raw(kAt.neighbor(-1, 0, 0), FullTile(kStillWater, 0));
        w.raw(kAt.neighbor(1, 0, 0), FullTile(kStillWater, 0));
        w.raw(kAt, FullTile(kFlowingWater, 1));
        if (!solidFloor) {
            // With the floor open below, the same two sources must not turn the middle cell into a
            // third.
            w.raw(kAt.below(), kAir);
        }
        w.flowing(kFlowingWater).tick(w.region(), kAt.x, kAt.y, kAt.z, w.random);
        const FullTile after = w.at(kAt);
        EXPECT_EQ(after.data == 0, solidFloor) << int(after.id) << ":" << int(after.data);
        if (!solidFloor) {
            // 9 is the falling bit 8 plus the depth 1 of the cell it pours from.
            EXPECT_EQ(w.at(kAt.below()), FullTile(kFlowingWater, 9)) << "it pours down instead";
        }
    }
}

TEST(LiquidTileTest, LavaSpreadsTwoFourSixInTheOverworldAndToSevenInTheNether) {
    for (const bool nether : {false, true}) {
        SCOPED_TRACE(nether);
        LiquidWorld w;
        // Set before the lava is placed, since this flag decides the step: 2 per cell gives 2, 4,
        // 6 and the next would be 8, past the limit of 7; 1 per cell reaches 7.
        w.world.dimension.evaporatesWater = nether;
        w.put(kAt, FullTile(kFlowingLava, 0));
        // An assertion that stops the test, because the depths mean nothing while ticks are still
        // pending.
        ASSERT_TRUE(w.ticks.settle(20000));
        std::vector<int> depths;
        for (int dx = 1; dx <= 8; ++dx) {
            const FullTile t = w.at(kAt.neighbor(dx, 0, 0));
            // Still and flowing lava both count, and -1 marks a cell that the lava did not reach.
            depths.push_back(t.id == kStillLava || t.id == kFlowingLava ? t.data : -1);
        }
        const std::vector<int> expected = nether ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, -1}
                                                 : std::vector<int>{2, 4, 6, -1, -1, -1, -1, -1};
        EXPECT_EQ(depths, expected);
        EXPECT_EQ(w.at(kAt), FullTile(kStillLava, 0));
    }
}

TEST(LiquidTileTest, WaterFloodsAFloorToSevenAndSettlesStill) {
    LiquidWorld w;
    w.put(kAt, FullTile(kFlowingWater, 0));
    ASSERT_TRUE(w.ticks.settle(2000));
    // Runs one cell past the reach of the flow: depth 7 at dx 7, and dx 8 must still be air.
    for (int dx = 0; dx <= 8; ++dx) {
        SCOPED_TRACE(dx);
        const FullTile t = w.at(kAt.neighbor(dx, 0, 0));
        EXPECT_EQ(t, dx <= 7 ? FullTile(kStillWater, static_cast<uint8_t>(dx)) : kAir);
    }
    // 3 + 4 = 7 steps along the axes, so the diagonal cell holds the last depth.
    EXPECT_EQ(w.at(kAt.neighbor(3, 0, 4)), FullTile(kStillWater, 7)) << "manhattan distance";
}

TEST(LiquidTileTest, ThinningLavaWaitsFourTimesLongerThreeTimesInFour) {
    LiquidWorld w;
    const TilePos side = kAt.neighbor(-1, 0, 0);
    int slowed = 0;
    int deepeningSlowed = 0;
    constexpr int kRuns = 400;
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        for (const bool thinning : {true, false}) {
            LevelChunk& chunk = w.world.chunk(0, 0);
            // A new queue drops the ticks left by the run before; otherwise dueAt could return
            // more than the one entry asserted below.
            chunk.tickQueue = TileTickingQueue();
            // Clears the lava that the last run spread, so that the single neighbour placed next
            // sets the new depth: 2 + 2 = 4.
            w.world.fill({4, 64, 4}, {12, 64, 12}, kAir);
            w.raw(side, FullTile(kFlowingLava, 2));
            // Thinning: 2 becomes 4; deepening: 6 becomes 4.
            w.raw(kAt, FullTile(kFlowingLava, thinning ? 2 : 6));
            Random random(seed);
            w.flowing(kFlowingLava).tick(w.region(), kAt.x, kAt.y, kAt.z, random);
            ASSERT_EQ(w.at(kAt), FullTile(kFlowingLava, 4));
            const std::vector<uint64_t> due = w.ticks.dueAt(kAt);
            ASSERT_EQ(due.size(), 1u);
            // Lava's normal delay is 30, and the slowed one is 4 * 30 = 120.
            ASSERT_TRUE(due[0] == 30u || due[0] == 120u) << due[0];
            (thinning ? slowed : deepeningSlowed) += due[0] == 120u ? 1 : 0;
        }
    }
    EXPECT_EQ(deepeningSlowed, 0);
    // Three quarters of 400 is 300. The margin of 40 is more than four standard deviations (about
    // 8.7 each), and the seeds are fixed, so the count does not vary between runs.
    EXPECT_GT(slowed, kRuns * 3 / 4 - 40);
    EXPECT_LT(slowed, kRuns * 3 / 4 + 40);
}

TEST(LiquidTileTest, LavaFlowingDownOntoWaterMakesStone) {
    LiquidWorld w;
    EffectsListener effects;
    w.world.level.addListener(effects);
    // The water replaces the floor stone under the lava. Flowing down onto it turns the water cell
    // into plain stone, unlike the obsidian or cobblestone that lava becomes when water touches
    // it.
    w.raw(kAt.below(), FullTile(kStillWater, 0));
    w.raw(kAt, FullTile(kFlowingLava, 0));
    w.flowing(kFlowingLava).tick(w.region(), kAt.x, kAt.y, kAt.z, w.random);
    EXPECT_EQ(w.at(kAt.below()), kStone);
    EXPECT_EQ(effects.soundNames(), std::vector<std::string>{"random.fizz"});
    w.world.level.removeListener(effects);
}

TEST(LiquidTileTest, OnlyTheNearerWayDownGetsTheFlow) {
    struct Case {
        int holeWest; // distance of the hole towards -x
        int holeEast;
        bool west;
        bool east;
    };
    // With holes at 3 west and 2 east, only east gets the flow; at 2 and 2 the tie sends it both
    // ways.
    const Case cases[] = {{3, 2, false, true}, {2, 3, true, false}, {2, 2, true, true}, {1, 4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holeWest * 10 + c.holeEast);
        LiquidWorld w;
        // A corridor along x, walled at z 7 and 9.
        w.world.fill({0, 64, 7}, {16, 64, 7}, kStone);
        w.world.fill({0, 64, 9}, {16, 64, 9}, kStone);
        // Holes are cut in the floor at y 63, at the given distance from the source on either
        // side.
        w.raw(kAt.neighbor(-c.holeWest, -1, 0), kAir);
        w.raw(kAt.neighbor(c.holeEast, -1, 0), kAir);
        w.raw(kAt, FullTile(kFlowingWater, 0));
        const std::array<bool, 4> spread =
            w.flowing(kFlowingWater).getSpread(w.region(), kAt.x, kAt.y, kAt.z);
        EXPECT_EQ(spread[LiquidTileDynamic::kWest], c.west);
        EXPECT_EQ(spread[LiquidTileDynamic::kEast], c.east);
        EXPECT_FALSE(spread[LiquidTileDynamic::kNorth]);
        EXPECT_FALSE(spread[LiquidTileDynamic::kSouth]);

        // getSpread just answers which ways are open to the flow; the tick shows that the liquid
        // really follows that answer.
        w.flowing(kFlowingWater).tick(w.region(), kAt.x, kAt.y, kAt.z, w.random);
        EXPECT_EQ(w.at(kAt.neighbor(-1, 0, 0)).id == kFlowingWater, c.west);
        EXPECT_EQ(w.at(kAt.neighbor(1, 0, 0)).id == kFlowingWater, c.east);
    }

    LiquidWorld w;
    w.raw(kAt, FullTile(kFlowingWater, 0));
    const std::array<bool, 4> open = w.flowing(kFlowingWater).getSpread(w.region(), kAt.x, kAt.y, kAt.z);
    EXPECT_EQ(open, (std::array<bool, 4>{true, true, true, true})) << "no way down within 4: every way";
    // Asked one step to the east, the search meets flat floor and returns the kNoWayDown marker
    // instead of a distance.
    EXPECT_EQ(w.flowing(kFlowingWater)
                  .getSlopeDistance(w.region(), kAt.x + 1, kAt.y, kAt.z, 1, LiquidTileDynamic::kEast),
              LiquidTileDynamic::kNoWayDown);
}

TEST(LiquidTileTest, WhatStopsWaterAndWhatItWashesAway) {
    LiquidWorld w;
    const LiquidTileDynamic& water = w.flowing(kFlowingWater);
    struct Case {
        FullTile tile;
        bool blocks;
    };
    // Door (64), sign (63), ladder (65) and reeds (83) hold water back although they do not fill
    // their cell. Tall grass (31), a snow layer (78) and a rail (66) give way.
    const Case cases[] = {
        {kAir, false},
        {kStone, true},
        {FullTile(64, 0), true},
        {FullTile(63, 0), true},
        {FullTile(65, 0), true},
        {FullTile(83, 0), true},
        {FullTile(31, 1), false},
        {FullTile(78, 0), false},
        {FullTile(66, 0), false}, // a rail lies flat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tile.id));
        w.raw(kAt, c.tile);
        EXPECT_EQ(water.isWaterBlocking(w.region(), kAt), c.blocks);
    }
    w.raw(kAt, FullTile(kStillLava, 0));
    EXPECT_FALSE(water.canSpreadTo(w.region(), kAt)) << "water never flows into lava";
    // Below the bottom of the world, so there is no cell to flow into.
    EXPECT_FALSE(water.canSpreadTo(w.region(), TilePos(8, -1, 8)));
    EXPECT_FALSE(water.canSpreadTo(w.region(), TilePos(200, 64, 8))) << "no chunk there";

    // A flower washed away drops; a snow layer does not.
    w.raw(kAt, FullTile(37, 0));
    // The depth passed in becomes the data of the new flowing tile.
    water.trySpreadTo(w.region(), kAt, 3);
    EXPECT_EQ(w.at(kAt), FullTile(kFlowingWater, 3));
    EXPECT_EQ(w.itemEntities(), 1);
    w.raw(kAt.neighbor(2, 0, 0), FullTile(78, 0));
    water.trySpreadTo(w.region(), kAt.neighbor(2, 0, 0), 3);
    EXPECT_EQ(w.at(kAt.neighbor(2, 0, 0)), FullTile(kFlowingWater, 3));
    // The count covers the whole world, so staying at 1 means the snow layer added nothing to the
    // flower's drop.
    EXPECT_EQ(w.itemEntities(), 1);
}

TEST(LiquidTileTest, WhileTheQueueDrainsAtOnceNothingDropsAndLavaIsSilent) {
    LiquidWorld w;
    EffectsListener effects;
    w.world.level.addListener(effects);
    // A water source beside tall grass and a lava source beside more, all in
    // chunk (0, 0), their first ticks run as chunk loading drains them.
    w.raw(kAt, FullTile(kFlowingWater, 0));
    w.raw(kAt.neighbor(1, 0, 0), FullTile(31, 1));
    // Five cells along z keeps the lava at z 13, inside the same chunk and therefore served by the
    // same queue.
    const TilePos lava = kAt.neighbor(0, 0, 5);
    w.raw(lava, FullTile(kFlowingLava, 0));
    w.raw(lava.neighbor(1, 0, 0), FullTile(31, 1));
    TileTickingQueue& queue = w.world.chunk(0, 0).tickQueue;
    // Delay 0 makes both ticks due at time 0, the time the queue is run with below.
    queue.add(w.region(), kAt, kFlowingWater, 0);
    queue.add(w.region(), lava, kFlowingLava, 0);
    queue.tickPendingTicks(w.region(), 0, 100, true);
    // The grass was really replaced by both liquids, so the missing drops and sounds are not due
    // to a flow that never happened.
    EXPECT_EQ(w.at(kAt.neighbor(1, 0, 0)).id, kFlowingWater);
    EXPECT_EQ(w.at(lava.neighbor(1, 0, 0)).id, kFlowingLava);
    EXPECT_EQ(w.itemEntities(), 0);
    EXPECT_TRUE(effects.sounds.empty());
    w.world.level.removeListener(effects);
}

TEST(LiquidTileTest, AFallingColumnSpreadsAsDepthOneWhereItLands) {
    LiquidWorld w;
    w.raw(kAt.above(), FullTile(kStillWater, 0));
    // Data 8 marks falling water, and the source above keeps feeding it, so the tick has no reason
    // to thin it.
    w.raw(kAt, FullTile(kFlowingWater, 8));
    w.flowing(kFlowingWater).tick(w.region(), kAt.x, kAt.y, kAt.z, w.random);
    // Fed from above it stays (woken again as flowing by its spread).
    EXPECT_EQ(w.at(kAt), FullTile(kFlowingWater, 8));
    // A falling cell counts as full when it spreads, so the sides get 1 rather than 8 + 1.
    for (const TilePos& side :
         {kAt.neighbor(-1, 0, 0), kAt.neighbor(1, 0, 0), kAt.neighbor(0, 0, -1), kAt.neighbor(0, 0, 1)}) {
        EXPECT_EQ(w.at(side), FullTile(kFlowingWater, 1));
    }
}

TEST(LiquidTileTest, OnlyStillLavaTakesRandomTicksAndItSetsFireNearby) {
    LiquidWorld w;
    EXPECT_EQ(Tile::shouldTick[kFlowingWater], 1);
    // Still water is the one liquid of the four with this flag at 0.
    EXPECT_EQ(Tile::shouldTick[kStillWater], 0);
    EXPECT_EQ(Tile::shouldTick[kFlowingLava], 1);
    EXPECT_EQ(Tile::shouldTick[kStillLava], 1);

    // Planks two tiles away diagonally: lava reaches the air beside them.
    const TilePos planks = kAt.neighbor(1, 1, 1);
    w.raw(kAt, FullTile(kStillLava, 0));
    w.raw(planks, FullTile(5, 0));
    const LiquidTile& lava = w.liquid(kStillLava);
    // Fire depends on random draws, so lava is ticked up to 300 times, stopping once the cell at
    // +x of the planks burns.
    for (int i = 0; i < 300 && w.region().getTile(planks.neighbor(1, 0, 0)) != 51; ++i) {
        lava.tick(w.region(), kAt.x, kAt.y, kAt.z, w.random);
    }
    int fires = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        // Scans a 7 by 7 by 7 cube around the lava, so that a stray fire away from the planks
        // would be found too.
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dz = -3; dz <= 3; ++dz) {
                const TilePos p = kAt.neighbor(dx, dy, dz);
                if (w.region().getTile(p) != 51) {
                    continue;
                }
                ++fires;
                const int distance =
                    std::abs(p.x - planks.x) + std::abs(p.y - planks.y) + std::abs(p.z - planks.z);
                // A distance of 1 along the axes means that the fire shares a face with the
                // planks.
                EXPECT_EQ(distance, 1) << "fire only beside the planks";
            }
        }
    }
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(w.region().getTile(planks.neighbor(1, 0, 0)), 51) << "the first air beside them, +x first";

    w.liquid(kStillWater).tick(w.region(), kAt.x, kAt.y + 5, kAt.z, w.random); // does nothing
}

TEST(LiquidTileTest, PickingTexturesAndColours) {
    LiquidWorld w;
    const LiquidTile& water = w.liquid(kStillWater);
    const LiquidTile& lava = w.liquid(kStillLava);
    // Picking needs both a source (data 0) and the flag set to true.
    EXPECT_TRUE(water.mayPick(0, true));
    EXPECT_FALSE(water.mayPick(0, false));
    EXPECT_FALSE(water.mayPick(1, true)) << "flowing liquid cannot be aimed at";
    // Comparing addresses shows that the getter hands out the tile's own member: still for faces 0
    // and 1, flowing for side 3.
    EXPECT_EQ(&water.getTexture(1), &water.stillTexture);
    EXPECT_EQ(&water.getTexture(0), &water.stillTexture);
    EXPECT_EQ(&water.getTexture(3), &water.flowingTexture);
    EXPECT_EQ(water.getTickDelay(), 5);
    EXPECT_EQ(lava.getTickDelay(), 30);
    // -1 has every bit set, which as ARGB is opaque white.
    EXPECT_EQ(lava.getColor(w.region(), 8, 64, 8), -1);
    AABB buffer;
    // No water was placed in this world; the boxes follow from the coordinates and the flag, false
    // for collision and true for selection.
    EXPECT_TRUE(water.getAABB(w.region(), 8, 64, 8, buffer, 0, false, 0).empty) << "no collision";
    EXPECT_EQ(water.getAABB(w.region(), 8, 64, 8, buffer, 0, true, 0), AABB(8, 64, 8, 9, 65, 9));
}

namespace {

// The four channels of a packed ARGB colour.
std::array<int, 4> _argb(int color) {
    // Alpha from 128 up makes the packed int negative (swamp water has 204), so it is shifted as
    // unsigned to keep the top channel from 0 to 255.
    const auto c = static_cast<uint32_t>(color);
    return {int(c >> 24), int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
}

} // namespace

TEST(LiquidTileTest, WaterTakesTheMeanColourOfTheNineBiomesAround) {
    LiquidWorld w;
    const Biome& plains = *Biome::getBiome(BiomeId::kPlains);
    const Biome& swamp = *Biome::getBiome(BiomeId::kSwampland);
    auto paint = [&](const Biome& biome, int x0, int x1, int z0, int z1) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                // The shift picks the chunk and the mask the column inside it, also for negatives:
                // x -16 gives chunk -1, column 0.
                w.world.chunk(x >> 4, z >> 4).setBiome(biome, x & 15, z & 15);
            }
        }
    };
    const LiquidTile& water = w.liquid(kStillWater);
    auto expectColour = [&](const TilePos& at, std::array<int, 4> argb) {
        const std::array<int, 4> got = _argb(water.getColor(w.region(), at.x, at.y, at.z));
        for (size_t i = 0; i < 4; ++i) {
            // A tolerance of 1 leaves room for rounding a channel either way.
            EXPECT_NEAR(got[i], argb[i], 1) << "channel " << i << " (ARGB)";
        }
    };
    // Plains water is (152, 232, 255) with alpha 0; swamp water (200, 175, 75)
    // with alpha 0.8.
    paint(plains, -16, 31, -16, 31);
    expectColour(kAt, {0, 152, 232, 255});
    // Column (9, 9) touches (8, 8) only at a corner, so this also shows that diagonal columns
    // belong to the nine.
    paint(swamp, 9, 9, 9, 9);
    {
        SCOPED_TRACE("one swamp column of nine");
        // Alpha is 0.8 * 255 = 204, and 204 / 9 = 22.7. Red is (8 * 152 + 200) / 9 = 157.3, green
        // (8 * 232 + 175) / 9 = 225.7 and blue (8 * 255 + 75) / 9 = 235.
        expectColour(kAt, {22, 157, 225, 235});
    }
    paint(swamp, -16, 31, -16, 31);
    {
        SCOPED_TRACE("swamp all round");
        expectColour(kAt, {204, 200, 175, 75});
    }
    {
        // At the neighbourhood's edge three columns have no chunk: the
        // default biome stands for them.
        SCOPED_TRACE("beside missing chunks");
        // The columns at x -17 are missing. Six swamp columns give alpha 6 * 204 / 9 = 136 and red
        // (6 * 200 + 3 * 152) / 9 = 184, so the default biome counts with the same water colour as
        // plains.
        expectColour(TilePos(-16, 64, 8), {136, 184, 194, 135});
    }
}
