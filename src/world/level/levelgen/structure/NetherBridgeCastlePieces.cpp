/*
 * Lays out and draws the roofed side of a nether fortress: two large halls, small corridors, a
 * descending stair and a balcony. The halls share a shell and a set of supports and add their own
 * lava well or wart garden on top. addChildren asks for neighbours at the exits, nearly all with
 * the castle flag set, and postProcess stamps tiles for one chunk box at a time. Drawing order
 * matters throughout, because air, fences and stairs are cut into bricks laid before them.
 */
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/structure/NetherBridgePieces.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

constexpr TileID kAir = 0;
constexpr TileID kLava = 10;
constexpr TileID kSoulSand = 88;
constexpr TileID kBrick = 112;
constexpr TileID kFence = 113;
constexpr TileID kWart = 115;

} // namespace

// The halls.

void NetherBridgePiece::hallShell(TileSource& source, const BoundingBox& cb, bool entrance) {
    // Runs before a hall's own details, because it refills y 3..4 with brick and y 5..13 with air
    // over the whole 13 by 13 footprint.
    box(source, cb, 0, 3, 0, 12, 4, 12, kBrick);
    box(source, cb, 0, 5, 0, 12, 13, 12, kAir);
    box(source, cb, 0, 5, 0, 1, 12, 12, kBrick);
    box(source, cb, 11, 5, 0, 12, 12, 12, kBrick);
    // The front and back walls are built around a gap at x 5..7, y 5..8, which becomes the
    // doorways.
    box(source, cb, 2, 5, 11, 4, 12, 12, kBrick);
    box(source, cb, 8, 5, 11, 10, 12, 12, kBrick);
    box(source, cb, 5, 9, 11, 7, 12, 12, kBrick);
    box(source, cb, 2, 5, 0, 4, 12, 1, kBrick);
    box(source, cb, 8, 5, 0, 10, 12, 1, kBrick);
    box(source, cb, 5, 9, 0, 7, 12, 1, kBrick);
    box(source, cb, 2, 11, 2, 10, 12, 10, kBrick);
    if (entrance) {
        // Lowers the front doorway from four tiles to three, y 5..7.
        box(source, cb, 5, 8, 0, 7, 8, 0, kFence);
    }
    // Odd positions get a fence slit at y 10..11 in the outer wall layer and a brick on the rim at
    // y 13; the even position after each gets a rim fence. With i = 11 the last fence lands on 12,
    // the far corner.
    for (int32_t i = 1; i <= 11; i += 2) {
        box(source, cb, i, 10, 0, i, 11, 0, kFence);
        box(source, cb, i, 10, 12, i, 11, 12, kFence);
        box(source, cb, 0, 10, i, 0, 11, i, kFence);
        box(source, cb, 12, 10, i, 12, 11, i, kFence);
        block(source, cb, i, 13, 0, FullTile(kBrick, 0));
        block(source, cb, i, 13, 12, FullTile(kBrick, 0));
        block(source, cb, 0, 13, i, FullTile(kBrick, 0));
        block(source, cb, 12, 13, i, FullTile(kBrick, 0));
        block(source, cb, i + 1, 13, 0, FullTile(kFence, 0));
        block(source, cb, i + 1, 13, 12, FullTile(kFence, 0));
        block(source, cb, 0, 13, i + 1, FullTile(kFence, 0));
        block(source, cb, 12, 13, i + 1, FullTile(kFence, 0));
    }
    // The loop's even positions start at 2, so corner 0, 0 has to be set here.
    block(source, cb, 0, 13, 0, FullTile(kFence, 0));
    block(source, cb, 0, 13, 12, FullTile(kFence, 0));
    block(source, cb, 12, 13, 0, FullTile(kFence, 0));
    // These fences sit in the inner layer of the two-thick side walls; the outer layer behind them
    // stays brick.
    for (int32_t z = 3; z <= 9; z += 2) {
        box(source, cb, 1, 7, z, 1, 8, z, kFence);
        box(source, cb, 11, 7, z, 11, 8, z, kFence);
    }
}

void NetherBridgePiece::hallSupports(TileSource& source, const BoundingBox& cb) {
    // A cross of two beams five wide carries the hall. Below it, layers 0..1 fill only the outer 4
    // tiles of each arm and the columns only the outer 3, so the centre stays open underneath. 12
    // - z and 12 - x mirror 0..2 onto 12..10.
    box(source, cb, 4, 2, 0, 8, 2, 12, kBrick);
    box(source, cb, 0, 2, 4, 12, 2, 8, kBrick);
    box(source, cb, 4, 0, 0, 8, 1, 3, kBrick);
    box(source, cb, 4, 0, 9, 8, 1, 12, kBrick);
    box(source, cb, 0, 0, 4, 3, 1, 8, kBrick);
    box(source, cb, 9, 0, 4, 12, 1, 8, kBrick);
    for (int32_t x = 4; x <= 8; ++x) {
        for (int32_t z = 0; z <= 2; ++z) {
            column(source, cb, x, z);
            column(source, cb, x, 12 - z);
        }
    }
    for (int32_t x = 0; x <= 2; ++x) {
        for (int32_t z = 4; z <= 8; ++z) {
            column(source, cb, x, z);
            column(source, cb, 12 - x, z);
        }
    }
}

void NBCastleEntrance::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    addChildAhead(start, pieces, random, 5, 3, true);
}

bool NBCastleEntrance::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    hallShell(source, cb, true);
    hallSupports(source, cb);
    box(source, cb, 5, 5, 5, 7, 5, 7, kBrick);
    // The shaft passes through both the floor at y 3..4 and the beams at y 2, so it must be cut
    // after the shell and the supports. The brick at y 0 closes its bottom, and the lava replaces
    // the centre of the 3 by 3 rim.
    box(source, cb, 6, 1, 6, 6, 4, 6, kAir);
    block(source, cb, 6, 0, 6, FullTile(kBrick, 0));
    block(source, cb, 6, 5, 6, FullTile(kLava, 0));
    const TilePos well = getWorldPos(6, 5, 6);
    // Chunk boxes are in world coordinates, hence the conversion. Only the pass that holds the
    // well may tick it; otherwise the lava would be run in a chunk that isn't being drawn.
    if (cb.isInside(well.x, well.y, well.z)) {
        if (Tile* lava = Tile::tiles[kLava]) {
            // Runs the lava's tick by hand once, so that it can start down the shaft during
            // generation.
            lava->tick(source, well.x, well.y, well.z, random);
        }
    }
    return true;
}

void NBCastleStalkRoom::addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) {
    // Both exits are in the back wall: one at floor level, the other at the head of the stairs. A
    // child 11 up has its floor layers at y 11..12, level with the hall's ceiling.
    addChildAhead(start, pieces, random, 5, 3, true);
    addChildAhead(start, pieces, random, 5, 11, true);
}

bool NBCastleStalkRoom::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    hallShell(source, cb, false);
    const FullTile up = stairs(3);
    // The flight rises one tile per row, from y 5 at z 4 to y 11 at z 10; the row at z 11 follows
    // after the loop.
    for (int32_t z = 4; z <= 10; ++z) {
        block(source, cb, 5, z + 1, z, up);
        block(source, cb, 6, z + 1, z, up);
        block(source, cb, 7, z + 1, z, up);
        // Rows 5..8 are solid down to the floor: at z 7 bricks fill y 5..7 under the stair at y 8.
        // From z 9 the fill starts at y 8, which leaves a passage three high beneath the stairs to
        // the lower exit.
        if (z >= 5 && z <= 8) {
            box(source, cb, 5, 5, z, 7, z, z, kBrick);
        } else if (z >= 9) {
            box(source, cb, 5, 8, z, 7, z, z, kBrick);
        }
        if (z >= 5) {
            // Clears four tiles above each stair. At z 7 that is y 9..12, which cuts through the
            // ceiling at y 11..12 laid by the shell.
            box(source, cb, 5, z + 2, z, 7, z + 5, z, kAir);
        }
    }
    block(source, cb, 5, 12, 11, up);
    block(source, cb, 6, 12, 11, up);
    block(source, cb, 7, 12, 11, up);
    // Opens both sides of the solid fill at z 7, so it has to follow the loop that lays it.
    box(source, cb, 5, 6, 7, 5, 7, 7, kFence);
    box(source, cb, 7, 6, 7, 7, 7, 7, kFence);
    // Removes the rim at y 13 across the upper exit, which would otherwise be blocked by the
    // fences and bricks the shell put there.
    box(source, cb, 5, 13, 12, 7, 13, 12, kAir);
    box(source, cb, 2, 5, 2, 3, 5, 3, kBrick);
    box(source, cb, 2, 5, 9, 3, 5, 10, kBrick);
    box(source, cb, 2, 5, 4, 2, 5, 8, kBrick);
    box(source, cb, 9, 5, 2, 10, 5, 3, kBrick);
    box(source, cb, 9, 5, 9, 10, 5, 10, kBrick);
    box(source, cb, 10, 5, 4, 10, 5, 8, kBrick);
    const FullTile east = stairs(0);
    const FullTile west = stairs(1);
    block(source, cb, 4, 5, 2, west);
    block(source, cb, 4, 5, 3, west);
    block(source, cb, 4, 5, 9, west);
    block(source, cb, 4, 5, 10, west);
    block(source, cb, 8, 5, 2, east);
    block(source, cb, 8, 5, 3, east);
    block(source, cb, 8, 5, 9, east);
    block(source, cb, 8, 5, 10, east);
    // Soul sand replaces the floor's top layer, so the beds lie flush with it, and the wart goes
    // in afterwards because it grows only on soul sand. The bed at x 3..4 mirrors to 8..9.
    box(source, cb, 3, 4, 4, 4, 4, 8, kSoulSand);
    box(source, cb, 8, 4, 4, 9, 4, 8, kSoulSand);
    box(source, cb, 3, 5, 4, 4, 5, 8, kWart);
    box(source, cb, 8, 5, 4, 9, 5, 8, kWart);
    hallSupports(source, cb);
    return true;
}

// Small corridors.

void NBCastleSmallCorridorPiece::addChildren(StructurePiece* start, StructurePieceList& pieces,
                                             Random& random) {
    addChildAhead(start, pieces, random, 1, 0, true);
}

bool NBCastleSmallCorridorPiece::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 0, 0, 4, 1, 4, kBrick);
    box(source, cb, 0, 2, 0, 4, 5, 4, kAir);
    box(source, cb, 0, 2, 0, 0, 5, 4, kBrick);
    box(source, cb, 4, 2, 0, 4, 5, 4, kBrick);
    // Windows go in after the side walls they replace; both ends stay open as the passage.
    box(source, cb, 0, 3, 1, 0, 4, 1, kFence);
    box(source, cb, 0, 3, 3, 0, 4, 3, kFence);
    box(source, cb, 4, 3, 1, 4, 4, 1, kFence);
    box(source, cb, 4, 3, 3, 4, 4, 3, kFence);
    box(source, cb, 0, 6, 0, 4, 6, 4, kBrick);
    columns(source, cb, 0, 4, 0, 4);
    return true;
}

void NBCastleSmallCorridorCrossingPiece::addChildren(StructurePiece* start, StructurePieceList& pieces,
                                                     Random& random) {
    addChildAhead(start, pieces, random, 1, 0, true);
    addChildOnLeft(start, pieces, random, 0, 1, true);
    addChildOnRight(start, pieces, random, 0, 1, true);
}

bool NBCastleSmallCorridorCrossingPiece::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 0, 0, 4, 1, 4, kBrick);
    box(source, cb, 0, 2, 0, 4, 5, 4, kAir);
    // Only the four corner posts are built, so x or z 1..3 is open on each side: one way in and
    // the three exits asked for above.
    box(source, cb, 0, 2, 0, 0, 5, 0, kBrick);
    box(source, cb, 4, 2, 0, 4, 5, 0, kBrick);
    box(source, cb, 0, 2, 4, 0, 5, 4, kBrick);
    box(source, cb, 4, 2, 4, 4, 5, 4, kBrick);
    box(source, cb, 0, 6, 0, 4, 6, 4, kBrick);
    columns(source, cb, 0, 4, 0, 4);
    return true;
}

// One turn in three gets a chest. The draw is made here, once, so that passes over different
// chunks agree on it.
NBCastleSmallCorridorTurnPiece::NBCastleSmallCorridorTurnPiece(Side side, int32_t depth, Random& random,
                                                               const BoundingBox& box, int32_t orientation)
    : NetherBridgePiece(depth, box, orientation), side(side), chestPending(random._genRandInt32() % 3u == 0) {
}

void NBCastleSmallCorridorTurnPiece::addChildren(StructurePiece* start, StructurePieceList& pieces,
                                                 Random& random) {
    if (side == Side::Right) {
        addChildOnRight(start, pieces, random, 0, 1, true);
    } else {
        addChildOnLeft(start, pieces, random, 0, 1, true);
    }
}

bool NBCastleSmallCorridorTurnPiece::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    // Drawn as the right turn; the left turn mirrors x (0 <-> 4).
    const bool left = side == Side::Left;
    const auto across = [left](int32_t x) { return left ? 4 - x : x; };
    const auto wall = [&](int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1, TileID id) {
        // Mirroring swaps the ends of a range: x 1..4 becomes 3..0 for the left turn. min and max
        // put it back in order as 0..3.
        const int32_t a = across(x0);
        const int32_t b = across(x1);
        box(source, cb, std::min(a, b), y0, z0, std::max(a, b), y1, z1, id);
    };
    box(source, cb, 0, 0, 0, 4, 1, 4, kBrick);
    box(source, cb, 0, 2, 0, 4, 5, 4, kAir);
    wall(0, 2, 0, 0, 5, 4, kBrick);
    wall(0, 3, 1, 0, 4, 1, kFence);
    wall(0, 3, 3, 0, 4, 3, kFence);
    wall(4, 2, 0, 4, 5, 0, kBrick);
    wall(1, 2, 4, 4, 5, 4, kBrick);
    // These two windows need no mirroring, since 4 - x only swaps 1 and 3.
    generateBox(source, cb, 1, 3, 4, 1, 4, 4, FullTile(kFence, 0), FullTile(kBrick, 0), false);
    generateBox(source, cb, 3, 3, 4, 3, 4, 4, FullTile(kFence, 0), FullTile(kBrick, 0), false);
    if (chestPending) {
        // The chest stands in the closed corner away from the exit, at x 1 for a right turn and x
        // 3 for a left one.
        const int32_t x = across(1);
        const TilePos pos = getWorldPos(x, 2, 3);
        if (cb.isInside(pos.x, pos.y, pos.z)) {
            // Cleared only in the pass whose box holds the chest, so passes over other chunks
            // leave it pending and later ones don't place it again.
            chestPending = false;
            std::vector<ChestLoot> loot;
            buildChestLoot(loot);
            // Between 2 and 5 rolls.
            const int32_t rolls = static_cast<int32_t>(random._genRandInt32() % 4u) + 2;
            createChest(source, cb, random, x, 2, 3, 1, loot, rolls);
        }
    }
    box(source, cb, 0, 6, 0, 4, 6, 4, kBrick);
    columns(source, cb, 0, 4, 0, 4);
    return true;
}

void NBCastleSmallCorridorTurnPiece::addAdditionalSaveData(CompoundTag& tag) const {
    // Stores what is still to be done, not what was rolled: once the chest is placed this is 0,
    // and a reloaded piece won't add another.
    tag.putByte("Chest", chestPending ? 1 : 0);
}

void NBCastleSmallCorridorTurnPiece::readAdditionalSaveData(const CompoundTag& tag) {
    chestPending = tag.getBoolean("Chest");
}

// Stair corridor and T balcony.

void NBCastleCorridorStairsPiece::addChildren(StructurePiece* start, StructurePieceList& pieces,
                                              Random& random) {
    addChildAhead(start, pieces, random, 1, 0, true);
}

bool NBCastleCorridorStairsPiece::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    const FullTile down = stairs(2);
    for (int32_t step = 0; step <= 9; ++step) {
        const int32_t z = step;
        // The floor falls from 7 at step 0 to 1 at step 6 and stays there for the last three rows,
        // so the exit is at the low end, height 0.
        const int32_t floor = std::max(1, 7 - step);
        // The roof follows the floor down but never comes closer than 5 above it. Step 0 gives
        // max(12, 14) capped to 13, step 6 gives max(6, 8) = 8, and step 9 gives max(6, 5) = 6.
        // That gap keeps the air, wall and window ranges below from turning inside out.
        const int32_t roof = std::min(std::max(floor + 5, 14 - step), 13);
        box(source, cb, 0, 0, z, 4, floor, z, kBrick);
        box(source, cb, 1, floor + 1, z, 3, roof - 1, z, kAir);
        // Stairs stand in the space just cleared, hence the order. They end at step 6, where the
        // floor reaches its lowest level.
        if (step <= 6) {
            block(source, cb, 1, floor + 1, z, down);
            block(source, cb, 2, floor + 1, z, down);
            block(source, cb, 3, floor + 1, z, down);
        }
        box(source, cb, 0, roof, z, 4, roof, z, kBrick);
        box(source, cb, 0, floor + 1, z, 0, roof - 1, z, kBrick);
        box(source, cb, 4, floor + 1, z, 4, roof - 1, z, kBrick);
        if ((step & 1) == 0) {
            box(source, cb, 0, floor + 2, z, 0, floor + 3, z, kFence);
            box(source, cb, 4, floor + 2, z, 4, floor + 3, z, kFence);
        }
        for (int32_t x = 0; x <= 4; ++x) {
            column(source, cb, x, z);
        }
    }
    return true;
}

void NBCastleCorridorTBalconyPiece::addChildren(StructurePiece* start, StructurePieceList& pieces,
                                                Random& random) {
    // The side openings are at local z 1..3. Three tiles from 5 are 5..7, which is the same span
    // counted from the other end of this nine-deep piece, 8 - 7 = 1 to 8 - 5 = 3.
    const int32_t z = orientation == 1 || orientation == 2 ? 5 : 1;
    // Seven times in eight the branch is asked for with the castle flag set.
    const bool leftCastle = random._genRandInt32() % 8u != 0;
    addChildOnLeft(start, pieces, random, 0, z, leftCastle);
    // Drawn after the left branch has used the same random stream; moving both draws to the top
    // would change the layout for a given seed.
    const bool rightCastle = random._genRandInt32() % 8u != 0;
    addChildOnRight(start, pieces, random, 0, z, rightCastle);
}

bool NBCastleCorridorTBalconyPiece::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    box(source, cb, 0, 0, 0, 8, 1, 8, kBrick);
    box(source, cb, 0, 2, 0, 8, 5, 8, kAir);
    // The roof ends at z 5, which leaves z 6..8 as the open balcony.
    box(source, cb, 0, 6, 0, 8, 6, 5, kBrick);
    box(source, cb, 0, 2, 0, 2, 5, 0, kBrick);
    box(source, cb, 6, 2, 0, 8, 5, 0, kBrick);
    box(source, cb, 1, 3, 0, 1, 4, 0, kFence);
    box(source, cb, 7, 3, 0, 7, 4, 0, kFence);
    box(source, cb, 0, 2, 4, 8, 2, 8, kBrick);
    // Sinks a pit two wide on either side of the middle way, through the raised layer and the
    // floor's top layer, so it must follow both. The brick at y 0 remains as its bottom.
    box(source, cb, 1, 1, 4, 2, 2, 4, kAir);
    box(source, cb, 6, 1, 4, 7, 2, 4, kAir);
    box(source, cb, 0, 3, 8, 8, 3, 8, kFence);
    box(source, cb, 0, 3, 6, 0, 3, 7, kFence);
    box(source, cb, 8, 3, 6, 8, 3, 7, kFence);
    box(source, cb, 0, 3, 4, 0, 5, 5, kBrick);
    box(source, cb, 8, 3, 4, 8, 5, 5, kBrick);
    box(source, cb, 1, 3, 5, 2, 5, 5, kBrick);
    box(source, cb, 6, 3, 5, 7, 5, 5, kBrick);
    box(source, cb, 1, 4, 5, 1, 5, 5, kFence);
    box(source, cb, 7, 4, 5, 7, 5, 5, kFence);
    // Columns stop at z 5, so the balcony itself overhangs.
    columns(source, cb, 0, 8, 0, 5);
    return true;
}
