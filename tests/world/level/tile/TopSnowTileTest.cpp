/*
 * Exercises snow layers: covering and returning a plant, stacking, melting, falling, drops, shapes
 * and path finding. The low three bits of the tile data hold the layer count minus one, and bit 3
 * says that a plant lies beneath. The plant's id and data are kept in the chunk's extra data for
 * that position, so the tile and the extra data have to change together. coverPoppy sets up that
 * covered state for the first tests, while the others lay plain snow directly.
 */
#include "world/level/tile/TopSnowTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

namespace {

const TilePos kAt(0, 64, 0);
const FullTile kGrass(2, 0);
const FullTile kPoppy(38, 3);

// Shifting by 4 turns a tile coordinate into its chunk coordinate, as chunks are 16 tiles wide.
uint16_t extraAt(PlantWorld& w, const TilePos& pos) {
    return w.world.chunk(pos.x >> 4, pos.z >> 4).getExtraData(ChunkTilePos(pos));
}

// A snow layer of `layers` laid on the poppy at kAt, as a placed layer is.
void coverPoppy(PlantWorld& w, int layers) {
    w.set(kAt.below(), kGrass);
    w.set(kAt, kPoppy);
    // buildData has to run while the poppy still stands, since the result depends on the tile
    // being covered. One layer gives 0 plus bit 3, so 8; two layers give 9.
    FullTile snow(78, TopSnowTile::buildData(w.region, kAt, layers, true));
    w.region.setTileAndData(kAt, snow, 3);
}

} // namespace

TEST(TopSnowTileTest, CoversAPlantAndGivesItBackWhenItMeltsOrBreaks) {
    PlantWorld w;
    coverPoppy(w, 1);
    EXPECT_EQ(w.at(kAt), FullTile(78, 8));
    // The plant is packed with its data in the high byte and its id in the low byte: 3 * 256 + 38
    // = 806.
    EXPECT_EQ(extraAt(w, kAt), 3 << 8 | 38);
    EXPECT_EQ(TopSnowTile::getRecoverableTile(w.region, kAt, 8), kPoppy);
    // The extra data is still there, but without bit 3 it is ignored.
    EXPECT_EQ(TopSnowTile::getRecoverableTile(w.region, kAt, 0), FullTile::AIR) << "without bit 3";

    w.setBlockLight(kAt, 12);
    w.tick(kAt);
    EXPECT_EQ(w.at(kAt), kPoppy) << "the last layer melted";
    EXPECT_EQ(extraAt(w, kAt), 0);

    coverPoppy(w, 3);
    // When a player breaks the snow, the plant comes back as the return value. The cell itself
    // ends up empty, and the poppy isn't among the drops.
    EXPECT_EQ(Tile::topSnow->playerWillDestroy(w.player, 0, 64, 0, w.at(kAt).data), kPoppy);
    Tile::topSnow->playerDestroy(w.player, 0, 64, 0, w.at(kAt).data);
    EXPECT_EQ(w.at(kAt), FullTile::AIR);
    // Keys are id and data, values are counts. The extra parentheses stop the macro from splitting
    // its arguments at the commas inside the braces.
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{332, 0}, 1}})) << "one snowball";
}

TEST(TopSnowTileTest, StartingToFallDropsTheCoveredPlant) {
    PlantWorld w;
    coverPoppy(w, 2);
    const auto& snow = static_cast<const TopSnowTile&>(*Tile::topSnow);
    snow.startFalling(w.region, kAt, snow, false);
    // Data 9 becomes 1: the two layers stay, and the plant leaves as an item because falling snow
    // can't carry it.
    EXPECT_EQ(w.at(kAt), FullTile(78, 1)) << "bit 3 cleared";
    EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{38, 3}, 1}}));
    EXPECT_TRUE(snow.isFree(w.region, {0, 80, 0}));
    EXPECT_TRUE(snow.isFree(w.region, {0, 63, 5}));
    w.set({0, 90, 0}, FullTile(18, 0));
    EXPECT_TRUE(snow.isFree(w.region, {0, 90, 0})) << "leaves";
    EXPECT_FALSE(snow.isFree(w.region, kAt.below()));
}

TEST(TopSnowTileTest, EightLayersThenANewLayerAbove) {
    PlantWorld w;
    const Tile& snow = *Tile::topSnow;
    w.set(kAt.below(), FullTile(1, 0));
    EXPECT_TRUE(snow.tryToPlace(w.region, kAt, 2));
    EXPECT_EQ(w.at(kAt), FullTile(78, 2)) << "three layers";
    // The argument is layer data, so 5 means six layers. Three are there already, making nine:
    // eight fill this tile and one starts the next.
    EXPECT_TRUE(snow.tryToPlace(w.region, kAt, 5));
    EXPECT_EQ(w.at(kAt), FullTile(78, 7));
    EXPECT_EQ(w.at(kAt.above()), FullTile(78, 0)) << "the ninth layer went above";
    // A full stack stays at 7 when one more layer is asked for; the count never runs over into bit
    // 3.
    EXPECT_EQ(TopSnowTile::buildData(w.region, kAt, 1, true), 7);
    EXPECT_TRUE(snow.mayPlace(w.region, 0, 65, 0)) << "on a full layer";
    EXPECT_FALSE(snow.mayPlace(w.region, 0, 66, 0)) << "not on a thinner one";
    EXPECT_FALSE(snow.mayPlace(w.region, 0, 65, 1)) << "nothing below";
    w.set({0, 63, 1}, FullTile(18, 0));
    EXPECT_TRUE(snow.mayPlace(w.region, 0, 64, 1)) << "on leaves";
    w.set({0, 63, 1}, FullTile(79, 0));
    EXPECT_TRUE(snow.mayPlace(w.region, 0, 64, 1)) << "on ice";
    w.set({0, 63, 1}, FullTile(20, 0));
    EXPECT_FALSE(snow.mayPlace(w.region, 0, 64, 1)) << "not on glass";
    w.set({0, 63, 1}, FullTile(50, 5));
    EXPECT_FALSE(snow.mayPlace(w.region, 0, 64, 1)) << "not on a torch";

    w.set(kAt.above(), FullTile(1, 0));
    // Returns true although neither tile changes, so the result doesn't show that a layer was
    // added.
    EXPECT_TRUE(snow.tryToPlace(w.region, kAt, 1));
    EXPECT_EQ(w.at(kAt), FullTile(78, 7));
    EXPECT_EQ(w.at(kAt.above()), FullTile(1, 0)) << "a layer going up never replaces the tile there";
}

TEST(TopSnowTileTest, CollisionAndDropsByLayerCount) {
    PlantWorld w;
    TestEntity walker(w.region);
    Random random(1);
    // Half the layers, rounded down, but at least one: 3 layers give 1, 7 give 3.
    const int snowballs[8] = {1, 1, 1, 2, 2, 3, 3, 4};
    for (int layers = 1; layers <= 8; ++layers) {
        SCOPED_TRACE(layers);
        w.set(kAt, FullTile(78, static_cast<uint8_t>(layers - 1)));
        AABB box;
        EXPECT_TRUE(Tile::topSnow->getCollisionShape(box, walker, 0, 64, 0));
        // Collision has just two heights, nothing below four layers and half a tile from there on,
        // while getAABB grows by an eighth per layer. Five layers collide at 0.5 but reach 0.625
        // there.
        EXPECT_FLOAT_EQ(box.max.y - box.min.y, layers < 4 ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(Tile::topSnow->getAABB(w.region, 0, 64, 0, box, 0, true, 0).max.y,
                        64 + layers * 0.125f);
        EXPECT_EQ(Tile::topSnow->getResourceCount(random, layers - 1, 0), snowballs[layers - 1]);
    }
}

TEST(TopSnowTileTest, BlockLightMeltsLayersAndSnowAboveKeepsIt) {
    PlantWorld w;
    struct Case {
        int light;
        FullTile after;
    };
    // Each level of block light above 11 melts one layer in a single tick: at 15 four go, taking
    // data 6 to 2.
    const Case cases[] = {{11, FullTile(78, 6)}, {12, FullTile(78, 5)}, {15, FullTile(78, 2)}};
    // The one-in-sixteen weather melt may take a layer as well at light 11,
    // and is outdone by the light above it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        w.set(kAt.below(), FullTile(1, 0));
        w.set(kAt, FullTile(78, 6));
        w.setBlockLight(kAt, c.light);
        Tile::topSnow->tick(w.region, 0, 64, 0, w.level.random);
        if (c.light == 11) {
            EXPECT_GE(w.at(kAt).data, 5);
        } else {
            EXPECT_EQ(w.at(kAt), c.after);
        }
    }
    // A snow block or even a single layer on top stops the melting, at the brightest light too.
    for (const FullTile above : {FullTile(80, 0), FullTile(78, 0)}) {
        w.set(kAt, FullTile(78, 6));
        w.set(kAt.above(), above);
        w.setBlockLight(kAt, 15);
        w.tick(kAt);
        EXPECT_EQ(w.at(kAt), FullTile(78, 6)) << int(above.id);
    }
}

TEST(TopSnowTileTest, WarmWeatherMeltsALayerOneTimeInSixteen) {
    PlantWorld w;
    w.set(kAt.below(), FullTile(1, 0));
    int melted = 0;
    for (int i = 0; i < 800; ++i) {
        // Laid afresh on each pass, so every tick is an independent one-in-sixteen chance. About
        // 50 melts are expected from 800, and the bounds leave wide room around that.
        w.set(kAt, FullTile(78, 7));
        w.tick(kAt);
        melted += w.at(kAt) == FullTile(78, 6) ? 1 : 0;
    }
    EXPECT_GT(melted, 25);
    EXPECT_LT(melted, 80);
}

TEST(TopSnowTileTest, AChangeBelowChecksForAFallOneTickLater) {
    PlantWorld w;
    w.set(kAt, FullTile(78, 0));
    TileTickingQueue& queue = *w.region.getTickQueue(kAt);
    Tile::topSnow->neighborChanged(w.region, 0, 64, 0, 1, 64, 0);
    EXPECT_TRUE(queue.isEmpty()) << "a change beside it does nothing";
    // The last three arguments name the tile that changed. Only the one directly below queues a
    // check.
    Tile::topSnow->neighborChanged(w.region, 0, 64, 0, 0, 63, 0);
    ASSERT_EQ(queue.getRecords().size(), 1u);
    EXPECT_EQ(queue.getRecords()[0].dueTick, queue.currentTick + 1);
}

TEST(TopSnowTileTest, PathsClimbOnlyLowSnow) {
    PlantWorld w;
    TestEntity walker(w.region);
    w.set({0, 63, 0}, FullTile(1, 0));
    struct Case {
        int data;
        int y;
        TilePos from;
        bool pathable;
    };
    // The stone at {0, 63, 0} has its top at 64. From there six layers at y 64 reach 64.75 and can
    // be climbed, but eight reach 65 and can't. From {5, 63, 5} there is no tile to step from, so
    // the same six layers are refused.
    const Case cases[] = {
        {7, 64, {0, 63, 0}, false}, // a full layer
        {2, 64, {0, 63, 0}, true},  // low snow one up
        {3, 63, {0, 63, 0}, true},  // level with the walker
        {3, 65, {0, 63, 0}, false}, // two up
        {5, 64, {0, 63, 0}, true},  // six layers over a full block's top
        {5, 64, {5, 63, 5}, false}, // nothing to step up from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.data << " at " << c.y);
        w.set({0, c.y, 1}, FullTile(78, static_cast<uint8_t>(c.data)));
        EXPECT_EQ(Tile::topSnow->isPathfindable(walker, c.from, 0, c.y, 1), c.pathable);
    }
}
