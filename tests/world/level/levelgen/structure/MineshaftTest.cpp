/*
 * Tests mineshafts from the choice of their chunks to the tiles in a generated world. A start
 * grows a tree of pieces from one room, then moves the whole tree to its height; postProcess later
 * carves the pieces chunk by chunk. The tests rebuild starts from fixed seeds and check the shape
 * of the tree, its height and materials, the supports and spawner of a corridor, and the saved
 * keys. The last one predicts a mineshaft chunk from the seed alone, decorates it in a real world
 * and looks for the room there.
 */
#include "world/level/levelgen/structure/MineshaftFeature.h"

#include "support/DrawCount.h"
#include "support/FeatureWorld.h"
#include "support/GeneratedWorld.h"
#include "util/Random.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/RandomLevelSource.h"
#include "world/level/levelgen/structure/MineshaftPieces.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

constexpr uint32_t kSeed = 12345;

// A biome source answering one biome everywhere.
class OneBiome : public BiomeSource {
public:
    // In the initialiser `biome(biome)` the outer name is the member and the inner one the
    // parameter.
    OneBiome(uint32_t seed, Biome* biome) : BiomeSource(seed), biome(biome) {}
    // Ignores the position, so a test decides on its own whether a start sees a mesa or not.
    Biome* getBiome(int32_t, int32_t) override { return biome; }
    Biome* biome;
};

// Reads the table at the time of the call, so the biomes must be registered first; the mesa test
// builds a FeatureWorld for that.
Biome* mesaBiome() {
    return Biome::biomes[BiomeId::kMesa];
}

// The visit's random of chunk `pos` as addFeature hands it to the test.
Random visitRandom(uint32_t seed, const ChunkPos& pos) {
    Random factors;
    uint32_t t = 0;
    uint32_t u = 0;
    // Fills `t` and `u` from the world seed; together with the chunk position they give the seed
    // of the visit.
    LargeFeature::factorsFor(factors, seed, t, u);
    Random visit(LargeFeature::visitSeed(seed, t, u, pos.x, pos.z));
    // One number is spent before the feature sees the random. Leaving it out would shift every
    // later draw, and the search would find other chunks than the world does.
    visit._genRandInt32();
    return visit;
}

// The first feature chunk found walking out from `from` along x.
std::optional<ChunkPos> findMineshaft(MineshaftFeature& feature, BiomeSource& biomes, uint32_t seed,
                                      const ChunkPos& from, int32_t span) {
    // Covers a square of span x span chunks, with z running fastest, and stops at the first hit.
    for (int32_t x = from.x; x < from.x + span; ++x) {
        for (int32_t z = from.z; z < from.z + span; ++z) {
            // A new random for each chunk: the test of one chunk uses up draws, and a shared one
            // would make the next answer depend on the chunks before it.
            Random visit = visitRandom(seed, ChunkPos(x, z));
            if (feature.isFeatureChunk(biomes, visit, ChunkPos(x, z))) {
                return ChunkPos(x, z);
            }
        }
    }
    return std::nullopt;
}

// Checks what must hold for any start: the room comes first, no two pieces overlap, and the depth
// and reach stay limited. The list must not be empty, since its front is read at once.
void expectSoundTree(const StructureStart& start) {
    const StructurePiece& room = *start.pieces.front();
    EXPECT_NE(dynamic_cast<const MineshaftRoom*>(&room), nullptr);
    BoundingBox around = BoundingBox::empty();
    for (size_t i = 0; i < start.pieces.size(); ++i) {
        const StructurePiece& piece = *start.pieces[i];
        around.expand(piece.boundingBox);
        EXPECT_LE(piece.buildDepth, 9);
        // Starting at i + 1 compares each pair once and never a piece with itself.
        for (size_t j = i + 1; j < start.pieces.size(); ++j) {
            EXPECT_FALSE(piece.boundingBox.intersects(start.pieces[j]->boundingBox)) << i << " meets " << j;
        }
        // Feet lie within 80 of the room's corner; a piece reaches at most 20 past its foot.
        EXPECT_LE(std::abs(piece.boundingBox.x0 - room.boundingBox.x0), 101);
        EXPECT_LE(std::abs(piece.boundingBox.z0 - room.boundingBox.z0), 101);
        if (const auto* corridor = dynamic_cast<const MineshaftCorridor*>(&piece)) {
            EXPECT_GE(corridor->sectionCount, 1); // shortened down to one section where it meets a piece
            EXPECT_LE(corridor->sectionCount, 4);
            // Orientations 1 and 3 run along x, the others along z. The length along that axis is
            // five blocks per section, so four sections make 20.
            const int32_t length = corridor->orientation == 1 || corridor->orientation == 3
                                       ? piece.boundingBox.getXSpan()
                                       : piece.boundingBox.getZSpan();
            EXPECT_EQ(length, corridor->sectionCount * 5);
        }
    }
    // The start's box must be the exact union of its pieces, which also shows that it was kept in
    // step when the tree was moved.
    EXPECT_EQ(around, start.boundingBox);
}

TEST(MineshaftTest, FeatureChunksGrowWithTheDistanceFromTheOrigin) {
    MineshaftFeature feature;
    // One source serves all 20000 seeds, as the seed that varies here is that of the random passed
    // in.
    OneBiome biomes(kSeed, nullptr);
    int32_t near = 0;
    int32_t far = 0;
    for (uint32_t seed = 0; seed < 20000; ++seed) {
        Random origin(seed);
        Random mirror(seed);
        EXPECT_FALSE(feature.isFeatureChunk(biomes, origin, ChunkPos(0, 0)));
        // Counts how many numbers the origin check used. It may stop after the first draw, so one
        // or two are allowed, though the answer at the origin is always no.
        const int32_t draws = drawsBetween(mirror, origin);
        EXPECT_TRUE(draws == 1 || draws == 2) << draws;
        Random a(seed);
        near += feature.isFeatureChunk(biomes, a, ChunkPos(-8, 3)) ? 1 : 0;
        Random b(seed);
        far += feature.isFeatureChunk(biomes, b, ChunkPos(2, -300)) ? 1 : 0;
    }
    EXPECT_GT(far, 40); // 0.4 %: 80 expected
    EXPECT_LT(far, 130);
    // With 80 hits far out, 8 are expected near the origin and the limit is 20, so chance has room
    // without hiding a missing distance rule.
    EXPECT_LT(near, far / 4); // 10 % of that
}

TEST(MineshaftTest, StartsGrowASoundTreeSunkBelowTheSea) {
    MineshaftFeature feature;
    OneBiome biomes(kSeed, Biome::plains);
    int32_t rooms = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        MineshaftStart start(biomes, random, 50, -7);
        Random again(seed);
        // Built from the same seed, so the tree must come out identical piece by piece; a saved or
        // revisited world relies on such repeatable draws.
        MineshaftStart twin(biomes, again, 50, -7);
        ASSERT_EQ(start.pieces.size(), twin.pieces.size());
        for (size_t i = 0; i < start.pieces.size(); ++i) {
            EXPECT_EQ(start.pieces[i]->boundingBox, twin.pieces[i]->boundingBox);
        }
        expectSoundTree(start);
        const auto& room = static_cast<const MineshaftRoom&>(*start.pieces.front());
        EXPECT_EQ(room.orientation, StructurePiece::kNoOrientation);
        // The room starts two blocks into its chunk: 50 * 16 + 2 = 802, and in z -7 * 16 + 2 =
        // -110.
        EXPECT_EQ(room.boundingBox.x0, 50 * 16 + 2);
        EXPECT_EQ(room.boundingBox.z0, -7 * 16 + 2);
        EXPECT_GE(room.boundingBox.getXSpan(), 8);
        EXPECT_LE(room.boundingBox.getXSpan(), 13);
        EXPECT_LE(start.boundingBox.y1, 52);
        // Spans count both ends, so y1 of at least the span means that the lowest block is at y 1
        // or higher.
        EXPECT_GE(start.boundingBox.y1, start.boundingBox.getYSpan());
        EXPECT_EQ(room.data.planks, FullTile(5, 0));
        rooms += start.pieces.size() > 1 ? 1 : 0;
        // Each entrance belongs to a piece that branched off the room, and the room itself is one
        // more, so the list can't be shorter than that.
        EXPECT_EQ(room.entrances.size() + 1 <= start.pieces.size(), true);
    }
    EXPECT_EQ(rooms, 30) << "outside a mesa every room branches";
}

TEST(MineshaftTest, MesaMineshaftsAreDarkLiftedAndBranchHalfAsOften) {
    // Built for its side effect of filling the registries; the mesa biome is read from them on the
    // next lines.
    FeatureWorld registries(0);
    ASSERT_NE(mesaBiome(), nullptr);
    ASSERT_EQ(mesaBiome()->kind, Biome::kKindMesa);
    OneBiome biomes(kSeed, mesaBiome());
    int32_t lone = 0;
    const int32_t starts = 200;
    for (uint32_t seed = 1; seed <= starts; ++seed) {
        Random random(seed);
        MineshaftStart start(biomes, random, 3, 3);
        // Cast to the base piece, which is enough to reach the materials that the tree was given.
        const auto& room = static_cast<const MineshaftPiece&>(*start.pieces.front());
        EXPECT_EQ(room.data.planks, FullTile(5, 5));
        EXPECT_EQ(room.data.fence, FullTile(85, 5));
        // Mesa starts are centred near y 68 instead of being sunk: a span of 21 gives y1 = 10 + 68
        // = 78 and a bottom at 58.
        EXPECT_EQ(start.boundingBox.y1, start.boundingBox.getYSpan() / 2 + 68);
        lone += start.pieces.size() == 1 ? 1 : 0;
    }
    // A start of one piece is a room that did not branch. About half of the 200 should be such,
    // and 67 to 132 are accepted.
    EXPECT_GT(lone, starts / 3);
    EXPECT_LT(lone, starts * 2 / 3);
}

TEST(MineshaftTest, CorridorsHaveTheirSupportsAndOneSpiderSpawner) {
    FeatureWorld world(2);
    world.fill({-32, 1, -32}, {47, 60, 47}, FullTile(1, 0));
    world.recalcHeightmaps();
    // Four sections running north from z 17: supports at local z 2, 7, 12, 17.
    BoundingBox box;
    StructurePieceList none;
    Random draws(1u);
    int32_t spiderSeeds = 0;
    // Whether a corridor has spiders is drawn, so seeds are tried until three such corridors were
    // seen or the seeds run out.
    for (uint32_t seed = 1; seed < 400 && spiderSeeds < 3; ++seed) {
        Random random(seed);
        // The box is 20 long in z, from -2 to 17, which makes the four sections asserted below.
        MineshaftCorridor corridor(MineshaftData(), 1, random, {4, 30, -2, 6, 32, 17}, 2);
        if (!corridor.withSpiders) {
            continue;
        }
        ++spiderSeeds;
        ASSERT_EQ(corridor.sectionCount, 4);
        for (int32_t cx = -2; cx <= 2; ++cx) {
            for (int32_t cz = -2; cz <= 2; ++cz) {
                // Carves the corridor as the game would, one chunk at a time. Its z range touches
                // chunks -1, 0 and 1, so postProcess runs three times, and each run must respect
                // what the earlier ones did.
                const BoundingBox chunk{cx * 16, 1, cz * 16, cx * 16 + 15, 512, cz * 16 + 15};
                if (corridor.boundingBox.intersects(chunk)) {
                    EXPECT_TRUE(corridor.postProcess(*world.region, random, chunk));
                }
            }
        }
        for (int32_t z : {2, 7, 12, 17}) {
            // Local z counts from the corridor's start at world z 17, so 2, 7, 12 and 17 lie at
            // world z 15, 10, 5 and 0.
            const TilePos post = corridor.getWorldPos(0, 0, z);
            EXPECT_EQ(world.at(post.x, post.y, post.z), FullTile(85, 0)) << z;
            EXPECT_EQ(world.id(corridor.getWorldPos(2, 1, z).x, 31, post.z), 85) << z;
        }
        int32_t spawners = 0;
        // Scans the middle column at floor height over the full length, so a second spawner placed
        // by another chunk's run would be counted.
        for (int32_t z = -2; z <= 17; ++z) {
            if (world.id(5, 30, z) == 52) {
                ++spawners;
                // The tile alone is not enough: its tile entity must exist as well, and be of the
                // spawner type, before the entity id can be read.
                auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(world.region->getTileEntity(5, 30, z));
                ASSERT_NE(spawner, nullptr);
                EXPECT_EQ(spawner->spawner->getEntityId(), 2856);
            }
        }
        EXPECT_EQ(spawners, 1);
        EXPECT_TRUE(corridor.spawnerPlaced);
        // Makes the ground solid again, so that supports or a spawner from this corridor can't
        // count for the next.
        world.fill({-32, 1, -32}, {47, 60, 47}, FullTile(1, 0));
    }
    // Fails if the loop ran out of seeds, in which case the checks inside would have passed
    // without being run often enough.
    EXPECT_EQ(spiderSeeds, 3);
}

TEST(MineshaftTest, APieceBesideLiquidIsDroppedAndLeavesNothing) {
    FeatureWorld world(1);
    world.fill({-16, 1, -16}, {31, 60, 31}, FullTile(1, 0));
    // The corridor's box ends at x 7, so x 8 lies just outside it: liquid that only touches the
    // wall is enough to drop the piece.
    world.fill({8, 31, 2}, {8, 31, 2}, FullTile(9, 0)); // beside the corridor's east wall
    StructureStart start(0, 0);
    Random random(3u);
    start.pieces.push_back(
        std::make_unique<MineshaftCorridor>(MineshaftData(), 1, random, BoundingBox{5, 30, 0, 7, 32, 9}, 0));
    // The piece was added by hand, so the start's box has to be computed before the start is
    // processed.
    start.computeBox();
    // Taken after the stone and the liquid are in place, so that changes() lists only what
    // postProcess did.
    world.snapshot();
    start.postProcess(*world.region, random, {0, 1, 0, 15, 512, 15});
    // The piece is removed from the list, not merely skipped, so a later chunk would not carve a
    // part of it either.
    EXPECT_TRUE(start.pieces.empty());
    EXPECT_TRUE(world.changes().empty());
}

TEST(MineshaftTest, SaveKeysRoundTrip) {
    Random random(5u);
    MineshaftCorridor corridor(MineshaftData(), 2, random, {0, 20, 0, 2, 22, 14}, 0);
    // Set by hand so that the values to be saved do not depend on the draws of the constructor.
    corridor.withRails = true;
    corridor.spawnerPlaced = true;
    CompoundTag tag;
    corridor.addAdditionalSaveData(tag);
    // This box is 10 long, for two sections, while the saved corridor is 15 long, for three.
    // Reading 3 below thus proves that the value came from the tag.
    MineshaftCorridor back(MineshaftData(), 2, random, {0, 20, 0, 2, 22, 9}, 0);
    back.readAdditionalSaveData(tag);
    EXPECT_EQ(back.sectionCount, 3);
    EXPECT_TRUE(back.withRails);
    EXPECT_TRUE(back.spawnerPlaced);
    EXPECT_FALSE(back.withSpiders);

    Random rooms(6u);
    MineshaftRoom room(MineshaftData(), rooms, 0, 0);
    // Twelve different numbers, so that swapped coordinates or boxes in the wrong order would
    // show.
    room.entrances = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    CompoundTag roomTag;
    room.addAdditionalSaveData(roomTag);
    MineshaftRoom read(MineshaftData(), rooms, 0, 0);
    read.readAdditionalSaveData(roomTag);
    EXPECT_EQ(read.entrances, room.entrances);
}

TEST(MineshaftTest, AGeneratedWorldHasItsMineshaftWhereTheVisitsPutIt) {
    GeneratedWorld world(kSeed, GeneratorType::Infinite);
    // The level source sits behind the chunk cache; the cast reaches its mineshaft feature, so
    // that the search asks the same object that the world uses.
    auto* source = dynamic_cast<RandomLevelSource*>(world.cache->parent);
    ASSERT_NE(source, nullptr);
    OneBiome biomes(kSeed, Biome::plains);
    // Searches chunks 30 to 69 on both axes, away from the origin, where mineshafts are more
    // frequent.
    const std::optional<ChunkPos> found =
        findMineshaft(source->mineshafts, biomes, kSeed, ChunkPos(30, 30), 40);
    ASSERT_TRUE(found.has_value());
    const ChunkPos at = *found;
    ASSERT_TRUE(world.decorate(at));
    // The cache is read under the feature's own mutex. The guard lasts to the end of the test, so
    // `start` and `room`, which point into the cache, are used while it is held.
    std::lock_guard<std::mutex> lock(source->mineshafts.mutex);
    const StructureStart* start = nullptr;
    for (const auto& [key, cached] : source->mineshafts.cachedStructures) {
        // Compares the chunk stored in each start, so the test does not need to know how the map's
        // keys are formed.
        if (cached->chunkX == at.x && cached->chunkZ == at.z) {
            start = cached.get();
        }
    }
    ASSERT_NE(start, nullptr);
    ASSERT_FALSE(start->pieces.empty());
    const auto* room = dynamic_cast<const MineshaftRoom*>(start->pieces.front().get());
    // Pieces beside liquid are dropped during decoration, so the front is the room only if it was
    // spared.
    ASSERT_NE(room, nullptr) << "the room stood clear of liquid in this world";
    const BoundingBox& b = room->boundingBox;
    EXPECT_EQ(b.x0, at.x * 16 + 2);
    EXPECT_EQ(b.z0, at.z * 16 + 2);
    EXPECT_LT(b.y1, 63);
    // The room's lower storey is hollow where it lies in its own chunk (the
    // decoration after it may plant grass or mushrooms on its floor).
    const LevelChunk& chunk = world.load(at);
    int32_t hollow = 0;
    for (int32_t x = b.x0; x <= std::min(b.x1, at.x * 16 + 15); ++x) {
        for (int32_t z = b.z0; z <= std::min(b.z1, at.z * 16 + 15); ++z) {
            // Starts one above the box's floor and takes at most three layers, fewer if the room
            // is lower.
            for (int32_t y = b.y0 + 1; y <= std::min(b.y0 + 3, b.y1); ++y) {
                const TileID id = chunk.getTile(ChunkTilePos(x & 15, y, z & 15));
                // Asks for a tile that is not solid rather than for air, which lets the plants
                // pass. Coordinates within the chunk come from x & 15 and z & 15, which are right
                // for negative positions as well.
                EXPECT_EQ(Tile::solid[id], 0) << x << "," << y << "," << z << ": " << int{id};
                ++hollow;
            }
        }
    }
    // Makes sure that the loops visited enough cells, since with empty ranges the check above
    // would never run.
    EXPECT_GT(hollow, 100);
}

} // namespace
