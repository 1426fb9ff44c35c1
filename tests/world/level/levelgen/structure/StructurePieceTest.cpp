/*
 * Checks the helpers that pieces use to build: turning local coordinates and tile data by
 * orientation, and placing tiles clipped to a chunk box. Most tests create a small world, take a
 * snapshot, call one helper and count the changed tiles, so the snapshot has to come after the
 * setup and before the call. Where randomness matters, a second generator with the same seed shows
 * how many draws were made. The last tests cover the weighted table from which the next piece type
 * is chosen.
 */
#include "world/level/levelgen/structure/StructurePiece.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/levelgen/structure/BlockSelector.h"
#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/levelgen/structure/WeightedPieceType.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr FullTile kStone{1, 0};
constexpr FullTile kAirTile{0, 0};

// Builds nothing by itself; the tests call the inherited helpers on it directly, with a box and
// orientation of their choice.
class TestPiece : public StructurePiece {
public:
    TestPiece(const BoundingBox& box, int32_t orientation, int32_t depth = 0) : StructurePiece(depth) {
        boundingBox = box;
        this->orientation = orientation;
    }
    bool postProcess(TileSource&, Random&, const BoundingBox&) override { return true; }
    void addAdditionalSaveData(CompoundTag&) const override {}
    void readAdditionalSaveData(const CompoundTag&) override {}
};

// The sides are 5, 6 and 9 long, so a mix-up of axes or of near and far edges shows in the
// results.
const BoundingBox kBox{10, 20, 30, 14, 25, 38};

TEST(StructurePieceTest, LocalCoordinatesFollowTheOrientation) {
    struct Case {
        int32_t orientation;
        TilePos origin;
        TilePos alongZ; // local (0, 0, 1)
        TilePos alongX; // local (1, 0, 0)
    };
    // Local z runs towards +z, -x, -z and +x for orientations 0 to 3. Where it runs backwards it
    // starts at the far edge: orientation 1 begins at x 14 and its next step is 13. With 255 local
    // and world coordinates are the same.
    const Case cases[] = {
        {0, {10, 20, 30}, {10, 20, 31}, {11, 20, 30}}, {1, {14, 20, 30}, {13, 20, 30}, {14, 20, 31}},
        {2, {10, 20, 38}, {10, 20, 37}, {11, 20, 38}}, {3, {10, 20, 30}, {11, 20, 30}, {10, 20, 31}},
        {255, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const TestPiece piece(kBox, c.orientation);
        EXPECT_EQ(piece.getWorldPos(0, 0, 0), c.origin);
        EXPECT_EQ(piece.getWorldPos(0, 0, 1), c.alongZ);
        EXPECT_EQ(piece.getWorldPos(1, 0, 0), c.alongX);
        EXPECT_EQ(piece.getWorldY(3), c.orientation == 255 ? 3 : 23);
    }
}

TEST(StructurePieceTest, BoxesForOrientationRunAwayFromTheFoot) {
    // Foot (100, 64, 200), offX -1, offY -2, 5 wide, 4 high, 7 deep.
    const BoundingBox south{99, 62, 200, 103, 65, 206};
    // Here the depth of 7 runs towards -x and includes the foot: 100 - 7 + 1 = 94. The width of 5
    // moves to z, from 200 - 1 = 199 to 203.
    const BoundingBox west{94, 62, 199, 100, 65, 203};
    const BoundingBox north{99, 62, 194, 103, 65, 200};
    const BoundingBox east{100, 62, 199, 106, 65, 203};
    const BoundingBox expected[] = {south, west, north, east, south};
    for (int32_t o = 0; o < 5; ++o) {
        SCOPED_TRACE(o);
        // The fifth round passes 7, which is no orientation, and expects the same box as
        // orientation 0.
        EXPECT_EQ(BoundingBox::forOrientation(100, 64, 200, -1, -2, 0, 5, 4, 7, o == 4 ? 7 : o), expected[o]);
    }
    const BoundingBox none = BoundingBox::empty();
    // The minimum is larger than the maximum, so the first box that expand adds replaces all the
    // bounds.
    EXPECT_EQ(none.x0, 2147483647);
    EXPECT_EQ(none.x1, -2147483647);
    BoundingBox grown = none;
    grown.expand(south);
    EXPECT_EQ(grown, south);
}

TEST(StructurePieceTest, TileDataTurnsByTheTables) {
    FeatureWorld world(0); // registers the tiles (stairs have render shape 10)
    struct Case {
        TileID tile;
        uint8_t data;
        uint8_t turned[4];
    };
    // turned is indexed by orientation: the row for tile 67 with data 2 gives 3 at orientation 0
    // and 2 again at orientation 2. Tile 1 has no turning rule and keeps its data.
    const Case cases[] = {
        {66, 0, {0, 1, 0, 1}},  {66, 1, {1, 0, 1, 0}}, {66, 5, {5, 1, 5, 1}},   {64, 0, {2, 1, 0, 3}},
        {71, 2, {0, 3, 2, 1}},  {64, 3, {3, 0, 3, 2}}, {67, 2, {3, 0, 2, 1}},   {109, 3, {2, 1, 3, 0}},
        {114, 0, {0, 2, 0, 2}}, {65, 2, {3, 4, 2, 5}}, {65, 5, {5, 3, 5, 3}},   {54, 0, {2, 5, 3, 4}},
        {54, 3, {5, 3, 5, 3}},  {50, 0, {3, 2, 4, 1}}, {50, 255, {5, 5, 5, 5}}, {1, 3, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        for (int32_t o = 0; o < 4; ++o) {
            const TestPiece piece(kBox, o);
            EXPECT_EQ(piece.turnTileData(c.tile, c.data), c.turned[o])
                << "tile " << int{c.tile} << " data " << int{c.data} << " orientation " << o;
        }
    }
    const TestPiece none(kBox, 255);
    // Without an orientation, tile data passes through unchanged, but torch data becomes 5.
    // Unknown torch data such as 7 also ends as 5.
    EXPECT_EQ(none.turnTileData(54, 2), 2);
    EXPECT_EQ(none.turnTorchData(1), 5);
    EXPECT_EQ(TestPiece(kBox, 1).turnTorchData(7), 5);
}

TEST(StructurePieceTest, PlacementStaysInsideTheChunkBox) {
    FeatureWorld world(1);
    world.ground(10);
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    TestPiece piece({-4, 20, -4, 4, 24, 4}, 0);
    world.snapshot();
    piece.generateBox(*world.region, chunk, 0, 0, 0, 8, 4, 8, kStone, kAirTile, false);
    for (const FeatureWorld::Change& change : world.changes()) {
        ASSERT_TRUE(chunk.isInside(change.pos.x, change.pos.y, change.pos.z));
    }
    // Local 0 to 8 is world -4 to 4, of which the chunk holds 0 to 4. That leaves 125 tiles, less
    // the 4 * 4 * 3 of the hollow, which was air before and so does not count as changed: 77.
    EXPECT_EQ(world.changed(1), 5 * 5 * 5 - 4 * 4 * 3); // the box's corner quarter

    // skipAir fills only what is not air: the stone shell, never the hollow.
    world.snapshot();
    piece.generateBox(*world.region, chunk, 0, 0, 0, 8, 4, 8, FullTile(4, 0), FullTile(4, 0), true);
    EXPECT_EQ(world.changed(4), 5 * 5 * 5 - 4 * 4 * 3);
    EXPECT_EQ(world.id(2, 22, 2), 0);
}

TEST(StructurePieceTest, OnlyFlowingLiquidWithDataZeroStartsToFlow) {
    struct Case {
        FullTile tile;
        bool flows;
    };
    for (const Case& c :
         {Case{{8, 0}, true}, Case{{8, 1}, false}, Case{{9, 0}, false}, Case{{10, 0}, true}}) {
        SCOPED_TRACE(int{c.tile.id} * 16 + c.tile.data);
        // A new world for each case, so that liquid spreading in one cannot disturb the next.
        FeatureWorld world(1);
        world.ground(10);
        const BoundingBox chunk{-16, 1, -16, 31, 512, 31};
        TestPiece piece({0, 0, 0, 0, 0, 0}, 255);
        world.snapshot();
        piece.placeBlock(*world.region, c.tile, 5, 11, 5, chunk);
        // The placement itself is one change. Flow shows as further changes or as a different tile
        // at the spot.
        const bool ticked = world.changes().size() > 1 || world.at(5, 11, 5) != c.tile;
        EXPECT_EQ(ticked, c.flows);
    }
}

TEST(StructurePieceTest, ColumnsFillDownThroughLiquidAndClearUpBelowTheTop) {
    FeatureWorld world(1);
    world.ground(10);
    world.fill({3, 11, 3}, {3, 14, 3}, FullTile(9, 0));
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    TestPiece piece({0, 0, 0, 0, 0, 0}, 255);
    // The column starts at 20, passes air and the liquid at 14 to 11, and stops on the solid
    // ground at 10.
    piece.fillColumnDown(*world.region, FullTile(4, 0), 3, 20, 3, chunk);
    EXPECT_EQ(world.id(3, 11, 3), 4);
    EXPECT_EQ(world.id(3, 20, 3), 4);
    EXPECT_EQ(world.id(3, 10, 3), 3); // the grass under the column turned to dirt

    world.fill({6, 1, 6}, {6, 30, 6}, kAirTile);
    piece.fillColumnDown(*world.region, FullTile(4, 0), 6, 30, 6, chunk);
    EXPECT_EQ(world.id(6, 2, 6), 4);
    // With nothing solid below, the fill still ends at 2 and leaves the lowest layer alone.
    EXPECT_EQ(world.id(6, 1, 6), 0);

    world.fill({8, 120, 8}, {8, 127, 8}, kStone);
    piece.clearColumnUp(*world.region, 8, 126, 8, chunk);
    EXPECT_EQ(world.id(8, 126, 8), 0);
    // Clearing goes up from the given height but stops below 127, even though that tile is solid.
    EXPECT_EQ(world.id(8, 127, 8), 1);
    EXPECT_EQ(world.id(8, 125, 8), 1);
}

TEST(StructurePieceTest, ChanceFillsDrawForEveryPositionEvenOutsideTheChunk) {
    FeatureWorld world(1);
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    TestPiece piece({0, 0, 0, 0, 0, 0}, 255);
    Random random(3u);
    Random mirror(3u);
    world.snapshot();
    piece.fillBoxByChance(*world.region, chunk, random, 0.5f, -5, 20, 0, 4, 21, 3, kStone, FullTile(4, 7), 0);
    // All 80 positions draw, although only the 40 with x from 0 to 4 can be placed. The random
    // sequence thus does not depend on which chunk is being built.
    EXPECT_EQ(drawsBetween(mirror, random), 10 * 2 * 4);
    int inside = 0;
    for (const FeatureWorld::Change& change : world.changes()) {
        EXPECT_GE(change.pos.x, 0);
        // A box two layers high has no inside, so the second tile, the one with data 7, must not
        // appear.
        EXPECT_EQ(change.tile.data, 0);
        ++inside;
    }
    EXPECT_GT(inside, 0);

    // placeBlockByChance places when the draw is below the chance.
    Random never(9u);
    // A draw is never below 0 and always below 1, so both outcomes are certain for any seed.
    piece.placeBlockByChance(*world.region, chunk, never, 0.0f, 1, 40, 1, kStone);
    EXPECT_EQ(world.id(1, 40, 1), 0);
    piece.placeBlockByChance(*world.region, chunk, never, 1.0f, 1, 40, 1, kStone);
    EXPECT_EQ(world.id(1, 40, 1), 1);
}

TEST(StructurePieceTest, ChestsAreMadeOnceAndFilled) {
    FeatureWorld world(1);
    world.ground(10);
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    TestPiece piece({2, 11, 2, 6, 15, 6}, 1);
    const std::vector<ChestLoot> loot{{ItemInstance(265, 1, 0), 1, 3, 3}};
    Random random(4u);
    ASSERT_TRUE(piece.createChest(*world.region, chunk, random, 0, 0, 0, 0, loot, 2));
    const TilePos at = piece.getWorldPos(0, 0, 0);
    // Data 0 is turned like any other chest data: the table above gives 5 for tile 54 at
    // orientation 1.
    EXPECT_EQ(world.at(at.x, at.y, at.z), FullTile(54, 5));
    auto* chest = dynamic_cast<ChestTileEntity*>(world.region->getTileEntity(at.x, at.y, at.z));
    ASSERT_NE(chest, nullptr);
    int items = 0;
    for (const auto& stack : chest->items) {
        items += stack != nullptr ? stack->count : 0;
    }
    EXPECT_GE(items, 3); // two rolls of three; the second may replace the first

    // The first call fails because a chest already stands there, the second because the position
    // lies outside the given chunk box.
    EXPECT_FALSE(piece.createChest(*world.region, chunk, random, 0, 0, 0, 0, loot, 2));
    EXPECT_FALSE(piece.createChest(*world.region, {100, 1, 100, 115, 512, 115}, random, 0, 0, 1, 0, loot, 2));
}

TEST(StructurePieceTest, LiquidIsSeenOnTheGrownBoxWithinTheChunk) {
    FeatureWorld world(1);
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    const TestPiece piece({4, 20, 4, 8, 24, 8}, 0);
    EXPECT_FALSE(piece.touchesLiquid(*world.region, chunk));
    // The piece ends at x 8, and the test looks at the faces of the box grown by one, here x 9.
    world.fill({9, 22, 6}, {9, 22, 6}, FullTile(9, 0)); // one beyond the east face
    EXPECT_TRUE(piece.touchesLiquid(*world.region, chunk));
    // The water must go first, or it would hide the result for the liquid inside.
    world.fill({9, 22, 6}, {9, 22, 6}, kAirTile);
    world.fill({6, 22, 6}, {6, 22, 6}, FullTile(11, 0)); // inside only: not an edge
    EXPECT_FALSE(piece.touchesLiquid(*world.region, chunk));
    world.fill({-1, 22, 6}, {-1, 22, 6}, FullTile(9, 0));
    const TestPiece border({0, 20, 4, 3, 24, 8}, 0); // its west face lies outside the chunk
    EXPECT_FALSE(border.touchesLiquid(*world.region, chunk));
}

TEST(StructurePieceTest, DomesAndSelectorsFillTheirBoxes) {
    struct Checker : BlockSelector {
        int edges = 0;
        void next(Random&, int, int, int, bool isEdge) override {
            edges += isEdge ? 1 : 0;
            nextTile = isEdge ? FullTile(98, 1) : FullTile::AIR;
        }
    };
    FeatureWorld world(1);
    const BoundingBox chunk{0, 1, 0, 15, 512, 15};
    TestPiece piece({0, 0, 0, 0, 0, 0}, 255);
    Checker checker;
    Random random(1u);
    world.snapshot();
    piece.fillBoxWithSelector(*world.region, chunk, 1, 20, 1, 3, 22, 3, random, checker);
    // A 3 * 3 * 3 box has 27 positions, and only the middle one is not an edge.
    EXPECT_EQ(checker.edges, 26);
    EXPECT_EQ(world.changed(98, 1), 26);

    // Carving is counted as change, which needs solid stone to begin with; air set in air would
    // not show. The new snapshot keeps this fill out of the count.
    world.fill({0, 1, 0}, {15, 60, 15}, kStone);
    world.snapshot();
    piece.fillDome(*world.region, chunk, 2, 30, 2, 9, 35, 9, 0);
    const int carved = world.changed(0);
    EXPECT_GT(carved, 0);
    EXPECT_LT(carved, 8 * 6 * 8);
    EXPECT_EQ(world.id(2, 35, 2), 1); // the top corner is outside the dome
    EXPECT_EQ(world.id(5, 30, 5), 0);
}

TEST(WeightedPieceTypeTest, TotalWeightIsOpenOnlyWhileALimitedTypeIsLeft) {
    std::vector<WeightedPieceType> table{{"A", 3, 0, 0, 0}, {"B", 4, 0, 0, 0}};
    // A maxPlaced of 0 means no limit, and a table without a limited type that still has room
    // reports -1. Once one has room, the unlimited weights count as well: 3 + 4 = 7.
    EXPECT_EQ(WeightedPieceType::totalWeight(table), -1);
    EXPECT_EQ(WeightedPieceType::totalWeight({}), -1);
    table[1].maxPlaced = 2;
    EXPECT_EQ(WeightedPieceType::totalWeight(table), 7);
    table[1].placed = 2;
    EXPECT_EQ(WeightedPieceType::totalWeight(table), -1);
}

TEST(WeightedPieceTypeTest, ChoiceSkipsClosedTypesAndDropsFullOnes) {
    FeatureWorld world(0);
    const auto make = [](std::vector<std::string>& asked, const std::string& refused) {
        // asked is held by reference, so the test sees which names reached the factory.
        return [&asked, refused](const std::string& name) -> std::unique_ptr<StructurePiece> {
            asked.push_back(name);
            if (name == refused) {
                return nullptr;
            }
            return std::make_unique<TestPiece>(BoundingBox{}, 0);
        };
    };
    // "Deep" needs depth 5; "Once" fits once; "Full" refuses: the walk goes
    // on to the next entry at once.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Built anew for each seed, because a choice can remove entries from the table.
        std::vector<WeightedPieceType> table{
            {"Deep", 10, 0, 0, 5}, {"Full", 10, 0, 0, 0}, {"Once", 10, 0, 1, 0}, {"Plain", 10, 0, 0, 0}};
        std::vector<std::string> asked;
        std::string last;
        // Starts with the opposite of the expected value, so the call has to write it.
        bool closed = true;
        Random random(seed);
        std::unique_ptr<StructurePiece> piece =
            WeightedPieceType::choosePiece(table, last, random, 1, make(asked, "Full"), closed);
        EXPECT_FALSE(closed);
        for (const std::string& name : asked) {
            EXPECT_NE(name, "Deep");
        }
        if (piece != nullptr) {
            EXPECT_TRUE(last == "Once" || last == "Plain") << last;
            // "Once" reaches its limit of one with this piece and leaves the table at once.
            EXPECT_EQ(table.size(), last == "Once" ? 3u : 4u);
        }
    }
    // The same type twice in a row is refused while there are others.
    std::vector<WeightedPieceType> twins{{"Same", 1, 0, 3, 0}, {"Other", 0, 0, 0, 0}};
    std::vector<std::string> asked;
    std::string last = "Same";
    bool closed = false;
    Random random(7u);
    Random mirror(7u);
    EXPECT_EQ(WeightedPieceType::choosePiece(twins, last, random, 0, make(asked, ""), closed), nullptr);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(drawsBetween(mirror, random), 5);
    // The only type has been placed as often as allowed, so the total weight is -1 and the table
    // is reported closed.
    std::vector<WeightedPieceType> shut{{"Only", 1, 1, 1, 0}};
    EXPECT_EQ(WeightedPieceType::choosePiece(shut, last, random, 0, make(asked, ""), closed), nullptr);
    EXPECT_TRUE(closed);
}

} // namespace
