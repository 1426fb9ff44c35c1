/*
 * Tests villages from the choice of chunk through the layout of pieces down to tiles, villagers,
 * chest loot and saved tags. The choice and layout tests use a source with a single biome and no
 * world; there isFeatureChunk has to run first, because createStart goes on with the generator it
 * leaves behind. The piece tests write into a small FeatureWorld, one chunk box at a time, as a
 * piece may span several chunks. Placement moves a piece's box to the measured ground, so expected
 * heights are taken from the box after placeAll.
 */
#include "world/level/levelgen/structure/VillageFeature.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/FeatureWorld.h"
#include "support/ItemTestEnvironment.h"
#include "util/Random.h"
#include "world/entity/npc/Villager.h"
#include "world/item/container/Container.h"
#include "world/level/biome/FixedBiomeSource.h"
#include "world/level/levelgen/structure/VillagePieces.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>

namespace {

constexpr int32_t kPlains = 1;
constexpr int32_t kDesert = 2;
constexpr int32_t kForest = 4;

// Opens createStart to the tests, so a start can be built and examined without going through a
// chunk generator.
class Villages : public VillageFeature {
public:
    using VillageFeature::createStart;
};

// One biome everywhere, answering the biome test by it.
class OneBiome : public FixedBiomeSource {
public:
    using FixedBiomeSource::FixedBiomeSource;
    // The position arguments are ignored, so the answer depends just on the list the feature
    // passes in. That lets a test switch the verdict for the same chunk by changing the biome id
    // alone.
    bool containsOnly(int32_t, int32_t, int32_t, const std::vector<int32_t>& allowed) override {
        return std::find(allowed.begin(), allowed.end(), biomeId) != allowed.end();
    }
};

// Both ends are inclusive, hence the + 15: chunk (-1, 0) gives x -16 to -1 and z 0 to 15.
BoundingBox chunkBox(int32_t cx, int32_t cz) {
    return BoundingBox{cx * 16, 1, cz * 16, cx * 16 + 15, 512, cz * 16 + 15};
}

class VillageFeatureTest : public testing::Test {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        ItemTestEnvironment::registerItems();
    }

    Villages feature;
    Random random;
};

TEST_F(VillageFeatureTest, EveryChunkOfARegionDrawsItsOwnCandidate) {
    OneBiome plains(0, kPlains);
    // With level seed 0, chunk (0, 0) draws 20 and 13: no candidate, and no
    // chunk of region (0, 0) is one.
    for (int x = 0; x < 40; ++x) {
        // Regions are 40 chunks wide, so this walks region (0, 0) completely. Negative chunks
        // round down: -34 and -37 both fall in region -1.
        for (int z = 0; z < 40; ++z) {
            ASSERT_FALSE(feature.isFeatureChunk(plains, random, ChunkPos(x, z))) << x << ", " << z;
        }
    }
    // Region (-1, -1) holds two.
    EXPECT_TRUE(feature.isFeatureChunk(plains, random, ChunkPos(-34, -37)));
    EXPECT_TRUE(feature.isFeatureChunk(plains, random, ChunkPos(-34, -26)));
    // Only plains, desert and savanna.
    OneBiome forest(0, kForest);
    EXPECT_FALSE(feature.isFeatureChunk(forest, random, ChunkPos(-34, -37)));
    OneBiome desert(0, kDesert);
    EXPECT_TRUE(feature.isFeatureChunk(desert, random, ChunkPos(-34, -37)));
    EXPECT_EQ(feature.radius, 4);
}

TEST_F(VillageFeatureTest, RememberedAnswersAndTheRowSearchAgreeWithTheTest) {
    OneBiome plains(0, kPlains);
    // Asked again, a candidate leaves the generator as the first answer did,
    // so its start is the same; a chunk that is none leaves it alone.
    Random first(1);
    // The two generators start from different seeds. They can agree afterwards only if
    // isFeatureChunk sets the state itself instead of drawing on from wherever the caller's
    // generator stood.
    Random second(2);
    ASSERT_TRUE(feature.isFeatureChunk(plains, first, ChunkPos(-34, -37)));
    ASSERT_TRUE(feature.isFeatureChunk(plains, second, ChunkPos(-34, -37)));
    EXPECT_TRUE(first.samePosition(second));
    // The probe must still match a fresh generator of seed 5, which shows that a rejected chunk
    // costs the caller no draws.
    Random probe(5);
    EXPECT_FALSE(feature.isFeatureChunk(plains, probe, ChunkPos(-34, -36)));
    EXPECT_TRUE(probe.samePosition(Random(5)));

    // Rows of every length around a batch of 16, over two regions, in a biome
    // that allows villages and in one that does not.
    OneBiome forest(0, kForest);
    int32_t found = 0;
    for (BiomeSource* biomes : {static_cast<BiomeSource*>(&plains), static_cast<BiomeSource*>(&forest)}) {
        // 1 and 7 stay below a batch, 16 fills one exactly, 23 leaves a rest of 7, and 40 is two
        // batches and a rest of 8.
        for (const int32_t length : {1, 7, 16, 23, 40}) {
            for (int32_t x = -45; x < 5; ++x) {
                std::vector<ChunkPos> row;
                for (int32_t i = 0; i < length; ++i) {
                    // Rows run along z from -45. In row x = -34 the candidate z = -37 sits at
                    // index 8 and z = -26 at index 19, so a length of 7 misses both and the second
                    // lies beyond the first batch.
                    row.emplace_back(x, -45 + i);
                }
                // The slow answer: ask chunk by chunk and keep the first index that passes, or -1
                // if none does. A new generator per chunk keeps one question from influencing the
                // next.
                int32_t expected = -1;
                for (int32_t i = 0; i < length && expected < 0; ++i) {
                    Random random;
                    expected = feature.isFeatureChunk(*biomes, random, row[static_cast<size_t>(i)]) ? i : -1;
                }
                ASSERT_EQ(feature.firstFeatureChunk(*biomes, row.data(), length), expected)
                    << "x " << x << ", length " << length;
                found += expected >= 0 ? 1 : 0;
            }
        }
    }
    // Keeps the comparison from passing on rows without any hit. In plains, row x = -34 alone
    // contributes three, for lengths 16, 23 and 40.
    EXPECT_GT(found, 2);
}

// The call to isFeatureChunk is more than a check: it puts random into the state from which
// createStart draws the layout. EXPECT is used because ASSERT needs a function that returns void.
std::unique_ptr<StructureStart> build(Villages& feature, BiomeSource& biomes, const ChunkPos& pos) {
    Random random;
    EXPECT_TRUE(feature.isFeatureChunk(biomes, random, pos));
    return feature.createStart(biomes, random, pos);
}

TEST_F(VillageFeatureTest, AVillageGrowsRoadsThenHousesWithinItsLimits) {
    OneBiome plains(0, kPlains);
    const ChunkPos villages[] = {ChunkPos(-34, -37), ChunkPos(-34, -26)};
    for (const ChunkPos pos : villages) {
        const std::unique_ptr<StructureStart> start = build(feature, plains, pos);
        ASSERT_TRUE(start->isValid());
        // The well is the first piece of the list, and the start's own bookkeeping hangs on it.
        const auto* well = dynamic_cast<const StartPiece*>(start->pieces[0].get());
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(well->boundingBox.x0, pos.x * 16 + 2);
        // This is the height before placement: 64 to 78, ends included, is 15 tiles. The real
        // ground is not measured until postProcess runs.
        EXPECT_EQ(well->boundingBox.y0, 64);
        EXPECT_EQ(well->boundingBox.y1, 78);
        EXPECT_TRUE(well->openRoads.empty());
        EXPECT_TRUE(well->openHouses.empty());
        EXPECT_FALSE(well->isDesert);

        std::map<std::string, int> counts;
        int roads = 0;
        for (size_t i = 0; i < start->pieces.size(); ++i) {
            const StructurePiece& piece = *start->pieces[i];
            const BoundingBox& b = piece.boundingBox;
            // Keyed by the type's runtime name. Its spelling differs between compilers, so the
            // limits below build their keys with typeid too instead of writing them out.
            ++counts[typeid(piece).name()];
            if (const auto* road = dynamic_cast<const StraightRoad*>(&piece)) {
                ++roads;
                EXPECT_EQ(road->buildDepth, 0);
                EXPECT_EQ(road->length % 7, 0);
                EXPECT_GE(road->length, 7);
                EXPECT_LE(road->length, 35);
                // A road can run along x or z, so the smaller side is taken as its width. With a
                // length of at least 7 the other side's difference is 6 or more and can't be
                // mistaken for it.
                EXPECT_EQ(std::min(b.x1 - b.x0, b.z1 - b.z0), 2) << "3 wide";
            } else if (i > 0) {
                EXPECT_EQ(piece.buildDepth, 1);
            }
            // Starting at i + 1 checks each pair once and never a piece against itself. Boxes are
            // compared as laid out, before the ground moves them in y.
            for (size_t j = i + 1; j < start->pieces.size(); ++j) {
                ASSERT_FALSE(b.intersects(start->pieces[j]->boundingBox)) << i << " and " << j;
            }
        }
        EXPECT_GE(roads, 1);
        const std::pair<const char*, int> limits[] = {
            {typeid(SimpleHouse).name(), 4},  {typeid(SmallTemple).name(), 1},
            {typeid(BookHouse).name(), 2},    {typeid(SmallHut).name(), 5},
            {typeid(PigHouse).name(), 2},     {typeid(DoubleFarmland).name(), 4},
            {typeid(Farmland).name(), 4},     {typeid(Smithy).name(), 1},
            {typeid(TwoRoomHouse).name(), 3},
        };
        for (const auto& [name, limit] : limits) {
            // These are upper limits, not exact counts. A type the village did not build is
            // missing from the map, and operator[] then supplies 0.
            EXPECT_LE(counts[name], limit) << name;
        }
    }
    // A desert village builds in sandstone, every piece of it.
    OneBiome desert(0, kDesert);
    const std::unique_ptr<StructureStart> start = build(feature, desert, villages[0]);
    for (const auto& piece : start->pieces) {
        // The static_cast is unchecked and relies on the pieces of a village start, well and roads
        // included, deriving from VillagePiece.
        EXPECT_TRUE(static_cast<const VillagePiece&>(*piece).isDesert);
    }
}

TEST_F(VillageFeatureTest, TheHouseChoiceFallsBackToALampPostAndStopsWhenEverythingIsBuilt) {
    OneBiome plains(0, kPlains);
    // The last argument is the table of house types; left empty, it stands for a village with
    // nothing more to build.
    StartPiece start(plains, random, 0, 0, {});
    StructurePieceList pieces;
    // Every type used up: nothing, not even a lamp post, and no draw.
    Random before = random;
    EXPECT_EQ(VillagePiece::makeHouse(start, pieces, random, 40, 64, 40, 0, 1), nullptr);
    EXPECT_EQ(random._genRandInt32(), before._genRandInt32());

    // Each try ends on a type at its limit or on the type placed last.
    start.pieceWeights = {{"SmallTemple", 20, 0, 1, 0, false}, {"SimpleHouse", 4, 4, 4, 0, false}};
    start.lastTypeName = "SmallTemple";
    before = random;
    std::unique_ptr<StructurePiece> post = VillagePiece::makeHouse(start, pieces, random, 40, 64, 40, 0, 1);
    EXPECT_NE(dynamic_cast<LightPost*>(post.get()), nullptr);
    EXPECT_EQ(start.lastTypeName, "SmallTemple") << "a lamp post is no type";
    // Moves the copy on by five draws so that it should stand where makeHouse left the real
    // generator.
    for (int i = 0; i < 5; ++i) {
        before._genRandInt32();
    }
    EXPECT_EQ(random._genRandInt32(), before._genRandInt32()) << "five tries, one draw each";

    // A single-entry table repeats its type.
    start.pieceWeights = {{"SmallTemple", 20, 0, 1, 0, false}};
    std::unique_ptr<StructurePiece> temple = VillagePiece::makeHouse(start, pieces, random, 40, 64, 40, 0, 1);
    EXPECT_NE(dynamic_cast<SmallTemple*>(temple.get()), nullptr);
    EXPECT_TRUE(start.pieceWeights.empty());
}

TEST_F(VillageFeatureTest, DesertVillagesSubstituteSandstone) {
    OneBiome plains(0, kPlains);
    StartPiece start(plains, random, 0, 0, {});
    start.isDesert = true;
    struct Case {
        FullTile in;
        FullTile out;
    };
    // Stairs keep their data, as {53, 3} becomes {128, 3}, because it holds their facing. Logs
    // lose theirs: {17, 3} becomes {24, 0}. The last three rows have no sandstone form and come
    // back unchanged.
    const Case cases[] = {
        {{17, 3}, {24, 0}},   {{162, 1}, {24, 0}}, {{4, 0}, {24, 0}},   {{198, 0}, {24, 0}},
        {{5, 0}, {24, 2}},    {{53, 3}, {128, 3}}, {{67, 1}, {128, 1}}, {{85, 0}, {85, 0}},
        {{102, 0}, {102, 0}}, {{50, 5}, {50, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(start.substituteTile(c.in), c.out) << int(c.in.id);
    }
    start.isDesert = false;
    // Without the flag the same planks pass through, so the swap depends on isDesert and not on
    // the tile alone.
    EXPECT_EQ(start.substituteTile(FullTile(5, 0)), FullTile(5, 0));
}

class VillagePiecesTest : public VillageFeatureTest {
protected:
    void SetUp() override {
        // The base class does the registrations first, before ground() writes tiles into the
        // world.
        VillageFeatureTest::SetUp();
        world.ground(69, 2);
    }

    // Offers the piece each chunk box it touches, as chunk decoration would. The 5 by 5 chunks
    // reach from tile -32 to 47 in x and z; parts of a piece beyond that are not placed. The box
    // is read anew in each round because postProcess may have moved it.
    void placeAll(StructurePiece& piece) {
        Random r(7);
        for (int cx = -2; cx <= 2; ++cx) {
            for (int cz = -2; cz <= 2; ++cz) {
                const BoundingBox cb = chunkBox(cx, cz);
                if (piece.boundingBox.intersects(cb)) {
                    EXPECT_TRUE(piece.postProcess(*world.region, r, cb));
                }
            }
        }
    }

    // The pointers are borrowed from the dimension, and their order is that of entitiesById, so
    // callers shouldn't rely on who comes first.
    std::vector<Villager*> villagers() {
        std::vector<Villager*> out;
        for (const auto& [id, entity] : world.world.dimension.entitiesById) {
            if (auto* villager = dynamic_cast<Villager*>(entity)) {
                out.push_back(villager);
            }
        }
        return out;
    }

    FeatureWorld world{2};
    OneBiome plains{0, kPlains};
};

TEST_F(VillagePiecesTest, TheWellStandsOnTheMeasuredGroundWithStillWater) {
    StartPiece well(plains, random, -3, -3, {});
    // A chunk box below 64 measures nothing and places nothing.
    EXPECT_TRUE(well.postProcess(*world.region, random, BoundingBox{-16, 1, -16, -1, 60, -1}));
    // -1 means not measured yet. It has to survive a call that found no ground, so that a later
    // chunk box can still settle the height, as placeAll does next.
    EXPECT_EQ(well.heightPosition, -1);
    EXPECT_EQ(well.boundingBox.y0, 64);
    placeAll(well);
    // Ground 70 (one above the grass at 69): the top 3 above it.
    EXPECT_EQ(well.heightPosition, 70);
    // The top goes to 70 + 3 = 73, which is 5 below the planned 78; the whole box shifts by that,
    // taking the bottom from 64 to 59.
    EXPECT_EQ(well.boundingBox.y1, 73);
    EXPECT_EQ(well.boundingBox.y0, 59);
    const int y0 = well.boundingBox.y0;
    // Water shaft with cobblestone walls, whatever the orientation.
    EXPECT_EQ(world.at(-1, y0 + 5, -1), FullTile(9, 0));
    EXPECT_EQ(world.id(-2, y0 + 5, -2), 4);
    EXPECT_EQ(world.id(-3, y0 + 11, -3), 198) << "the rim";
    EXPECT_EQ(world.id(-2, y0 + 13, -2), 85);
    // This is y 59 + 15 = 74, one above the box's top of 73: the roof is written although it lies
    // outside the piece's own box.
    EXPECT_EQ(world.id(-1, y0 + 15, -1), 4) << "the roof";
}

TEST_F(VillagePiecesTest, GroundBelowSeaLevelCountsAsSixtyFour) {
    FeatureWorld low{1};
    low.ground(50, 2);
    Random r;
    // x 2 to 6 and z 2 to 6, ends included, make a footprint of 25 columns, all within chunk (0,
    // 0).
    SimpleHouse house(nullptr, 1, r, BoundingBox{2, 64, 2, 6, 69, 6}, 0);
    EXPECT_EQ(house.measureGroundHeight(*low.region, chunkBox(0, 0)), 64);
    EXPECT_EQ(house.measureGroundHeight(*low.region, chunkBox(1, 0)), -1) << "no column in the chunk";
    // Half the footprint at 70, half at 64 or lower: the average.
    low.fill(TilePos(2, 51, 2), TilePos(6, 69, 3), FullTile(1, 0));
    // The filled columns change the ground's height, so the heightmaps are brought up to date
    // before it is measured again.
    low.recalcHeightmaps();
    // z 2 and 3 are raised, 10 columns whose stone ends at 69 and so count as 70. The other 15 end
    // at 50 and count as 64. That is (700 + 960) / 25 = 66.4, cut to 66 by the integer division.
    EXPECT_EQ(house.measureGroundHeight(*low.region, chunkBox(0, 0)), (70 * 10 + 64 * 15) / 25);
}

TEST_F(VillagePiecesTest, ARoadPavesTheTopTileAndBridgesWater) {
    world.fill(TilePos(0, 69, 3), TilePos(2, 69, 4), FullTile(9, 0));
    world.recalcHeightmaps();
    // The box says y 64 to 66, but the paving is expected at 69: a road follows the surface and
    // not its box.
    StraightRoad road(nullptr, 0, BoundingBox{0, 64, 0, 2, 66, 6}, 0);
    placeAll(road);
    EXPECT_EQ(world.at(1, 69, 1), FullTile(198, 0));
    EXPECT_EQ(world.at(1, 69, 3), FullTile(5, 0));
    EXPECT_EQ(world.id(1, 70, 1), 0) << "nothing above is touched";

    StraightRoad desert(nullptr, 0, BoundingBox{8, 64, 0, 10, 66, 6}, 0);
    // Set before placement, because tiles are swapped as they are written: 198 turns into {24, 0}
    // and the planks over water into {24, 2}. The road lies at x 8 to 10, clear of the first one.
    desert.isDesert = true;
    world.fill(TilePos(8, 69, 3), TilePos(10, 69, 3), FullTile(9, 0));
    world.recalcHeightmaps();
    placeAll(desert);
    EXPECT_EQ(world.at(9, 69, 1), FullTile(24, 0));
    EXPECT_EQ(world.at(9, 69, 3), FullTile(24, 2));
}

TEST_F(VillagePiecesTest, APigHouseSpawnsAButcherThenAFarmerOnce) {
    Random r;
    PigHouse house(nullptr, 1, r, BoundingBox{2, 64, 2, 10, 70, 12}, 0);
    // Placement comes first, since it settles the house's height and the villagers stand at y0 +
    // 1.
    placeAll(house);
    // The first villager's tile lies outside the area: neither spawns.
    house.postProcessMobsAt(*world.region, r, BoundingBox{7, 1, 0, 16, 512, 16});
    // The count has to stay 0 here. It records how many villagers have been spawned, so raising it
    // for a missed one would keep that villager from ever appearing.
    EXPECT_EQ(house.villagerCount, 0);
    const BoundingBox area{0, 1, 0, 16, 512, 16};
    house.postProcessMobsAt(*world.region, r, area);
    // Repeats the call with the same area: with the count at 2 there is nobody left to spawn.
    house.postProcessMobsAt(*world.region, r, area);
    EXPECT_EQ(house.villagerCount, 2);
    const std::vector<Villager*> spawned = villagers();
    ASSERT_EQ(spawned.size(), 2u);
    std::multiset<int> professions;
    for (const Villager* v : spawned) {
        professions.insert(v->getProfession());
        EXPECT_EQ(v->getPos().y, static_cast<float>(house.boundingBox.y0 + 1));
    }
    // A multiset ignores order but keeps duplicates, so two villagers of one profession, such as
    // {0, 0}, would fail.
    EXPECT_EQ(professions, (std::multiset<int>{0, 4}));
}

TEST_F(VillagePiecesTest, ASmithyHasItsForgeAndOneChestOfItsLoot) {
    Random r;
    Smithy smithy(nullptr, 1, r, BoundingBox{-5, 64, -3, 4, 69, 3}, 0);
    // The box spans x -5 to 4 and z -3 to 3, so it crosses four chunks and postProcess runs four
    // times. chestPlaced carries over between those calls, which keeps the chest from being placed
    // and filled again.
    placeAll(smithy);
    EXPECT_TRUE(smithy.chestPlaced);
    const int y0 = smithy.boundingBox.y0;
    EXPECT_EQ(y0, 70);
    ASSERT_EQ(world.id(0, y0 + 1, 2), 54);
    auto* chest = dynamic_cast<Container*>(world.region->getTileEntity(TilePos(0, y0 + 1, 2)));
    ASSERT_NE(chest, nullptr);
    // The ids the chest may hold. Which of them appear is random, so the test requires at least
    // one stack and nothing from outside the set.
    const std::set<int> loot = {388, 265, 266, 297, 260, 257, 267, 307, 306, 308, 309, 49, 6, 351, 329};
    int stacks = 0;
    for (int slot = 0; slot < chest->getContainerSize(); ++slot) {
        if (const ItemInstance* item = chest->getItem(slot); item != nullptr && item->count > 0) {
            ++stacks;
            EXPECT_TRUE(loot.contains(item->getId())) << item->getId();
        }
    }
    EXPECT_GE(stacks, 1);
    EXPECT_TRUE(world.id(2, y0 + 1, 2) == 10 || world.id(2, y0 + 1, 2) == 11)
        << "the forge's lava, ticked once";
    EXPECT_EQ(world.id(1, y0 + 2, 0), 61) << "a furnace";
}

TEST_F(VillagePiecesTest, ADesertHouseIsSandstoneButKeepsItsGlassAndTorch) {
    Random r;
    SimpleHouse house(nullptr, 1, r, BoundingBox{2, 64, 2, 6, 69, 6}, 0);
    // The plain tiles are cobblestone, planks and logs, which become {24, 0}, {24, 2} and {24, 0}.
    // Glass panes and torches have no substitute.
    house.isDesert = true;
    placeAll(house);
    const int y0 = house.boundingBox.y0;
    EXPECT_EQ(world.at(3, y0, 3), FullTile(24, 0)) << "floor";
    EXPECT_EQ(world.at(2, y0 + 2, 3), FullTile(24, 2)) << "planks wall";
    EXPECT_EQ(world.id(2, y0 + 2, 4), 102) << "glass pane";
    EXPECT_EQ(world.id(4, y0 + 3, 3), 50) << "torch";
    EXPECT_EQ(world.at(2, y0 + 4, 2), FullTile(24, 0)) << "log roof edge";
}

} // namespace

namespace {

TEST_F(VillageFeatureTest, ARoadIsShortenedBySevensUntilItFits) {
    StructurePieceList pieces;
    // A piece 30 tiles south of the foot: a road of 35 or 28 collides.
    pieces.push_back(std::make_unique<LightPost>(nullptr, 1, BoundingBox{0, 64, 30, 2, 67, 31}, 0));
    for (int i = 0; i < 6; ++i) {
        const BoundingBox box = StraightRoad::findPieceBox(pieces, random, 0, 64, 0, 0);
        // A box with x1 below x0 is the sign for no road; here there must be one.
        ASSERT_FALSE(box.x1 < box.x0);
        // A road of 35 would cover z 0 to 34 and meet the post at 30. One of 28 ends at z 27 and
        // clears it. The length is drawn anew in each round, so shorter roads are fine too.
        EXPECT_LE(box.z1 - box.z0 + 1, 28);
        EXPECT_EQ((box.z1 - box.z0 + 1) % 7, 0);
    }
    // Blocked at the foot: no road at all, after its one draw.
    pieces.push_back(std::make_unique<LightPost>(nullptr, 1, BoundingBox{0, 64, 3, 2, 67, 4}, 0));
    Random before = random;
    const BoundingBox none = StraightRoad::findPieceBox(pieces, random, 0, 64, 0, 0);
    EXPECT_TRUE(none.x1 < none.x0);
    before._genRandInt32();
    EXPECT_EQ(random._genRandInt32(), before._genRandInt32());
}

TEST_F(VillageFeatureTest, PiecesSaveAndLoadTheirOwnKeys) {
    Random r(5);
    DoubleFarmland field(nullptr, 1, r, BoundingBox{0, 64, 0, 12, 67, 8}, 0);
    field.heightPosition = 70;
    field.villagerCount = 0;
    field.isDesert = true;
    CompoundTag tag;
    field.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getInt("HPos"), 70);
    EXPECT_TRUE(tag.getBoolean("Desert"));
    // A different seed from the first field's, so that equal crops after loading come from the tag
    // and not from the same draws.
    Random other(6);
    DoubleFarmland loaded(nullptr, 1, other, BoundingBox{0, 64, 0, 12, 67, 8}, 0);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.heightPosition, 70);
    EXPECT_TRUE(loaded.isDesert);
    EXPECT_EQ(loaded.cropA, field.cropA);
    EXPECT_EQ(loaded.cropB, field.cropB);
    EXPECT_EQ(loaded.cropC, field.cropC);
    EXPECT_EQ(loaded.cropD, field.cropD);

    SmallHut hut(nullptr, 1, r, BoundingBox{0, 64, 0, 3, 69, 4}, 0);
    // Both fields are overwritten by hand, so the tag is compared with known values whatever the
    // constructor drew.
    hut.tablePosition = 2;
    hut.lowRoof = true;
    CompoundTag hutTag;
    hut.addAdditionalSaveData(hutTag);
    EXPECT_EQ(hutTag.getInt("T"), 2);
    EXPECT_TRUE(hutTag.getBoolean("C"));

    StraightRoad road(nullptr, 0, BoundingBox{0, 64, 0, 2, 66, 20}, 0);
    // The length comes from the box: z 0 to 20, ends included, is 21.
    EXPECT_EQ(road.length, 21);
    CompoundTag roadTag;
    road.addAdditionalSaveData(roadTag);
    EXPECT_EQ(roadTag.getInt("Length"), 21);
    // The road was never placed, so the unmeasured mark -1 is what gets saved.
    EXPECT_EQ(roadTag.getInt("HPos"), -1);

    // Missing keys read as 0 and false.
    Smithy smithy(nullptr, 1, r, BoundingBox{0, 64, 0, 9, 69, 6}, 0);
    // Set to true first, so that the false below proves the load overwrote it. heightPosition
    // likewise goes from -1 to 0, which means a tag without HPos does not read as unmeasured.
    smithy.chestPlaced = true;
    smithy.readAdditionalSaveData(CompoundTag());
    EXPECT_FALSE(smithy.chestPlaced);
    EXPECT_EQ(smithy.heightPosition, 0);
}

} // namespace
