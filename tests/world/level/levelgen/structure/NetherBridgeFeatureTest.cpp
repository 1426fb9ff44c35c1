/*
 * Checks nether fortresses from the choice of their chunks through growth and placement to saving.
 * Chunk tests use a fixed seed and biome source, and growth tests build whole starts from the
 * chunks found that way. The piece tests call the factories and attach functions directly, and
 * compare the generator with a copy to prove how many draws a call took. The placement tests run a
 * piece through chunk after chunk of a small world, as a piece cut by chunk borders must keep its
 * state between passes. The last test passes saved state through one tag.
 */
#include "world/level/levelgen/structure/NetherBridgeFeature.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/FeatureWorld.h"
#include "support/ItemTestEnvironment.h"
#include "util/Random.h"
#include "world/item/container/Container.h"
#include "world/level/biome/FixedBiomeSource.h"
#include "world/level/levelgen/structure/NetherBridgePieces.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>

namespace {

using Side = NBCastleSmallCorridorTurnPiece::Side;

constexpr uint32_t kSeed = 1234567;
constexpr TileID kNetherBrick = 112;

// The feature with its chunk test and its start in reach.
class Fortresses : public NetherBridgeFeature {
public:
    using NetherBridgeFeature::createStart;
    using NetherBridgeFeature::isFeatureChunk;
};

// Both corners are inclusive, hence the + 15: chunk -1 spans tiles -16 to -1. Neighbouring boxes
// therefore share no tile.
BoundingBox chunkBox(int32_t cx, int32_t cz) {
    return BoundingBox{cx * 16, 1, cz * 16, cx * 16 + 15, 512, cz * 16 + 15};
}

// The fortress chunks of the regions rx0..rx1 x rz0..rz1, by region.
std::map<std::pair<int, int>, std::vector<ChunkPos>> fortressChunks(Fortresses& feature, BiomeSource& biomes,
                                                                    int rx0, int rx1, int rz0, int rz1) {
    std::map<std::pair<int, int>, std::vector<ChunkPos>> out;
    Random random;
    for (int rx = rx0; rx <= rx1; ++rx) {
        for (int rz = rz0; rz <= rz1; ++rz) {
            // Taking the reference makes an entry even when the region turns out empty, so the
            // caller sees such regions as empty lists rather than missing keys.
            auto& found = out[{rx, rz}];
            // Multiplying keeps negative regions right: region -1 covers chunks -16 to -1.
            for (int x = rx * 16; x < rx * 16 + 16; ++x) {
                for (int z = rz * 16; z < rz * 16 + 16; ++z) {
                    if (feature.isFeatureChunk(biomes, random, ChunkPos(x, z))) {
                        found.push_back(ChunkPos(x, z));
                    }
                }
            }
        }
    }
    return out;
}

class NetherBridgeFeatureTest : public testing::Test {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        ItemTestEnvironment::registerItems();
    }

    Fortresses feature;
    // The seed given here is the level seed that the chunk test mixes with the region, so every
    // test on this fixture sees the same fortress chunks.
    FixedBiomeSource biomes{kSeed, 8};
};

TEST_F(NetherBridgeFeatureTest, ARegionHoldsAtMostOneFortressFourToElevenChunksIn) {
    // From -6 to 5 on both axes gives 12 x 12 regions on both sides of zero, so the handling of
    // negative chunks is covered too.
    const auto regions = fortressChunks(feature, biomes, -6, 5, -6, 5);
    int withFortress = 0;
    for (const auto& [region, chunks] : regions) {
        ASSERT_LE(chunks.size(), 1u);
        if (chunks.empty()) {
            continue;
        }
        ++withFortress;
        const ChunkPos pos = chunks[0];
        // The right shift rounds towards minus infinity where division would round towards zero:
        // chunk -9 gives region -1, while -9 / 16 is 0.
        EXPECT_EQ(pos.x >> 4, region.first);
        EXPECT_EQ(pos.z >> 4, region.second);
        // The offset is taken from the region's low corner: chunk -25 in region -2 is -25 + 32 =
        // 7, inside 4 to 11.
        EXPECT_GE(pos.x - region.first * 16, 4);
        EXPECT_LE(pos.x - region.first * 16, 11);
        EXPECT_GE(pos.z - region.second * 16, 4);
        EXPECT_LE(pos.z - region.second * 16, 11);
    }
    // One region in three, over 144 regions.
    EXPECT_GT(withFortress, 25);
    // A third of 144 is 48, so the bounds leave wide room around it. With the seed fixed, the
    // count does not vary between runs.
    EXPECT_LT(withFortress, 75);
}

TEST_F(NetherBridgeFeatureTest, TheTestReseedsFromTheRegionAlone) {
    // Chunk (-1, -1) lies in region (-1, -1); whatever the generator held
    // before, the answers are the region's.
    Random a(1);
    Random b(99);
    // One extra draw sets this generator apart from the other in its position as well as in its
    // seed.
    b._genRandInt32();
    for (int x = -16; x < 0; ++x) {
        for (int z = -16; z < 0; ++z) {
            ASSERT_EQ(feature.isFeatureChunk(biomes, a, ChunkPos(x, z)),
                      feature.isFeatureChunk(biomes, b, ChunkPos(x, z)));
        }
    }
    // The seed is (rz << 4) ^ rx ^ level seed: region (-1, -1) of one seed is
    // region (0, 0)'s of the seed xor -16 ^ -1.
    FixedBiomeSource other(kSeed ^ 0xFFFFFFF0u ^ 0xFFFFFFFFu, 8);
    Random r;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // As 32-bit values, -16 ^ -1 is 15, so the other seed is 1234567 ^ 15 = 1234568. Chunk
            // (x, z) of region (0, 0) is matched with the chunk at the same offset in region (-1,
            // -1), 16 lower on both axes.
            ASSERT_EQ(feature.isFeatureChunk(other, r, ChunkPos(x, z)),
                      feature.isFeatureChunk(biomes, r, ChunkPos(x - 16, z - 16)))
                << x << ", " << z;
        }
    }
}

// A fortress built for the first fortress chunk of the seed near the origin.
struct Built {
    ChunkPos pos;
    std::unique_ptr<StructureStart> start;
};

// Walks the chunks 0 to 63 on both axes, x outermost, and grows the start from the generator as
// the chunk test left it. If there are too few fortress chunks the start comes back null, so
// callers must check it before use.
Built buildFirst(Fortresses& feature, BiomeSource& biomes, int skip = 0) {
    Random random;
    for (int x = 0; x < 64; ++x) {
        for (int z = 0; z < 64; ++z) {
            // The order of the two conditions matters: skip goes down only on a fortress chunk.
            // With skip 1 the first hit compares 1 with 0 and is passed over, and the second
            // compares 0 with 0 and is built.
            if (feature.isFeatureChunk(biomes, random, ChunkPos(x, z)) && skip-- == 0) {
                return {ChunkPos(x, z), feature.createStart(biomes, random, ChunkPos(x, z))};
            }
        }
    }
    return {};
}

TEST_F(NetherBridgeFeatureTest, AFortressGrowsWithinItsLimits) {
    for (int skip = 0; skip < 3; ++skip) {
        const Built built = buildFirst(feature, biomes, skip);
        ASSERT_NE(built.start, nullptr);
        const StructureStart& start = *built.start;
        ASSERT_GT(start.pieces.size(), 1u);
        const auto* root = dynamic_cast<const NBStartPiece*>(start.pieces[0].get());
        ASSERT_NE(root, nullptr);
        // The root sits two tiles into its chunk on both axes: chunk 5 puts x0 at 82.
        EXPECT_EQ(root->boundingBox.x0, built.pos.x * 16 + 2);
        EXPECT_EQ(root->boundingBox.z0, built.pos.z * 16 + 2);
        // Growth takes pieces from this list until none is left, so a remaining entry would mean a
        // piece whose exits were not followed.
        EXPECT_TRUE(root->openPieces.empty());
        EXPECT_EQ(root->buildDepth, 0);

        // Set between 48 and 70, its box the union of its pieces'.
        if (start.boundingBox.y1 - start.boundingBox.y0 < 21) {
            // The rows 48 to 69 hold a box whose y1 - y0 is at most 21. A difference of 20 can
            // start at 48 or 49, while one of 21 fits at 48 alone and so falls to the other branch
            // with the taller boxes.
            EXPECT_GE(start.boundingBox.y0, 48);
            EXPECT_LE(start.boundingBox.y1, 69);
        } else {
            EXPECT_EQ(start.boundingBox.y0, 48) << "too tall for a draw";
        }
        // The box starts inside out, with the largest lows and the smallest highs, so the first
        // piece replaces all six bounds.
        BoundingBox union_{INT32_MAX, INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX, -INT32_MAX};
        std::map<std::string, int> counts;
        for (size_t i = 0; i < start.pieces.size(); ++i) {
            const StructurePiece& piece = *start.pieces[i];
            const BoundingBox& b = piece.boundingBox;
            union_ = {std::min(union_.x0, b.x0), std::min(union_.y0, b.y0), std::min(union_.z0, b.z0),
                      std::max(union_.x1, b.x1), std::max(union_.y1, b.y1), std::max(union_.z1, b.z1)};
            // Past depth 30 the choice is an end filler, which leads nowhere further, so 31 is the
            // deepest a piece can lie.
            EXPECT_LE(piece.buildDepth, 31);
            const auto* turn = dynamic_cast<const NBCastleSmallCorridorTurnPiece*>(&piece);
            // Both turns are one class and would share a type name, but each side has its own
            // limit of 10, so they are counted by side.
            ++counts[turn == nullptr ? typeid(piece).name() : turn->side == Side::Right ? "right" : "left"];
            // Starting at i + 1 tests each pair once and keeps a piece from being compared with
            // itself.
            for (size_t j = i + 1; j < start.pieces.size(); ++j) {
                ASSERT_FALSE(b.intersects(start.pieces[j]->boundingBox)) << "pieces " << i << " and " << j;
            }
        }
        EXPECT_EQ(union_.x0, start.boundingBox.x0);
        EXPECT_EQ(union_.y0, start.boundingBox.y0);
        EXPECT_EQ(union_.z1, start.boundingBox.z1);
        // The limits of the two tables.
        const std::pair<const char*, int> limits[] = {
            {typeid(NBBridgeCrossing).name(), 4},
            {typeid(NBRoomCrossing).name(), 4},
            {typeid(NBStairsRoom).name(), 3},
            {typeid(NBMonsterThrone).name(), 2},
            {typeid(NBCastleEntrance).name(), 1},
            {typeid(NBCastleSmallCorridorCrossingPiece).name(), 5},
            {"right", 10},
            {"left", 10},
            {typeid(NBCastleCorridorStairsPiece).name(), 3},
            {typeid(NBCastleCorridorTBalconyPiece).name(), 2},
            {typeid(NBCastleStalkRoom).name(), 2},
        };
        // Looking up a kind that was not placed inserts a zero, which passes, so the limits are
        // upper bounds and demand no kind.
        for (const auto& [name, limit] : limits) {
            EXPECT_LE(counts[name], limit) << name;
        }
        // The same seed grows the same fortress.
        const Built again = buildFirst(feature, biomes, skip);
        // The sizes must agree before the loop below indexes both lists with one counter.
        ASSERT_EQ(again.start->pieces.size(), start.pieces.size());
        for (size_t i = 0; i < start.pieces.size(); ++i) {
            const BoundingBox& a = start.pieces[i]->boundingBox;
            const BoundingBox& b = again.start->pieces[i]->boundingBox;
            ASSERT_TRUE(a.x0 == b.x0 && a.y0 == b.y0 && a.z0 == b.z0 && a.x1 == b.x1) << i;
        }
    }
}

// Gives the choice functions a start piece and an empty piece list, so a test decides itself what
// stands in the way.
class PieceChoiceTest : public NetherBridgeFeatureTest {
protected:
    Random random{42};
    // Members are initialised in the order they are declared, and this constructor takes the
    // generator, so random has to stay above it.
    NBStartPiece start{random, 0, 0};
    StructurePieceList pieces;
};

TEST_F(PieceChoiceTest, BeyondDepthThirtyOnlyAnEndFillerTakingItsSeedDraw) {
    Random expected = random;
    expected._genRandInt32();
    std::unique_ptr<StructurePiece> piece =
        NetherBridgePiece::pickWeightedPiece(start, start.bridgeWeights, pieces, random, 0, 64, 40, 0, 31);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(dynamic_cast<NBBridgeEndFiller*>(piece.get()), nullptr);
    EXPECT_EQ(piece->buildDepth, 31);
    // Equal next values show that the call drew once, for the filler's seed, and that no draw was
    // spent on picking from the table.
    EXPECT_EQ(random._genRandInt32(), expected._genRandInt32());
}

TEST_F(PieceChoiceTest, ATypeAtItsLimitLeavesTheTableAndANonRepeatableOneIsNotTakenTwice) {
    std::vector<WeightedPieceType> table = {{"BridgeCrossing", 10, 3, 4, 0, false}};
    std::unique_ptr<StructurePiece> piece =
        NetherBridgePiece::pickWeightedPiece(start, table, pieces, random, 0, 64, 40, 0, 1);
    // The row starts with 3 placed of 4. This piece is the fourth, so the row is dropped and the
    // table is empty afterwards.
    EXPECT_NE(dynamic_cast<NBBridgeCrossing*>(piece.get()), nullptr);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(start.lastPlacedType, "BridgeCrossing");

    // Five tries that all end on the last placed type: an end filler.
    table = {{"RoomCrossing", 10, 0, 4, 0, false}};
    start.lastPlacedType = "RoomCrossing";
    piece = NetherBridgePiece::pickWeightedPiece(start, table, pieces, random, 0, 64, 40, 0, 1);
    EXPECT_NE(dynamic_cast<NBBridgeEndFiller*>(piece.get()), nullptr);
    // Falling back to the filler must not use up the row's allowance.
    EXPECT_EQ(table[0].placed, 0);

    // A repeatable type follows itself; the table keeps a limited type.
    table = {{"BridgeStraight", 30, 0, 0, 0, true}, {"MonsterThrone", 5, 2, 2, 0, false}};
    start.lastPlacedType = "BridgeStraight";
    // The straight bridge still has weight 30, but its limit of 0 means unlimited, and unlimited
    // rows alone do not keep a table in use. The throne stands at 2 of 2.
    EXPECT_EQ(WeightedPieceType::totalWeight(table), -1) << "every limited type is used up";
    // Reopening the throne's row makes the table usable again, so the repeatable type can be drawn
    // after itself.
    table[1].placed = 0;
    for (int i = 0; i < 8; ++i) {
        piece = NetherBridgePiece::pickWeightedPiece(start, table, pieces, random, 0, 64, 40 + 40 * i, 0, 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(dynamic_cast<NBBridgeEndFiller*>(piece.get()), nullptr);
    }
}

TEST_F(PieceChoiceTest, TooLowOrCollidingBoxesMakeNoPieceAndNoDraw) {
    Random before = random;
    EXPECT_EQ(NBBridgeStraight::createIfRoom(pieces, 0, 13, 0, 0, 1), nullptr) << "y0 = 10";
    // The floor lies three below the opening: 14 gives y0 = 11, the lowest accepted, and 13 gives
    // 10, which is refused.
    EXPECT_NE(NBBridgeStraight::createIfRoom(pieces, 0, 14, 0, 0, 1), nullptr);
    pieces.push_back(NBBridgeStraight::createIfRoom(pieces, 0, 64, 0, 0, 1));
    // The turn and the filler both take the generator, but the bridge added above covers their
    // opening at z 5. They must find that out before drawing, or the later course of the generator
    // would shift.
    EXPECT_EQ(NBCastleSmallCorridorTurnPiece::createIfRoom(Side::Right, pieces, random, 0, 64, 5, 0, 1),
              nullptr);
    EXPECT_EQ(NBBridgeEndFiller::createIfRoom(pieces, random, 0, 64, 5, 0, 1), nullptr);
    EXPECT_EQ(random._genRandInt32(), before._genRandInt32());
}

TEST_F(PieceChoiceTest, FarFromTheStartNothingIsAttachedButTheFillerDrawIsTaken) {
    Random expected = random;
    expected._genRandInt32();
    // At x 113 the piece is refused for distance, and further down x 100 is accepted. The refusal
    // still costs one draw, which keeps the generator in step.
    EXPECT_EQ(NetherBridgePiece::attachChild(start, pieces, random, 113, 64, 0, 3, 1, false), nullptr);
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(start.openPieces.empty());
    EXPECT_EQ(random._genRandInt32(), expected._genRandInt32());

    StructurePiece* near = NetherBridgePiece::attachChild(start, pieces, random, 100, 64, 0, 3, 1, false);
    ASSERT_NE(near, nullptr);
    // A child lies one deeper than the depth passed in, here 1 + 1. The piece list owns it, and
    // the open list holds a plain pointer to the same object.
    EXPECT_EQ(near->buildDepth, 2);
    ASSERT_EQ(start.openPieces.size(), 1u);
    EXPECT_EQ(start.openPieces[0], near);
}

TEST_F(PieceChoiceTest, OpeningsLeadOnFromFixedWorldSides) {
    // Orientations 0 to 3 lead towards +z, -x, -z and +x. The left exit does not turn with the
    // piece: 0 and 2 open it at x0 - 1, and 1 and 3 open it at z0 - 1.
    struct Case {
        int orientation;
        TilePos ahead;
        int aheadOrientation;
        TilePos left;
        int leftOrientation;
    };
    // A 5 x 7 x 5 corridor from (10, 64, 20) to (14, 70, 24).
    const Case cases[] = {
        {0, TilePos(11, 64, 25), 0, TilePos(9, 64, 21), 1},
        {1, TilePos(9, 64, 21), 1, TilePos(11, 64, 19), 2},
        {2, TilePos(11, 64, 19), 2, TilePos(9, 64, 21), 1},
        {3, TilePos(15, 64, 21), 3, TilePos(11, 64, 19), 2},
    };
    for (const Case& c : cases) {
        NBCastleSmallCorridorPiece corridor(1, BoundingBox{10, 64, 20, 14, 70, 24}, c.orientation);
        // A fresh list for each case keeps the children of the previous orientation from blocking
        // these.
        StructurePieceList list;
        StructurePiece* ahead = corridor.addChildAhead(&start, list, random, 1, 0, true);
        StructurePiece* left = corridor.addChildOnLeft(&start, list, random, 0, 1, true);
        ASSERT_NE(ahead, nullptr) << c.orientation;
        ASSERT_NE(left, nullptr) << c.orientation;
        EXPECT_EQ(ahead->orientation, c.aheadOrientation);
        EXPECT_EQ(left->orientation, c.leftOrientation);
        // Each child's foot is the opening: its box starts or ends there.
        const auto holdsFoot = [](const StructurePiece& p, const TilePos& foot) {
            return p.boundingBox.isInside(foot.x, foot.y, foot.z);
        };
        EXPECT_TRUE(holdsFoot(*ahead, c.ahead)) << c.orientation;
        EXPECT_TRUE(holdsFoot(*left, c.left)) << c.orientation;
    }
}

// Pieces placed into flat nether ground, chunk by chunk.
class FortressPiecesTest : public NetherBridgeFeatureTest {
protected:
    void SetUp() override {
        // The base registration must run first, since laying the ground already writes tiles.
        NetherBridgeFeatureTest::SetUp();
        world.ground(40, 87);
    }

    // Places the piece as the world would, one clipped pass for each chunk it meets, from chunk -2
    // to 2. One generator runs through all passes, so anything that must match across a border has
    // to come from the piece itself.
    void placeAll(StructurePiece& piece) {
        Random random(7);
        for (int cx = -2; cx <= 2; ++cx) {
            for (int cz = -2; cz <= 2; ++cz) {
                const BoundingBox cb = chunkBox(cx, cz);
                if (piece.boundingBox.intersects(cb)) {
                    EXPECT_TRUE(piece.postProcess(*world.region, random, cb));
                }
            }
        }
    }

    FeatureWorld world{2};
};

TEST_F(FortressPiecesTest, TheThroneGetsOneBlazeSpawner) {
    // Across the chunk border at x = 0.
    NBMonsterThrone throne(1, BoundingBox{-4, 50, 3, 2, 57, 11}, 0);
    placeAll(throne);
    EXPECT_TRUE(throne.spawnerPlaced);
    // This is (-1, 55, 8), in chunk column -1, while the box reaches into column 0 as well, so the
    // piece is processed twice.
    const TilePos at(-4 + 3, 50 + 5, 3 + 5);
    ASSERT_EQ(world.id(at.x, at.y, at.z), 52);
    auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(world.region->getTileEntity(at));
    ASSERT_NE(spawner, nullptr);
    // With the spawner gone, a second round shows that the piece's flag, not the tile found there,
    // prevents another one.
    world.region->setTileAndData(at.x, at.y, at.z, FullTile::AIR, 4);
    placeAll(throne);
    EXPECT_EQ(world.id(at.x, at.y, at.z), 0) << "no second spawner";
    // Pillars reach from below the floor down to the ground.
    EXPECT_EQ(world.id(-4, 49, 3), kNetherBrick);
    // The floor is at y 50 and the ground's top at 40, so the pillar fills 49 down to 41 and
    // leaves 40 as it was.
    EXPECT_EQ(world.id(-4, 41, 3), kNetherBrick);
    EXPECT_EQ(world.id(-4, 40, 3), 87);
}

TEST_F(FortressPiecesTest, ATurnCorridorFillsItsChestOnce) {
    // A right turn facing north puts its chest at (x0 + 1, y0 + 2, z1 - 3).
    Random random(3);
    NBCastleSmallCorridorTurnPiece turn(Side::Right, 1, random, BoundingBox{4, 50, 4, 8, 56, 8}, 2);
    // Set by hand so that the test does not depend on what the constructor chose.
    turn.chestPending = true;
    placeAll(turn);
    EXPECT_FALSE(turn.chestPending);
    ASSERT_EQ(world.id(5, 52, 5), 54);
    auto* chest = dynamic_cast<Container*>(world.region->getTileEntity(TilePos(5, 52, 5)));
    ASSERT_NE(chest, nullptr);
    const std::set<int> loot = {264, 265, 266, 283, 315, 259, 372, 329, 49};
    int stacks = 0;
    for (int slot = 0; slot < chest->getContainerSize(); ++slot) {
        if (const ItemInstance* item = chest->getItem(slot); item != nullptr && item->count > 0) {
            ++stacks;
            EXPECT_TRUE(loot.contains(item->getId())) << item->getId();
        }
    }
    EXPECT_GE(stacks, 1);
    EXPECT_LE(stacks, 5);

    // The left turn mirrors it: (x0 + 3, y0 + 2, z1 - 3).
    NBCastleSmallCorridorTurnPiece left(Side::Left, 1, random, BoundingBox{-12, 50, 4, -8, 56, 8}, 2);
    // This box lies in chunk -1, clear of the first turn in chunk 0, so both can share the world.
    // The chest is at (-12 + 3, 50 + 2, 8 - 3).
    left.chestPending = true;
    placeAll(left);
    EXPECT_EQ(world.id(-9, 52, 5), 54);
}

TEST_F(FortressPiecesTest, TheStalkRoomGrowsWartOnSoulSand) {
    NBCastleStalkRoom room(1, BoundingBox{-6, 50, -6, 6, 63, 6}, 0);
    placeAll(room);
    // The beds are at world x -3, -2, 2 and 3 and z -2 to 2, so they lie in all four chunks around
    // the origin. Each pass must plant its share.
    for (int z = 4; z <= 8; ++z) {
        for (const int x : {3, 4, 8, 9}) {
            EXPECT_EQ(world.id(-6 + x, 55, -6 + z), 115) << x << ", " << z;
            EXPECT_EQ(world.id(-6 + x, 54, -6 + z), 88) << x << ", " << z;
        }
    }
}

TEST_F(FortressPiecesTest, AnEndFillerCutByChunkBordersKeepsOneOutline) {
    // Four chunks meet at (0, 0); the filler's own generator redraws the same
    // lengths in each, so the pieces match one pass over the whole box.
    Random random(11);
    NBBridgeEndFiller split(1, random, BoundingBox{-2, 50, -4, 2, 59, 3}, 0);
    placeAll(split);
    FeatureWorld whole{2};
    whole.ground(40, 87);
    Random other(5);
    NBBridgeEndFiller same(1, other, split.boundingBox, 0);
    // The constructor took its own seed from the other generator. Copying the split filler's seed
    // over it makes the two comparable.
    same.seed = split.seed;
    EXPECT_TRUE(same.postProcess(*whole.region, other, BoundingBox{-32, 1, -32, 47, 512, 47}));
    int bricks = 0;
    for (int x = -2; x <= 2; ++x) {
        for (int y = 50; y <= 59; ++y) {
            for (int z = -4; z <= 3; ++z) {
                ASSERT_EQ(world.id(x, y, z), whole.id(x, y, z)) << x << ", " << y << ", " << z;
                // The count guards against a match between two worlds in which nothing was built.
                bricks += world.id(x, y, z) == kNetherBrick ? 1 : 0;
            }
        }
    }
    // Every row of the deck reaches at least its first tile.
    EXPECT_GE(bricks, 5 * 2 + 2 + 5 + 10);
}

} // namespace

namespace {

// The three pieces can write into one tag because their keys, Seed, Mob and Chest, differ.
TEST(NetherBridgeSaveTest, TheFillerTheThroneAndTheTurnsKeepTheirState) {
    Random random(9);
    NBBridgeEndFiller filler(1, random, BoundingBox{0, 64, 0, 4, 73, 7}, 0);
    NBMonsterThrone throne(1, BoundingBox{0, 64, 0, 6, 71, 8}, 0);
    throne.spawnerPlaced = true;
    NBCastleSmallCorridorTurnPiece turn(Side::Left, 1, random, BoundingBox{0, 64, 0, 4, 70, 4}, 0);
    turn.chestPending = true;
    CompoundTag tag;
    filler.addAdditionalSaveData(tag);
    throne.addAdditionalSaveData(tag);
    turn.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getInt("Seed"), filler.seed);
    EXPECT_GE(filler.seed, 0);
    EXPECT_TRUE(tag.getBoolean("Mob"));
    EXPECT_TRUE(tag.getBoolean("Chest"));

    // These pieces are built with later draws or default flags, so agreement after reading comes
    // from the tag.
    NBBridgeEndFiller otherFiller(1, random, filler.boundingBox, 0);
    NBMonsterThrone otherThrone(1, throne.boundingBox, 0);
    NBCastleSmallCorridorTurnPiece otherTurn(Side::Left, 1, random, turn.boundingBox, 0);
    otherFiller.readAdditionalSaveData(tag);
    otherThrone.readAdditionalSaveData(tag);
    otherTurn.readAdditionalSaveData(tag);
    EXPECT_EQ(otherFiller.seed, filler.seed);
    EXPECT_TRUE(otherThrone.spawnerPlaced);
    EXPECT_TRUE(otherTurn.chestPending);
    // A missing key reads as false and overwrites the flag, which was true just before.
    otherTurn.readAdditionalSaveData(CompoundTag());
    EXPECT_FALSE(otherTurn.chestPending);
}

} // namespace
