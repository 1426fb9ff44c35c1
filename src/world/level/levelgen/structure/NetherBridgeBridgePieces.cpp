/*
 * Lays out and draws the bridge side of a nether fortress: long decks, their broken ends, open
 * rooms, a stair room and a blaze platform. addChildren extends the layout by asking for a
 * neighbour at each exit, while postProcess stamps tiles in local coordinates for the chunk box it
 * is handed. Later boxes overwrite earlier ones, so rooms are cleared with air before walls,
 * windows and doorways go in. Whatever has to survive from one chunk's pass to the next, a seed or
 * a placed flag, is kept in the piece and written to its save tag.
 */
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/structure/NetherBridgePieces.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

namespace {

constexpr TileID kAir = 0;
constexpr TileID kBrick = 112;
constexpr TileID kFence = 113;
constexpr TileID kMobSpawner = 52;
constexpr EntityType kBlaze = 0xB2B;

} // namespace

// Crossing: two decks across each other on pillars.

void NBBridgeCrossing::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    // Ahead takes the sideways offset and then the height; left and right take the height first.
    // The walkway spans 8..10 and the deck fills y 3..4, so a room placed 3 up has its floor
    // layers, y 0..1, level with the deck. The calls share one random stream and one piece list,
    // so reordering them can change the layout.
    addChildAhead(start, pieces, random, 8, 3, false);
    addChildOnLeft(start, pieces, random, 3, 8, false);
    addChildOnRight(start, pieces, random, 3, 8, false);
}

bool NBBridgeCrossing::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 7, 3, 0, 11, 4, 18, kBrick);
    box(source, cb, 0, 3, 7, 18, 4, 11, kBrick);
    box(source, cb, 8, 5, 0, 10, 7, 18, kAir);
    box(source, cb, 0, 5, 8, 18, 7, 10, kAir);
    // Parapets break off at 7 and resume at 11, which leaves 8..10 open in both directions where
    // the decks meet.
    box(source, cb, 7, 5, 0, 7, 5, 7, kBrick);
    box(source, cb, 7, 5, 11, 7, 5, 18, kBrick);
    box(source, cb, 11, 5, 0, 11, 5, 7, kBrick);
    box(source, cb, 11, 5, 11, 11, 5, 18, kBrick);
    box(source, cb, 0, 5, 7, 7, 5, 7, kBrick);
    box(source, cb, 11, 5, 7, 18, 5, 7, kBrick);
    box(source, cb, 0, 5, 11, 7, 5, 11, kBrick);
    box(source, cb, 11, 5, 11, 18, 5, 11, kBrick);
    // The underside steps back towards the middle: layer 2 reaches 6 tiles in from each end,
    // layers 0..1 reach 4, and the columns stand under the outer 3. 18 - z mirrors rows 0..2 onto
    // 18..16.
    box(source, cb, 7, 2, 0, 11, 2, 5, kBrick);
    box(source, cb, 7, 2, 13, 11, 2, 18, kBrick);
    box(source, cb, 7, 0, 0, 11, 1, 3, kBrick);
    box(source, cb, 7, 0, 15, 11, 1, 18, kBrick);
    for (int32_t x = 7; x <= 11; ++x) {
        for (int32_t z = 0; z <= 2; ++z) {
            column(source, cb, x, z);
            column(source, cb, x, 18 - z);
        }
    }
    box(source, cb, 0, 2, 7, 5, 2, 11, kBrick);
    box(source, cb, 13, 2, 7, 18, 2, 11, kBrick);
    box(source, cb, 0, 0, 7, 3, 1, 11, kBrick);
    box(source, cb, 15, 0, 7, 18, 1, 11, kBrick);
    for (int32_t x = 0; x <= 2; ++x) {
        for (int32_t z = 7; z <= 11; ++z) {
            column(source, cb, x, z);
            column(source, cb, 18 - x, z);
        }
    }
    return true;
}

// Straight bridge.

void NBBridgeStraight::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    addChildAhead(start, pieces, random, 1, 3, false);
}

bool NBBridgeStraight::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 3, 0, 4, 4, 18, kBrick);
    box(source, cb, 1, 5, 0, 3, 7, 18, kAir);
    box(source, cb, 0, 5, 0, 0, 5, 18, kBrick);
    box(source, cb, 4, 5, 0, 4, 5, 18, kBrick);
    box(source, cb, 0, 2, 0, 4, 2, 5, kBrick);
    box(source, cb, 0, 2, 13, 4, 2, 18, kBrick);
    box(source, cb, 0, 0, 0, 4, 1, 3, kBrick);
    box(source, cb, 0, 0, 15, 4, 1, 18, kBrick);
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t z = 0; z <= 2; ++z) {
            column(source, cb, x, z);
            column(source, cb, x, 18 - z);
        }
    }
    // Fences replace bricks already laid in the deck's sides, so they have to come after the boxes
    // above. Those at z 1 and 17 reach down to y 1 because the end supports are there; at z 4 and
    // 14 only y 3..4 is opened.
    box(source, cb, 0, 1, 1, 0, 4, 1, kFence);
    box(source, cb, 0, 3, 4, 0, 4, 4, kFence);
    box(source, cb, 0, 3, 14, 0, 4, 14, kFence);
    box(source, cb, 0, 1, 17, 0, 4, 17, kFence);
    box(source, cb, 4, 1, 1, 4, 4, 1, kFence);
    box(source, cb, 4, 3, 4, 4, 4, 4, kFence);
    box(source, cb, 4, 3, 14, 4, 4, 14, kFence);
    box(source, cb, 4, 1, 17, 4, 4, 17, kFence);
    return true;
}

// End filler.

NBBridgeEndFiller::NBBridgeEndFiller(int32_t depth, Random& random, const BoundingBox& box,
                                     int32_t orientation)
    : NetherBridgePiece(depth, box, orientation), seed(static_cast<int32_t>(random._genRandInt32() >> 1)) {}

bool NBBridgeEndFiller::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    // A fresh generator from the stored seed gives the same ragged edge for each chunk the piece
    // crosses. Drawing from the passed Random instead would make the halves disagree at a chunk
    // border.
    Random own(static_cast<uint32_t>(seed));
    // Yields 0..n-1 as the last z, so length(8) gives a strip of 1 to 8 tiles. Each call advances
    // the generator, even for a strip outside the chunk box, so adding, skipping or reordering
    // strips changes the shape of the later ones.
    const auto length = [&own](uint32_t n) { return static_cast<int32_t>(own._genRandInt32() % n); };
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t y = 3; y <= 4; ++y) {
            box(source, cb, x, y, 0, x, y, length(8), kBrick);
        }
    }
    box(source, cb, 0, 5, 0, 0, 5, length(8), kBrick);
    box(source, cb, 4, 5, 0, 4, 5, length(8), kBrick);
    // The limits shrink from 8 to 5 to 3 going down, so the lower layers tend to break off sooner.
    for (int32_t x = 0; x <= 4; ++x) {
        box(source, cb, x, 2, 0, x, 2, length(5), kBrick);
    }
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t y = 0; y <= 1; ++y) {
            box(source, cb, x, y, 0, x, y, length(3), kBrick);
        }
    }
    return true;
}

void NBBridgeEndFiller::addAdditionalSaveData(CompoundTag& tag) const {
    // Without the seed, a piece reloaded halfway through generation would draw its remaining
    // chunks with a different edge.
    tag.putInt("Seed", seed);
}

void NBBridgeEndFiller::readAdditionalSaveData(const CompoundTag& tag) {
    seed = tag.getInt("Seed");
}

// Room crossing.

void NBRoomCrossing::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    addChildAhead(start, pieces, random, 2, 0, false);
    addChildOnLeft(start, pieces, random, 0, 2, false);
    addChildOnRight(start, pieces, random, 0, 2, false);
}

bool NBRoomCrossing::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 0, 0, 6, 1, 6, kBrick);
    box(source, cb, 0, 2, 0, 6, 7, 6, kAir);
    // Eight wall strips form an L at each corner and leave x or z 2..4 open on all four sides. The
    // fence at y 5 and brick at y 6 close the top, so each opening is three high, y 2..4.
    box(source, cb, 0, 2, 0, 1, 6, 0, kBrick);
    box(source, cb, 0, 2, 6, 1, 6, 6, kBrick);
    box(source, cb, 5, 2, 0, 6, 6, 0, kBrick);
    box(source, cb, 5, 2, 6, 6, 6, 6, kBrick);
    box(source, cb, 0, 2, 0, 0, 6, 1, kBrick);
    box(source, cb, 0, 2, 5, 0, 6, 6, kBrick);
    box(source, cb, 6, 2, 0, 6, 6, 1, kBrick);
    box(source, cb, 6, 2, 5, 6, 6, 6, kBrick);
    box(source, cb, 2, 6, 0, 4, 6, 0, kBrick);
    box(source, cb, 2, 5, 0, 4, 5, 0, kFence);
    box(source, cb, 2, 6, 6, 4, 6, 6, kBrick);
    box(source, cb, 2, 5, 6, 4, 5, 6, kFence);
    box(source, cb, 0, 6, 2, 0, 6, 4, kBrick);
    box(source, cb, 0, 5, 2, 0, 5, 4, kFence);
    box(source, cb, 6, 6, 2, 6, 6, 4, kBrick);
    box(source, cb, 6, 5, 2, 6, 5, 4, kFence);
    columns(source, cb, 0, 6, 0, 6);
    return true;
}

// Stairs room.

void NBStairsRoom::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    // The only exit is at the top of the stairs. A child 6 up has its floor layers at y 6..7,
    // level with the landing at y 7.
    addChildOnRight(start, pieces, random, 6, 2, false);
}

bool NBStairsRoom::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 0, 0, 6, 1, 6, kBrick);
    box(source, cb, 0, 2, 0, 6, 10, 6, kAir);
    box(source, cb, 0, 2, 0, 1, 8, 0, kBrick);
    box(source, cb, 5, 2, 0, 6, 8, 0, kBrick);
    box(source, cb, 0, 2, 1, 0, 8, 6, kBrick);
    box(source, cb, 6, 2, 1, 6, 8, 6, kBrick);
    box(source, cb, 1, 2, 6, 5, 8, 6, kBrick);
    box(source, cb, 0, 3, 2, 0, 5, 4, kFence);
    box(source, cb, 6, 3, 2, 6, 5, 2, kFence);
    box(source, cb, 6, 3, 4, 6, 5, 4, kFence);
    // Steps climb along the back wall from x 5 to x 1, with tops at y 2, 3, 4, 5 and 6. The
    // landing at y 7 is one step more.
    block(source, cb, 5, 2, 5, FullTile(kBrick, 0));
    box(source, cb, 4, 2, 5, 4, 3, 5, kBrick);
    box(source, cb, 3, 2, 5, 3, 4, 5, kBrick);
    box(source, cb, 2, 2, 5, 2, 5, 5, kBrick);
    box(source, cb, 1, 2, 5, 1, 6, 5, kBrick);
    box(source, cb, 1, 7, 1, 5, 7, 4, kBrick);
    // Cuts the exit through the top row of the right wall, so it must follow that wall. Above y 8
    // the space is already air.
    box(source, cb, 6, 8, 2, 6, 8, 4, kAir);
    box(source, cb, 2, 6, 0, 4, 8, 0, kBrick);
    box(source, cb, 2, 5, 0, 4, 5, 0, kFence);
    columns(source, cb, 0, 6, 0, 6);
    return true;
}

// Monster throne.

bool NBMonsterThrone::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 2, 0, 6, 7, 7, kAir);
    box(source, cb, 1, 0, 0, 5, 1, 7, kBrick);
    // Each layer starts one tile further back, z 1, 2 and 3, which makes the steps up to the
    // platform at y 4.
    box(source, cb, 1, 2, 1, 5, 2, 7, kBrick);
    box(source, cb, 1, 3, 2, 5, 3, 7, kBrick);
    box(source, cb, 1, 4, 3, 5, 4, 7, kBrick);
    box(source, cb, 1, 2, 0, 1, 4, 2, kBrick);
    box(source, cb, 5, 2, 0, 5, 4, 2, kBrick);
    box(source, cb, 1, 5, 2, 1, 5, 3, kBrick);
    box(source, cb, 5, 5, 2, 5, 5, 3, kBrick);
    box(source, cb, 0, 5, 3, 0, 5, 8, kBrick);
    box(source, cb, 6, 5, 3, 6, 5, 8, kBrick);
    box(source, cb, 1, 5, 8, 5, 5, 8, kBrick);
    block(source, cb, 1, 6, 3, FullTile(kFence, 0));
    block(source, cb, 5, 6, 3, FullTile(kFence, 0));
    box(source, cb, 0, 6, 3, 0, 6, 8, kFence);
    box(source, cb, 6, 6, 3, 6, 6, 8, kFence);
    box(source, cb, 1, 6, 8, 5, 7, 8, kFence);
    box(source, cb, 2, 8, 8, 4, 8, 8, kFence);
    // The spawner belongs to just one of the chunks the piece may cross, so the flag is set only
    // in the pass whose box holds its world position. Later passes then leave the block and its
    // tile entity alone.
    if (!spawnerPlaced) {
        const TilePos pos = getWorldPos(3, 5, 5);
        if (cb.isInside(pos.x, pos.y, pos.z)) {
            spawnerPlaced = true;
            source.setTileAndData(pos.x, pos.y, pos.z, FullTile(kMobSpawner, 0), 2);
            // The block has to be set first, since its tile entity is looked up at that position.
            // If none of the right type is found, the block stays without the blaze id.
            if (auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(source.getTileEntity(pos))) {
                spawner->spawner->setEntityId(kBlaze);
            }
        }
    }
    columns(source, cb, 0, 6, 0, 6);
    return true;
}

void NBMonsterThrone::addAdditionalSaveData(CompoundTag& tag) const {
    // Kept so that a reloaded piece doesn't set its spawner a second time.
    tag.putByte("Mob", spawnerPlaced ? 1 : 0);
}

void NBMonsterThrone::readAdditionalSaveData(const CompoundTag& tag) {
    spawnerPlaced = tag.getBoolean("Mob");
}
