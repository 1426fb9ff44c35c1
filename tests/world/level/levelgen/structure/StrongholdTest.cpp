#include "world/level/levelgen/structure/StrongholdFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "support/GeneratedWorld.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/levelgen/structure/StrongholdPieces.h"
#include "world/level/levelgen/structure/StrongholdRooms.h"
#include "world/level/levelgen/structure/VillageFeature.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>

namespace {

constexpr uint32_t kSeed = 4321;

// Village chunks by a rule of their own: about one chunk in 60, from a
// generator the test re-seeds as the village test does.
class TestVillages : public VillageFeature {
public:
    bool isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) override {
        // Counted before the early return, so a search that finds nothing is measured as well.
        ++asked;
        if (none) {
            return false;
        }
        // Seeding from the level seed and the position makes the answer independent of earlier
        // calls. The casts let negative coordinates wrap as unsigned values.
        random.setSeed(biomes.seed ^ (static_cast<uint32_t>(pos.x) * 341873128u) ^
                       (static_cast<uint32_t>(pos.z) * 132897987u));
        return random._genRandInt32() % 60u == 0;
    }
    // Returns the index of the first village chunk or -1. It stops at a hit, so a full count of
    // questions arises only when the list holds no hit.
    int32_t firstFeatureChunk(BiomeSource& biomes, const ChunkPos* chunks, int32_t count) override {
        Random random;
        for (int32_t i = 0; i < count; ++i) {
            if (isFeatureChunk(biomes, random, chunks[i])) {
                return i;
            }
        }
        return -1;
    }
    bool none = false;
    int64_t asked = 0;
};

// The searches under test get their seed from here, and the village rule above reads nothing else
// from the source.
class SeedOnly : public BiomeSource {
public:
    explicit SeedOnly(uint32_t seed) : BiomeSource(seed) {}
};

// Names a piece by the end of its type name, because compilers may put other text before it. With
// a name such as 20SHStraightStairsDown, SHStraight is found at 2, but the 20 characters from
// there on are not its 10, so it does not match. A type outside the list gives its raw name.
std::string kindOf(const StructurePiece& piece) {
    const std::string name = typeid(piece).name();
    for (const char* kind :
         {"SHStartPiece", "SHStairsDown", "SHStraightStairsDown", "SHStraight", "SHChestCorridor",
          "SHFillerCorridor", "SHLeftTurn", "SHRightTurn", "SHFiveCrossing", "SHRoomCrossing", "SHPrisonHall",
          "SHLibrary", "SHPortalRoom"}) {
        if (name.find(kind) != std::string::npos &&
            name.size() - name.find(kind) == std::string(kind).size()) {
            return kind;
        }
    }
    return name;
}

TEST(StrongholdTest, ThreeVillageChunksInARingAreTheStrongholds) {
    SeedOnly biomes(kSeed);
    TestVillages villages;
    StrongholdFeature feature(villages);
    // The visit that searches is left as any other: one draw on, by addFeature.
    Random first(3u);
    Random unmoved(3u);
    feature.isFeatureChunk(biomes, first, ChunkPos(1, 1));
    // The mirror began with the same seed, so zero draws between them means that the search left
    // the caller's generator alone.
    EXPECT_EQ(drawsBetween(unmoved, first), 0);
    const std::vector<ChunkPos> positions = feature.getPositions(biomes);
    ASSERT_EQ(positions.size(), 3u);
    Random probe;
    for (const ChunkPos& pos : positions) {
        EXPECT_TRUE(villages.isFeatureChunk(biomes, probe, pos));
        // Distances are measured in chunks from the origin, so the nearest allowed position is
        // more than 28 chunks out.
        const double dist = std::hypot(pos.x, pos.z);
        EXPECT_GT(dist, 40 - 12);
        EXPECT_LT(dist, 200);
    }
    // The test answers true for those three chunks only, and asks no village
    // again once they are known.
    const int64_t asked = villages.asked;
    // The count of questions was taken after the loop above, whose own checks ask the villages
    // three times.
    int32_t hits = 0;
    Random visit(7u);
    Random mirror(7u);
    for (int32_t x = -150; x <= 150; ++x) {
        for (int32_t z = -150; z <= 150; ++z) {
            hits += feature.isFeatureChunk(biomes, visit, ChunkPos(x, z)) ? 1 : 0;
        }
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(villages.asked, asked);
    EXPECT_EQ(drawsBetween(mirror, visit), 0);

    // Where no village chunk exists the search gives up.
    TestVillages nowhere;
    nowhere.none = true;
    StrongholdFeature lost(nowhere);
    EXPECT_TRUE(lost.getPositions(biomes).empty());
    // Without a hit each scan asks about all its 256 chunks, and the search ends after kMaxScans
    // of them instead of looping on.
    EXPECT_EQ(nowhere.asked, int64_t{StrongholdFeature::kMaxScans} * 256);
    EXPECT_FALSE(lost.isFeatureChunk(biomes, visit, ChunkPos(0, 0)));
}

TEST(StrongholdTest, StartsGrowAMazeFromAFiveCrossing) {
    std::map<std::string, int32_t> kinds;
    // Forty seeds are needed because the rarer rooms may be missing from a single maze. The limits
    // are checked for each seed, and presence only over the sum.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        StrongholdStart start(random, 60, -20);
        EXPECT_TRUE(start.isValid());
        ASSERT_GE(start.pieces.size(), 2u);
        auto& first = static_cast<SHStartPiece&>(*start.pieces[0]);
        EXPECT_EQ(kindOf(first), "SHStartPiece");
        EXPECT_EQ(first.boundingBox.x0, 60 * 16 + 2);
        EXPECT_EQ(first.boundingBox.getYSpan(), 11);
        EXPECT_TRUE(first.openPieces.empty());
        // The first child is forced to this type, so it stands at index 1 whatever the seed.
        EXPECT_EQ(kindOf(*start.pieces[1]), "SHFiveCrossing");
        EXPECT_LE(start.boundingBox.y1, 57);
        std::map<std::string, int32_t> counts;
        // An empty box takes on the first piece's bounds when expanded, so the result is the exact
        // union.
        BoundingBox around = BoundingBox::empty();
        for (size_t i = 0; i < start.pieces.size(); ++i) {
            const StructurePiece& piece = *start.pieces[i];
            around.expand(piece.boundingBox);
            ++counts[kindOf(piece)];
            // Nothing is attached to a piece at depth 51, and a child lies one below its parent,
            // so 51 is the deepest possible.
            EXPECT_LE(piece.buildDepth, 51);
            // Only a filler corridor reaches into the piece it closes onto.
            for (size_t j = i + 1; j < start.pieces.size(); ++j) {
                // Either one of the pair may be the filler, since list order does not say which of
                // two touching pieces came first.
                const bool filler =
                    kindOf(piece) == "SHFillerCorridor" || kindOf(*start.pieces[j]) == "SHFillerCorridor";
                EXPECT_TRUE(filler || !piece.boundingBox.intersects(start.pieces[j]->boundingBox))
                    << kindOf(piece) << " " << i << " meets " << kindOf(*start.pieces[j]) << " " << j;
            }
            if (kindOf(piece) == "SHLibrary") {
                EXPECT_GE(piece.buildDepth, 5);
            }
            if (kindOf(piece) == "SHPortalRoom") {
                EXPECT_GE(piece.buildDepth, 6);
                // The start keeps a pointer to the very piece in the list, not to a copy.
                EXPECT_EQ(first.portalRoom, &piece);
            }
        }
        // Equality also shows that the box was moved along with the pieces when the maze was set
        // to its height.
        EXPECT_EQ(around, start.boundingBox);
        // These lookups insert zeros for missing kinds. That does no harm to the sums below, which
        // then add zero.
        EXPECT_LE(counts["SHPortalRoom"], 1);
        EXPECT_LE(counts["SHLibrary"], 2);
        EXPECT_LE(counts["SHPrisonHall"], 5);
        EXPECT_LE(counts["SHRoomCrossing"], 6);
        EXPECT_LE(counts["SHFiveCrossing"], 5); // the forced one is not counted
        EXPECT_LE(counts["SHChestCorridor"], 4);
        for (const auto& [kind, count] : counts) {
            kinds[kind] += count;
        }
    }
    for (const char* kind : {"SHStraight", "SHLeftTurn", "SHRightTurn", "SHRoomCrossing", "SHLibrary",
                             "SHPortalRoom", "SHChestCorridor", "SHPrisonHall"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
}

TEST(StrongholdTest, ChildrenAreChosenOnACopyOfTheRandom) {
    Random random(11u);
    StrongholdStart holder(random, 0, 0);
    auto& start = static_cast<SHStartPiece&>(*holder.pieces[0]);
    // A separate list leaves the holder's own maze out of the collision tests.
    StructurePieceList pieces;
    // Growing the holder's maze has already worked on this table, so a full one is put in before
    // picking again.
    start.pieceWeights = SHStartPiece::pieceTable();
    start.openPieces.clear();
    Random parent(99u);
    const Random before = parent;
    const int32_t x = start.boundingBox.x0 + 50;
    const int32_t z = start.boundingBox.z0 - 50;
    // The point lies 50 tiles from the start on both axes, within reach, and depth 3 gives a child
    // of depth 4.
    StructurePiece* a = StrongholdLayout::addRandomPiece(start, pieces, parent, x, 40, z, 0, 3);
    // The caller's generator is where it was, although a type was picked and a piece made, because
    // the work ran on a copy.
    EXPECT_EQ(drawsBetween(before, parent), 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(start.openPieces.size(), 1u);
    EXPECT_EQ(a->buildDepth, 4);
    EXPECT_EQ(StrongholdLayout::addRandomPiece(start, pieces, parent, x, 40, z + 40, 0, 51), nullptr);
    // Distance alone refuses this one: 113 tiles out along x, at a depth that would be allowed.
    EXPECT_EQ(
        StrongholdLayout::addRandomPiece(start, pieces, parent, start.boundingBox.x0 + 113, 40, 0, 0, 1),
        nullptr);

    // A type is made only above y 10 and clear of other pieces; no other
    // names are known.
    StructurePieceList empty;
    Random draws(3u);
    EXPECT_EQ(StrongholdLayout::createByType("Straight", empty, draws, 0, 11, 0, 0, 1), nullptr);
    // The floor lies one below the door, so 12 gives y0 = 11, while 11 gives 10 and is refused.
    EXPECT_NE(StrongholdLayout::createByType("Straight", empty, draws, 0, 12, 0, 0, 1), nullptr);
    EXPECT_EQ(StrongholdLayout::createByType("Tower", empty, draws, 0, 40, 0, 0, 1), nullptr);
    EXPECT_EQ(StrongholdLayout::createByType("Straight", pieces, draws, a->boundingBox.x0 + 1,
                                             a->boundingBox.y0 + 1, a->boundingBox.z0, 0, 1),
              nullptr);
    auto tall = StrongholdLayout::createByType("Library", empty, draws, 0, 40, 0, 0, 6);
    ASSERT_NE(tall, nullptr);
    EXPECT_TRUE(static_cast<SHLibrary&>(*tall).isTall);
    StructurePieceList above;
    // The filler serves as a plain obstacle at y 45 to 50. A library from a door at y 40 has its
    // floor at 39: eleven high it would reach 49 and collide, six high it ends at 44 and fits.
    above.push_back(std::make_unique<SHFillerCorridor>(1, BoundingBox{-10, 45, -10, 20, 50, 30}, 0));
    auto low = StrongholdLayout::createByType("Library", above, draws, 0, 40, 0, 0, 6);
    ASSERT_NE(low, nullptr);
    EXPECT_FALSE(static_cast<SHLibrary&>(*low).isTall);
    EXPECT_EQ(low->boundingBox.getYSpan(), 6);
}

TEST(StrongholdTest, FillerCorridorsCloseADoorOntoAPieceAtTheSameHeight) {
    // A piece two tiles ahead of a south-facing door at the door's height.
    StructurePieceList pieces;
    // The wall of this piece nearest the door is at z 12, and its floor at y 39 is the floor that
    // a door at y 40 asks for.
    pieces.push_back(std::make_unique<SHFillerCorridor>(1, BoundingBox{0, 39, 12, 4, 43, 20}, 0));
    BoundingBox box;
    ASSERT_TRUE(SHFillerCorridor::findPieceBox(pieces, 1, 40, 10, 0, box));
    // The corridor runs from the door at z 10 to z 12 inclusive, overlapping the other piece by
    // one row so that no wall stays between them. That makes the three steps checked below.
    EXPECT_EQ(box, (BoundingBox{0, 39, 10, 4, 43, 12}));
    SHFillerCorridor filler(2, box, 0);
    EXPECT_EQ(filler.steps, 3);
    // At another height, or with nothing ahead: no filler.
    EXPECT_FALSE(SHFillerCorridor::findPieceBox(pieces, 1, 41, 10, 0, box));
    // From z -10 the piece begins 22 tiles ahead, too far for a filler to bridge.
    EXPECT_FALSE(SHFillerCorridor::findPieceBox(pieces, 1, 40, -10, 0, box));
}

TEST(StrongholdTest, TheSelectorWearsTheEdgesAndLeavesTheInsideAir) {
    SmoothStoneSelector selector;
    Random random(5u);
    Random mirror(5u);
    // The last argument says whether the tile is on the edge. Inside, the result is air and costs
    // no draw.
    selector.next(random, 1, 1, 1, false);
    EXPECT_EQ(selector.nextTile, FullTile::AIR);
    EXPECT_EQ(drawsBetween(mirror, random), 0);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        // The float is read from a copy, so the mirror stays in step with the selector until it is
        // advanced after the comparison. A value of 0.3 gives FullTile(98, 1), and 0.52 gives
        // FullTile(97, 2).
        const float f = Random(mirror).nextFloat();
        selector.next(random, 0, 0, 0, true);
        const FullTile expected = f < 0.2f    ? FullTile(98, 2)
                                  : f < 0.5f  ? FullTile(98, 1)
                                  : f < 0.55f ? FullTile(97, 2)
                                              : FullTile(98, 0);
        ASSERT_EQ(selector.nextTile, expected);
        mirror.nextFloat();
        // Id and data are packed into one key, 98 with data 2 becoming 1570, so the variants of
        // one id count separately.
        ++seen[selector.nextTile.id * 16 + selector.nextTile.data];
    }
    // The narrowest band is 0.05 wide, about 200 of the 4000 draws, so a missing variant would not
    // be chance.
    EXPECT_EQ(seen.size(), 4u);
}

// Builds the piece into every chunk of the world it meets.
void build(FeatureWorld& world, StructurePiece& piece, Random& random) {
    for (int32_t cx = -2; cx <= 2; ++cx) {
        for (int32_t cz = -2; cz <= 2; ++cz) {
            const BoundingBox chunk{cx * 16, 1, cz * 16, cx * 16 + 15, 512, cz * 16 + 15};
            if (piece.boundingBox.intersects(chunk)) {
                EXPECT_TRUE(piece.postProcess(*world.region, random, chunk));
            }
        }
    }
}

// Counts the chests among the tiles changed since the snapshot, and checks that each has its tile
// entity. A tile without one could hold no loot.
int32_t chests(FeatureWorld& world) {
    int32_t n = 0;
    for (const FeatureWorld::Change& change : world.changes()) {
        if (change.tile.id == 54) {
            auto* chest = dynamic_cast<ChestTileEntity*>(
                world.region->getTileEntity(change.pos.x, change.pos.y, change.pos.z));
            EXPECT_NE(chest, nullptr);
            ++n;
        }
    }
    return n;
}

TEST(StrongholdTest, TallLibrariesHaveTwoChestsAndABalcony) {
    // The height of the box decides the form: 11 is the tall library and 6 the low one.
    for (const int32_t height : {11, 6}) {
        SCOPED_TRACE(height);
        FeatureWorld world(2);
        world.fill({-32, 1, -32}, {47, 70, 47}, FullTile(1, 0));
        Random random(8u);
        // Spanning the chunk border at x 0.
        SHLibrary library(6, random, BoundingBox::forOrientation(-6, 40, -20, -4, -1, 0, 14, height, 15, 0),
                          0);
        world.snapshot();
        build(world, library, random);
        EXPECT_EQ(chests(world), height == 11 ? 2 : 1);
        // Local height 7 is y 46. The low library ends at y 44, so there the stone of the fill
        // must still stand.
        const TilePos shelfUp = library.getWorldPos(1, 7, 2);
        EXPECT_EQ(world.id(shelfUp.x, shelfUp.y, shelfUp.z), height == 11 ? 47 : 1);
        EXPECT_EQ(world.changed(85) > 0, height == 11);
        EXPECT_GT(world.changed(47), 100);
    }
}

TEST(StrongholdTest, APortalRoomPlacesItsFramesAndOneSpawner) {
    FeatureWorld world(2);
    world.fill({-32, 1, -32}, {47, 70, 47}, FullTile(1, 0));
    Random random(2u);
    // Local (5, 3, 6) lies east of the chunk border at x 0; the room spans it.
    SHPortalRoom room(7, BoundingBox::forOrientation(0, 40, -8, -4, -1, 0, 11, 8, 16, 0), 0);
    world.snapshot();
    // The box runs from x -4 to 6 and z -8 to 7, so it is built in four passes. The flag and the
    // counts below show that the passes do not repeat the frames or the spawner.
    build(world, room, random);
    EXPECT_TRUE(room.spawnerPlaced);
    EXPECT_EQ(world.changed(120), 12);
    EXPECT_EQ(world.changed(52), 1);
    const TilePos at = room.getWorldPos(5, 3, 6);
    auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(world.region->getTileEntity(at.x, at.y, at.z));
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->spawner->getEntityId(), 264999);
    EXPECT_GT(world.changed(11), 10);
    for (int32_t x = 4; x <= 6; ++x) {
        const TilePos frame = room.getWorldPos(x, 3, 8);
        // Only the two low bits of the data are compared, so the rest may vary from frame to
        // frame.
        EXPECT_EQ(world.at(frame.x, frame.y, frame.z).data & 3, 0);
    }
}

TEST(StrongholdTest, RoomCrossingsOfEveryTypeKeepTheirThreeExits) {
    for (int32_t type = 0; type < 5; ++type) {
        SCOPED_TRACE(type);
        FeatureWorld world(1);
        world.fill({-16, 1, -16}, {31, 70, 31}, FullTile(1, 0));
        Random random(1u);
        SHRoomCrossing room(2, random, BoundingBox::forOrientation(6, 40, 0, -4, -1, 0, 11, 7, 11, 0), 0);
        // Replaces whatever type the constructor chose, so that each of the five layouts is built
        // once.
        room.type = type;
        world.snapshot();
        build(world, room, random);
        // The points are the middles of the far wall and the two side walls. The world was solid
        // stone, so air there must have been carved. Naming std::pair in the first entry lets the
        // others be plain braces.
        for (const auto& [x, z] : {std::pair{5, 10}, {0, 5}, {10, 5}}) {
            const TilePos exit = room.getWorldPos(x, 2, z);
            EXPECT_EQ(world.id(exit.x, exit.y, exit.z), 0) << x << "," << z;
        }
        // Water has two ids, and either may be in the world after the room is built, so both are
        // counted.
        const int32_t water = world.changed(8) + world.changed(9);
        EXPECT_EQ(water > 0, type == 1);
        EXPECT_EQ(world.changed(4) > 0, type == 2);
    }
}

TEST(StrongholdTest, SaveKeysRoundTrip) {
    Random random(4u);
    SHFiveCrossing crossing(3, random, BoundingBox::forOrientation(0, 40, 0, -4, -3, 0, 10, 9, 11, 1), 1);
    crossing.entryDoor = kDoorwayGrates;
    // Two fields are set by hand and the others keep what the constructor gave them, so the round
    // trip covers both kinds.
    crossing.leftHigh = true;
    CompoundTag tag;
    crossing.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getInt("EntryDoor"), kDoorwayGrates);
    Random other(9u);
    SHFiveCrossing back(3, other, crossing.boundingBox, 1);
    back.readAdditionalSaveData(tag);
    EXPECT_EQ(back.entryDoor, kDoorwayGrates);
    EXPECT_EQ(back.leftLow, crossing.leftLow);
    EXPECT_TRUE(back.leftHigh);
    EXPECT_EQ(back.rightHigh, crossing.rightHigh);

    Random starts(1u);
    StrongholdStart start(starts, 0, 0);
    CompoundTag valid;
    start.addAdditionalSaveData(valid);
    // An empty tag has no validity entry, which reads as not valid. Reading the full tag
    // afterwards must turn the same object back.
    start.readAdditionalSaveData(CompoundTag());
    EXPECT_FALSE(start.isValid());
    start.readAdditionalSaveData(valid);
    EXPECT_TRUE(start.isValid());
}

TEST(StrongholdTest, AGeneratedWorldBuildsItsStrongholdsAtTheirChunks) {
    // The world's strongholds follow the test's village chunks: the link is
    // set before any chunk is made, so the positions come from them.
    TestVillages villages;
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    auto* source = dynamic_cast<RandomLevelSource*>(world.cache->parent);
    ASSERT_NE(source, nullptr);
    source->strongholds.villages = &villages;
    SeedOnly biomes(kSeed);
    // The source keeps its positions once they are found, so the villages have to be linked before
    // this call and before any chunk is decorated.
    const std::vector<ChunkPos> positions = source->strongholds.getPositions(biomes);
    ASSERT_EQ(positions.size(), 3u);
    const ChunkPos at = positions.front();
    ASSERT_TRUE(world.decorate(at));
    // A chunk three over starts nothing of its own.
    ASSERT_TRUE(world.decorate(ChunkPos(at.x + 3, at.z)));
    // The cache is shared state under this mutex, and a std::mutex cannot be locked twice by one
    // thread, so the decorating is finished before it is taken.
    std::lock_guard<std::mutex> lock(source->strongholds.mutex);
    // Two chunks were decorated but one start is cached, so the second chunk was served by the
    // first one's stronghold.
    ASSERT_EQ(source->strongholds.cachedStructures.size(), 1u);
    const StructureStart& start = *source->strongholds.cachedStructures.begin()->second;
    EXPECT_EQ(start.chunkX, at.x);
    EXPECT_EQ(start.chunkZ, at.z);
    EXPECT_GT(start.pieces.size(), 10u);
    const BoundingBox& stairs = start.pieces.front()->boundingBox;
    EXPECT_EQ(stairs.x0, at.x * 16 + 2);
    EXPECT_EQ(stairs.z0, at.z * 16 + 2);
    int32_t bricks = 0;
    const LevelChunk& chunk = world.load(at);
    for (int32_t y = stairs.y0; y <= stairs.y1; ++y) {
        // The mask gives the tile's place in its chunk for negative positions too: -30 & 15 is 2,
        // the start's offset.
        const TileID id = chunk.getTile(ChunkTilePos(stairs.x0 & 15, y, stairs.z0 & 15));
        // The conditional binds more loosely than the or, so either id adds one. Id 97 counts
        // because the wall selector also places it among the bricks.
        bricks += id == 98 || id == 97 ? 1 : 0;
    }
    EXPECT_EQ(bricks, stairs.getYSpan()) << "the staircase's corner column is all stone brick";
}

} // namespace
