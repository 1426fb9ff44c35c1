/*
 * Builds village houses, fields and a smithy tile by tile in local coordinates, with the front at
 * z 0. Each postProcess first asks stand() and then lays tiles in a fixed order in which later
 * calls replace earlier ones, so windows and ladders come after the walls and floors they cut
 * into. A piece is built in one pass per chunk it meets; choices that shape it, such as a terrace
 * or the kinds of crop, are therefore drawn once in the constructor and saved. Villagers are
 * handled apart from the tiles, with professionFor picking by index.
 */
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/levelgen/structure/VillagePieces.h"
#include "world/level/tile/Tile.h"

#include <vector>

namespace {

constexpr FullTile kAir(0, 0);
constexpr FullTile kCobble(4, 0);
constexpr FullTile kPlanks(5, 0);
constexpr FullTile kLog(17, 0);
constexpr FullTile kDirt(3, 0);
// Id 9 is not one of the two liquid ids that StructurePiece::placeBlock ticks, so laying a field's
// channels triggers no tick there.
constexpr FullTile kStillWater(9, 0);
constexpr FullTile kLava(10, 0);
constexpr FullTile kFence(85, 0);
constexpr FullTile kGlass(102, 0);
constexpr FullTile kIronBars(101, 0);
constexpr FullTile kCarpet(171, 12);
constexpr FullTile kWorkbench(58, 0);
constexpr FullTile kBookshelf(47, 0);
constexpr FullTile kSlab(44, 0);
constexpr FullTile kDoubleSlab(43, 0);
constexpr FullTile kFarmland(60, 0);
// Bare ids, unlike the tiles above: their data depends on the piece's orientation and is worked
// out where they are placed.
constexpr TileID kLadder = 65;
constexpr TileID kOakStairs = 53;
constexpr TileID kStoneStairs = 67;
constexpr TileID kFurnace = 61;

// The Smithy's chest.
std::vector<ChestLoot> _smithyLoot() {
    return {
        {ItemInstance(388, 1, 0), 3, 1, 3},  {ItemInstance(265, 1, 0), 10, 1, 5},
        {ItemInstance(266, 1, 0), 5, 1, 3},  {ItemInstance(297, 1, 0), 15, 1, 3},
        {ItemInstance(260, 1, 0), 15, 1, 3}, {ItemInstance(257, 1, 0), 5, 1, 1},
        {ItemInstance(267, 1, 0), 5, 1, 1},  {ItemInstance(307, 1, 0), 5, 1, 1},
        {ItemInstance(306, 1, 0), 5, 1, 1},  {ItemInstance(308, 1, 0), 5, 1, 1},
        {ItemInstance(309, 1, 0), 5, 1, 1},  {ItemInstance(49, 1, 0), 5, 3, 7},
        {ItemInstance(6, 1, 0), 5, 3, 7},    {ItemInstance(351, 1, 0), 15, 3, 14},
        {ItemInstance(329, 1, 0), 3, 1, 1},
    };
}

} // namespace

// SimpleHouse.

SimpleHouse::SimpleHouse(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                         int32_t orientation)
    : VillagePiece(start, depth, box, orientation), hasTerrace(((random._genRandInt32() >> 27) & 1u) != 0) {}

bool SimpleHouse::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    // A false answer from stand() ends the pass with nothing placed, yet the result is true: false
    // would make StructureStart::postProcess erase the piece, and no later chunk could build it.
    // The other buildings here begin the same way.
    if (!stand(source, cb, 5)) {
        return true;
    }
    box(source, cb, 0, 0, 0, 4, 0, 4, kCobble);
    box(source, cb, 0, 4, 0, 4, 4, 4, kLog);
    box(source, cb, 1, 4, 1, 3, 4, 3, kPlanks);
    const int32_t corners[4][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    for (const auto& corner : corners) {
        for (int32_t y = 1; y <= 3; ++y) {
            block(source, cb, corner[0], y, corner[1], kCobble);
        }
    }
    box(source, cb, 0, 1, 1, 0, 3, 3, kPlanks);
    box(source, cb, 4, 1, 1, 4, 3, 3, kPlanks);
    box(source, cb, 1, 1, 4, 3, 3, 4, kPlanks);
    block(source, cb, 0, 2, 2, kGlass);
    block(source, cb, 2, 2, 4, kGlass);
    block(source, cb, 4, 2, 2, kGlass);
    // The front wall is set tile by tile around a gap at x 2, y 1 and 2, the doorway; this house
    // hangs no door in it.
    block(source, cb, 1, 1, 0, kPlanks);
    block(source, cb, 1, 2, 0, kPlanks);
    block(source, cb, 1, 3, 0, kPlanks);
    block(source, cb, 2, 3, 0, kPlanks);
    block(source, cb, 3, 3, 0, kPlanks);
    block(source, cb, 3, 2, 0, kPlanks);
    block(source, cb, 3, 1, 0, kPlanks);
    frontStep(source, cb, 2);
    // Clears only x and z 1..3 below the roof, so the walls stay. The ladder and the torch stand
    // inside this space and must be set after it.
    box(source, cb, 1, 1, 1, 3, 3, 3, kAir);
    if (hasTerrace) {
        for (int32_t x = 0; x <= 4; ++x) {
            block(source, cb, x, 5, 0, kFence);
        }
        for (int32_t x = 0; x <= 4; ++x) {
            block(source, cb, x, 5, 4, kFence);
        }
        for (int32_t z = 1; z <= 3; ++z) {
            block(source, cb, 4, 5, z, kFence);
        }
        for (int32_t z = 1; z <= 3; ++z) {
            block(source, cb, 0, 5, z, kFence);
        }
        const FullTile ladder = oriented(kLadder, 3);
        // The top rung at y 4 replaces a roof plank and so opens the way to the terrace; without a
        // terrace the roof stays closed.
        for (int32_t y = 1; y <= 4; ++y) {
            block(source, cb, 3, y, 3, ladder);
        }
    }
    // In these buildings a torch's direction points away from the wall it hangs on: 0 here for the
    // wall at z 0, 2 for a wall at the higher z, 1 and 3 for walls at the lower and higher x.
    block(source, cb, 2, 3, 1, torch(0));
    foundation(source, cb, 0, 4, 0, 4, 6, kCobble.id);
    return true;
}

void SimpleHouse::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 1, 1, 2, 1);
}

void SimpleHouse::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    // Saved because a village can be partly built when it is stored, and the chunks still to come
    // must get the same roof.
    tag.putByte("Terrace", hasTerrace ? 1 : 0);
}

void SimpleHouse::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    hasTerrace = tag.getBoolean("Terrace");
}

// SmallTemple.

SmallTemple::SmallTemple(StartPiece* start, int32_t depth, Random&, const BoundingBox& box,
                         int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {}

// The room at y 1..3 runs under both the tower, z 0..4, and the lower part behind it. The tower's
// own shaft is cleared separately above it.
bool SmallTemple::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 11)) {
        return true;
    }
    box(source, cb, 1, 1, 1, 3, 3, 7, kAir);
    box(source, cb, 1, 5, 1, 3, 9, 3, kAir);
    box(source, cb, 1, 0, 0, 3, 0, 8, kCobble);
    box(source, cb, 1, 1, 0, 3, 10, 0, kCobble);
    box(source, cb, 0, 1, 1, 0, 10, 3, kCobble);
    box(source, cb, 4, 1, 1, 4, 10, 3, kCobble);
    box(source, cb, 0, 0, 4, 0, 4, 7, kCobble);
    box(source, cb, 4, 0, 4, 4, 4, 7, kCobble);
    box(source, cb, 1, 1, 8, 3, 4, 8, kCobble);
    box(source, cb, 1, 5, 4, 3, 10, 4, kCobble);
    box(source, cb, 1, 5, 5, 3, 5, 7, kCobble);
    // These layers at y 9 and y 4 close the tower room at y 5..8 from above and below. The shaft
    // was cleared up to y 9, so the upper layer would be lost if it were laid before that.
    box(source, cb, 0, 9, 0, 4, 9, 4, kCobble);
    box(source, cb, 0, 4, 0, 4, 4, 4, kCobble);
    block(source, cb, 0, 11, 2, kCobble);
    block(source, cb, 4, 11, 2, kCobble);
    block(source, cb, 2, 11, 0, kCobble);
    block(source, cb, 2, 11, 4, kCobble);
    // Five cobble tiles form a U open to the front, and the stair at x 2, z 6 fills its gap as the
    // step up.
    block(source, cb, 1, 1, 6, kCobble);
    block(source, cb, 1, 1, 7, kCobble);
    block(source, cb, 2, 1, 7, kCobble);
    block(source, cb, 3, 1, 6, kCobble);
    block(source, cb, 3, 1, 7, kCobble);
    const FullTile back = oriented(kStoneStairs, 3);
    block(source, cb, 1, 1, 5, back);
    block(source, cb, 2, 1, 6, back);
    block(source, cb, 3, 1, 5, back);
    block(source, cb, 1, 2, 7, oriented(kStoneStairs, 1));
    block(source, cb, 3, 2, 7, oriented(kStoneStairs, 0));
    const int32_t panes[15][3] = {{0, 2, 2}, {0, 3, 2}, {4, 2, 2}, {4, 3, 2}, {0, 6, 2},
                                  {0, 7, 2}, {4, 6, 2}, {4, 7, 2}, {2, 6, 0}, {2, 7, 0},
                                  {2, 6, 4}, {2, 7, 4}, {0, 3, 6}, {4, 3, 6}, {2, 3, 8}};
    for (const auto& p : panes) {
        block(source, cb, p[0], p[1], p[2], kGlass);
    }
    block(source, cb, 2, 4, 7, torch(2));
    block(source, cb, 1, 4, 6, torch(1));
    block(source, cb, 3, 4, 6, torch(3));
    block(source, cb, 2, 4, 5, torch(0));
    const FullTile ladder = oriented(kLadder, 4);
    // The rungs at y 4 and y 9 replace tiles of the two cobble layers and make the holes to climb
    // through; set before those layers, the ladder would be cut in both places.
    for (int32_t y = 1; y <= 9; ++y) {
        block(source, cb, 3, y, 3, ladder);
    }
    // The front wall was laid without a gap, so the two doorway tiles are cleared before the door
    // is hung.
    block(source, cb, 2, 1, 0, kAir);
    block(source, cb, 2, 2, 0, kAir);
    door(source, cb, random, 2, 0);
    frontStep(source, cb, 2);
    foundation(source, cb, 0, 4, 0, 8, 12, kCobble.id);
    return true;
}

void SmallTemple::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 2, 1, 2, 1);
}

// The index is ignored: all villagers of this piece get the same profession.
int32_t SmallTemple::professionFor(int32_t) {
    return 2;
}

// BookHouse.

BookHouse::BookHouse(StartPiece* start, int32_t depth, Random&, const BoundingBox& box, int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {}

bool BookHouse::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 8)) {
        return true;
    }
    box(source, cb, 1, 1, 1, 7, 5, 4, kAir);
    box(source, cb, 0, 0, 0, 8, 0, 5, kCobble);
    // The three cobble layers narrow by one tile at both ends of z, from 0..5 to 1..4 to 2..3, and
    // form the core that the stairs cover.
    box(source, cb, 0, 5, 0, 8, 5, 5, kCobble);
    box(source, cb, 0, 6, 1, 8, 6, 4, kCobble);
    box(source, cb, 0, 7, 2, 8, 7, 3, kCobble);
    const FullTile front = oriented(kOakStairs, 3);
    const FullTile rear = oriented(kOakStairs, 2);
    // Each step raises the stairs by one and moves both slopes inwards: i 0 puts them at y 5 on z
    // -1 and 6, one tile outside the walls, and i 3 at y 8 on z 2 and 3, where they meet as the
    // ridge.
    for (int32_t i = 0; i <= 3; ++i) {
        for (int32_t x = 0; x <= 8; ++x) {
            block(source, cb, x, 5 + i, i - 1, front);
            block(source, cb, x, 5 + i, 6 - i, rear);
        }
    }
    box(source, cb, 0, 1, 0, 0, 1, 5, kCobble);
    box(source, cb, 1, 1, 5, 8, 1, 5, kCobble);
    box(source, cb, 8, 1, 0, 8, 1, 4, kCobble);
    box(source, cb, 2, 1, 0, 7, 1, 0, kCobble);
    box(source, cb, 0, 2, 0, 0, 4, 0, kCobble);
    box(source, cb, 0, 2, 5, 0, 4, 5, kCobble);
    box(source, cb, 8, 2, 5, 8, 4, 5, kCobble);
    box(source, cb, 8, 2, 0, 8, 4, 0, kCobble);
    box(source, cb, 0, 2, 1, 0, 4, 4, kPlanks);
    box(source, cb, 1, 2, 5, 7, 4, 5, kPlanks);
    box(source, cb, 8, 2, 1, 8, 4, 4, kPlanks);
    box(source, cb, 1, 2, 0, 7, 4, 0, kPlanks);
    const int32_t panes[18][3] = {{4, 2, 0}, {5, 2, 0}, {6, 2, 0}, {4, 3, 0}, {5, 3, 0}, {6, 3, 0},
                                  {0, 2, 2}, {0, 2, 3}, {0, 3, 2}, {0, 3, 3}, {8, 2, 2}, {8, 2, 3},
                                  {8, 3, 2}, {8, 3, 3}, {2, 2, 5}, {3, 2, 5}, {5, 2, 5}, {6, 2, 5}};
    for (const auto& p : panes) {
        block(source, cb, p[0], p[1], p[2], kGlass);
    }
    // Fills the upper edges of the room cleared at the start, with the shelves right below the
    // rear planks; set before that clearing, all of these would be erased.
    box(source, cb, 1, 4, 1, 7, 4, 1, kPlanks);
    box(source, cb, 1, 4, 4, 7, 4, 4, kPlanks);
    box(source, cb, 1, 3, 4, 7, 3, 4, kBookshelf);
    block(source, cb, 7, 1, 4, kPlanks);
    block(source, cb, 7, 1, 3, oriented(kOakStairs, 0));
    for (const int32_t x : {6, 5, 4, 3}) {
        block(source, cb, x, 1, 4, front);
    }
    block(source, cb, 6, 1, 3, kFence);
    block(source, cb, 6, 2, 3, kCarpet);
    block(source, cb, 4, 1, 3, kFence);
    block(source, cb, 4, 2, 3, kCarpet);
    block(source, cb, 7, 1, 1, kWorkbench);
    block(source, cb, 1, 1, 0, kAir);
    block(source, cb, 1, 2, 0, kAir);
    door(source, cb, random, 1, 0);
    frontStep(source, cb, 1);
    foundation(source, cb, 0, 8, 0, 5, 9, kCobble.id);
    return true;
}

void BookHouse::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 2, 1, 2, 1);
}

int32_t BookHouse::professionFor(int32_t) {
    return 1;
}

// SmallHut.

SmallHut::SmallHut(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                   int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {
    // Both values come from the shared generator in this order; another order or an extra draw
    // would change the hut and whatever is drawn after it from the same seed. tablePosition is
    // 0..2, where 0 means no table and 1 or 2 is the table's local x.
    lowRoof = ((random._genRandInt32() >> 27) & 1u) != 0;
    tablePosition = static_cast<int32_t>(random._genRandInt32() % 3u);
}

bool SmallHut::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 5)) {
        return true;
    }
    // Also clears x 3 and z 4, which are wall positions; the walls laid later fill them, so the
    // clearing has to stay first.
    box(source, cb, 1, 1, 1, 3, 5, 4, kAir);
    box(source, cb, 0, 0, 0, 3, 0, 4, kCobble);
    box(source, cb, 1, 0, 1, 2, 0, 3, kDirt);
    // Either roof covers x 1..2, z 1..3. The low one lies level with the ring of logs at y 4, the
    // high one a layer above it, which leaves y 4 open inside.
    if (lowRoof) {
        box(source, cb, 1, 4, 1, 2, 4, 3, kLog);
    } else {
        box(source, cb, 1, 5, 1, 2, 5, 3, kLog);
    }
    const int32_t logs[10][3] = {{1, 4, 0}, {2, 4, 0}, {1, 4, 4}, {2, 4, 4}, {0, 4, 1},
                                 {0, 4, 2}, {0, 4, 3}, {3, 4, 1}, {3, 4, 2}, {3, 4, 3}};
    for (const auto& p : logs) {
        block(source, cb, p[0], p[1], p[2], kLog);
    }
    box(source, cb, 0, 1, 0, 0, 3, 0, kLog);
    box(source, cb, 3, 1, 0, 3, 3, 0, kLog);
    box(source, cb, 0, 1, 4, 0, 3, 4, kLog);
    box(source, cb, 3, 1, 4, 3, 3, 4, kLog);
    box(source, cb, 0, 1, 1, 0, 3, 3, kPlanks);
    box(source, cb, 3, 1, 1, 3, 3, 3, kPlanks);
    box(source, cb, 1, 1, 0, 2, 3, 0, kPlanks);
    box(source, cb, 1, 1, 4, 2, 3, 4, kPlanks);
    block(source, cb, 0, 2, 2, kGlass);
    block(source, cb, 3, 2, 2, kGlass);
    if (tablePosition > 0) {
        block(source, cb, tablePosition, 1, 3, kFence);
        block(source, cb, tablePosition, 2, 3, kCarpet);
    }
    block(source, cb, 1, 1, 0, kAir);
    block(source, cb, 1, 2, 0, kAir);
    door(source, cb, random, 1, 0);
    frontStep(source, cb, 1);
    foundation(source, cb, 0, 3, 0, 4, 6, kCobble.id);
    return true;
}

void SmallHut::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 1, 1, 2, 1);
}

void SmallHut::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    tag.putInt("T", tablePosition);
    tag.putByte("C", lowRoof ? 1 : 0);
}

void SmallHut::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    tablePosition = tag.getInt("T");
    lowRoof = tag.getBoolean("C");
}

// PigHouse.

PigHouse::PigHouse(StartPiece* start, int32_t depth, Random&, const BoundingBox& box, int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {}

// Puts a house on z 0..5 and a fenced yard behind it on z 6..10, joined by a second door in the
// rear wall.
bool PigHouse::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 6)) {
        return true;
    }
    box(source, cb, 1, 1, 1, 7, 4, 4, kAir);
    box(source, cb, 2, 1, 6, 8, 4, 10, kAir);
    box(source, cb, 2, 0, 6, 8, 0, 10, kDirt);
    block(source, cb, 6, 0, 6, kCobble);
    // The fence closes three sides only; the rear wall of the house at z 5 is the fourth.
    box(source, cb, 2, 1, 6, 2, 1, 10, kFence);
    box(source, cb, 8, 1, 6, 8, 1, 10, kFence);
    box(source, cb, 3, 1, 10, 7, 1, 10, kFence);
    box(source, cb, 1, 0, 1, 7, 0, 4, kPlanks);
    box(source, cb, 0, 0, 0, 0, 3, 5, kCobble);
    box(source, cb, 8, 0, 0, 8, 3, 5, kCobble);
    box(source, cb, 1, 0, 0, 7, 1, 0, kCobble);
    box(source, cb, 1, 0, 5, 7, 1, 5, kCobble);
    box(source, cb, 1, 2, 0, 7, 3, 0, kPlanks);
    box(source, cb, 1, 2, 5, 7, 3, 5, kPlanks);
    box(source, cb, 0, 4, 1, 8, 4, 1, kPlanks);
    box(source, cb, 0, 4, 4, 8, 4, 4, kPlanks);
    box(source, cb, 0, 5, 2, 8, 5, 3, kPlanks);
    block(source, cb, 0, 4, 2, kPlanks);
    block(source, cb, 0, 4, 3, kPlanks);
    block(source, cb, 8, 4, 2, kPlanks);
    block(source, cb, 8, 4, 3, kPlanks);
    const FullTile front = oriented(kOakStairs, 3);
    const FullTile rear = oriented(kOakStairs, 2);
    for (int32_t i = 0; i <= 2; ++i) {
        for (int32_t x = 0; x <= 8; ++x) {
            block(source, cb, x, 3 + i, i - 1, front);
            block(source, cb, x, 3 + i, 5 - i, rear);
        }
    }
    block(source, cb, 0, 2, 1, kLog);
    block(source, cb, 0, 2, 4, kLog);
    block(source, cb, 8, 2, 1, kLog);
    block(source, cb, 8, 2, 4, kLog);
    const int32_t panes[8][3] = {{0, 2, 2}, {0, 2, 3}, {8, 2, 2}, {8, 2, 3},
                                 {2, 2, 5}, {3, 2, 5}, {5, 2, 0}, {6, 2, 5}};
    for (const auto& p : panes) {
        block(source, cb, p[0], p[1], p[2], kGlass);
    }
    block(source, cb, 2, 1, 3, kFence);
    block(source, cb, 2, 2, 3, kCarpet);
    block(source, cb, 1, 1, 4, kPlanks);
    block(source, cb, 2, 1, 4, front);
    block(source, cb, 1, 1, 3, oriented(kOakStairs, 1));
    box(source, cb, 5, 0, 1, 7, 0, 3, kDoubleSlab);
    block(source, cb, 6, 1, 1, kDoubleSlab);
    block(source, cb, 6, 1, 2, kDoubleSlab);
    block(source, cb, 2, 1, 0, kAir);
    block(source, cb, 2, 2, 0, kAir);
    block(source, cb, 2, 3, 1, torch(0));
    door(source, cb, random, 2, 0);
    frontStep(source, cb, 2);
    // The same steps as for the front door, now through the rear wall at z 5. The torch hangs
    // inside at z 4 and so has direction 2.
    block(source, cb, 6, 1, 5, kAir);
    block(source, cb, 6, 2, 5, kAir);
    block(source, cb, 6, 3, 4, torch(2));
    door(source, cb, random, 6, 5);
    foundation(source, cb, 0, 8, 0, 4, 7, kCobble.id);
    return true;
}

void PigHouse::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 4, 1, 2, 2);
}

// Only index 0 gets profession 4; any further villager of the house gets 0.
int32_t PigHouse::professionFor(int32_t index) {
    return index == 0 ? 4 : 0;
}

// Fields.

DoubleFarmland::DoubleFarmland(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                               int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {
    // One call per strip, in order of rising x. postProcess picks the crop by strip index, so the
    // order here decides which strip grows what.
    cropA = cropFor(random);
    cropB = cropFor(random);
    cropC = cropFor(random);
    cropD = cropFor(random);
}

bool DoubleFarmland::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 3)) {
        return true;
    }
    box(source, cb, 0, 1, 0, 12, 4, 8, kAir);
    box(source, cb, 1, 0, 1, 2, 0, 7, kFarmland);
    box(source, cb, 4, 0, 1, 5, 0, 7, kFarmland);
    box(source, cb, 7, 0, 1, 8, 0, 7, kFarmland);
    box(source, cb, 10, 0, 1, 11, 0, 7, kFarmland);
    box(source, cb, 0, 0, 0, 0, 0, 8, kLog);
    box(source, cb, 6, 0, 0, 6, 0, 8, kLog);
    box(source, cb, 12, 0, 0, 12, 0, 8, kLog);
    box(source, cb, 1, 0, 0, 11, 0, 0, kLog);
    box(source, cb, 1, 0, 8, 11, 0, 8, kLog);
    // Each channel lies between two strips, so no farmland tile is more than two tiles from water.
    box(source, cb, 3, 0, 1, 3, 0, 7, kStillWater);
    box(source, cb, 9, 0, 1, 9, 0, 7, kStillWater);
    const TileID crops[4] = {cropA, cropB, cropC, cropD};
    for (int32_t z = 1; z <= 7; ++z) {
        for (int32_t c = 0; c < 4; ++c) {
            for (int32_t dx = 0; dx < 2; ++dx) {
                // A stage of 2..7, drawn for every position in every pass: 7 rows of 8 tiles make
                // 56 draws wherever the chunk lies. Only the kinds of crop are fixed and saved.
                const auto stage = static_cast<uint8_t>(2 + random._genRandInt32() % 6u);
                // Strip c and tile dx lead back to the farmland laid above: c 2 gives x 7 and 8.
                // The crop stands at y 1 on the farmland at y 0.
                block(source, cb, 1 + 3 * c + dx, 1, z, FullTile(crops[c], stage));
            }
        }
    }
    foundation(source, cb, 0, 12, 0, 8, 4, kDirt.id);
    return true;
}

void DoubleFarmland::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    tag.putInt("CA", cropA);
    tag.putInt("CB", cropB);
    tag.putInt("CC", cropC);
    tag.putInt("CD", cropD);
}

void DoubleFarmland::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    cropA = static_cast<TileID>(tag.getInt("CA"));
    cropB = static_cast<TileID>(tag.getInt("CB"));
    cropC = static_cast<TileID>(tag.getInt("CC"));
    cropD = static_cast<TileID>(tag.getInt("CD"));
}

Farmland::Farmland(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                   int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {
    cropA = cropFor(random);
    cropB = cropFor(random);
}

// The layout of DoubleFarmland's first two strips, with the channel at x 3 between them; the logs
// at x 6 are the outer edge here instead of a divider. Two strips make 28 stage draws a pass.
bool Farmland::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 3)) {
        return true;
    }
    box(source, cb, 0, 1, 0, 6, 4, 8, kAir);
    box(source, cb, 1, 0, 1, 2, 0, 7, kFarmland);
    box(source, cb, 4, 0, 1, 5, 0, 7, kFarmland);
    box(source, cb, 0, 0, 0, 0, 0, 8, kLog);
    box(source, cb, 6, 0, 0, 6, 0, 8, kLog);
    box(source, cb, 1, 0, 0, 5, 0, 0, kLog);
    box(source, cb, 1, 0, 8, 5, 0, 8, kLog);
    box(source, cb, 3, 0, 1, 3, 0, 7, kStillWater);
    const TileID crops[2] = {cropA, cropB};
    for (int32_t z = 1; z <= 7; ++z) {
        for (int32_t c = 0; c < 2; ++c) {
            for (int32_t dx = 0; dx < 2; ++dx) {
                const auto stage = static_cast<uint8_t>(2 + random._genRandInt32() % 6u);
                block(source, cb, 1 + 3 * c + dx, 1, z, FullTile(crops[c], stage));
            }
        }
    }
    foundation(source, cb, 0, 6, 0, 8, 4, kDirt.id);
    return true;
}

void Farmland::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    tag.putInt("CA", cropA);
    tag.putInt("CB", cropB);
}

void Farmland::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    cropA = static_cast<TileID>(tag.getInt("CA"));
    cropB = static_cast<TileID>(tag.getInt("CB"));
}

// Smithy.

Smithy::Smithy(StartPiece* start, int32_t depth, Random&, const BoundingBox& box, int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {}

// A walled room takes x 0..5 and an open forge the rest, where the front has only fence posts at x
// 5 and 9 and no door.
bool Smithy::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 5)) {
        return true;
    }
    box(source, cb, 0, 1, 0, 9, 4, 6, kAir);
    box(source, cb, 0, 0, 0, 9, 0, 6, kCobble);
    box(source, cb, 0, 4, 0, 9, 4, 6, kCobble);
    // The slabs are laid over the entire roof and the middle is cleared again, which leaves an
    // edge one tile wide.
    box(source, cb, 0, 5, 0, 9, 5, 6, kSlab);
    box(source, cb, 1, 5, 1, 8, 5, 5, kAir);
    box(source, cb, 1, 1, 0, 2, 3, 0, kPlanks);
    box(source, cb, 0, 1, 0, 0, 4, 0, kLog);
    box(source, cb, 3, 1, 0, 3, 4, 0, kLog);
    box(source, cb, 0, 1, 6, 0, 4, 6, kLog);
    // A lintel: the two tiles under it at x 3, z 1 stay clear from the first call and are the way
    // into the room.
    block(source, cb, 3, 3, 1, kPlanks);
    box(source, cb, 3, 1, 2, 3, 3, 2, kPlanks);
    box(source, cb, 4, 1, 3, 5, 3, 3, kPlanks);
    box(source, cb, 0, 1, 1, 0, 3, 5, kPlanks);
    box(source, cb, 1, 1, 6, 5, 3, 6, kPlanks);
    box(source, cb, 5, 1, 0, 5, 3, 0, kFence);
    box(source, cb, 9, 1, 0, 9, 3, 0, kFence);
    // Solid at first, then hollowed: the lava goes into the bottom layer, and the air box opens y
    // 2 above and in front of it, leaving cobble at y 1, z 4 as the rim. The order matters because
    // id 10 with data 0 is a tile StructurePiece::placeBlock ticks at once, and by then the cobble
    // encloses it.
    box(source, cb, 6, 1, 4, 9, 4, 6, kCobble);
    block(source, cb, 7, 1, 5, kLava);
    block(source, cb, 8, 1, 5, kLava);
    block(source, cb, 9, 2, 5, kIronBars);
    block(source, cb, 9, 2, 4, kIronBars);
    box(source, cb, 7, 2, 4, 8, 2, 5, kAir);
    block(source, cb, 6, 1, 3, kCobble);
    static constexpr uint8_t kFurnaceData[4] = {2, 5, 3, 4};
    // turnTileData has no case for furnaces and would return their data as it is, so the facing is
    // picked by orientation here: orientation 1 gives 5, and one outside 0..3 gives 0.
    const uint8_t facing = orientation >= 0 && orientation < 4 ? kFurnaceData[orientation] : 0;
    block(source, cb, 6, 2, 3, FullTile(kFurnace, facing));
    block(source, cb, 6, 3, 3, FullTile(kFurnace, facing));
    block(source, cb, 8, 1, 1, kDoubleSlab);
    block(source, cb, 0, 2, 2, kGlass);
    block(source, cb, 0, 2, 4, kGlass);
    block(source, cb, 2, 2, 6, kGlass);
    block(source, cb, 4, 2, 6, kGlass);
    block(source, cb, 2, 1, 4, kFence);
    block(source, cb, 2, 2, 4, kCarpet);
    block(source, cb, 1, 1, 5, kPlanks);
    block(source, cb, 2, 1, 5, oriented(kOakStairs, 3));
    block(source, cb, 1, 1, 4, oriented(kOakStairs, 1));
    // Only the pass whose chunk holds the chest gets past both tests, so the loot draws happen in
    // that pass alone, and a repeated one makes no second chest even if the first has been
    // removed. The flag is set before createChest and does not depend on its answer.
    if (!chestPlaced) {
        const TilePos pos = getWorldPos(5, 1, 5);
        if (cb.isInside(pos.x, pos.y, pos.z)) {
            chestPlaced = true;
            const std::vector<ChestLoot> loot = _smithyLoot();
            const int32_t rolls = 3 + static_cast<int32_t>(random._genRandInt32() % 6u);
            createChest(source, cb, random, 5, 1, 5, 1, loot, rolls);
        }
    }
    for (int32_t x = 6; x <= 8; ++x) {
        frontStep(source, cb, x);
    }
    foundation(source, cb, 0, 9, 0, 6, 6, kCobble.id);
    return true;
}

void Smithy::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 7, 1, 1, 1);
}

int32_t Smithy::professionFor(int32_t) {
    return 3;
}

void Smithy::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    // Without the flag a reloaded piece would count its chest as not yet placed and could fill one
    // again.
    tag.putByte("Chest", chestPlaced ? 1 : 0);
}

void Smithy::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    chestPlaced = tag.getBoolean("Chest");
}

// TwoRoomHouse.

TwoRoomHouse::TwoRoomHouse(StartPiece* start, int32_t depth, Random&, const BoundingBox& box,
                           int32_t orientation)
    : VillagePiece(start, depth, box, orientation) {}

bool TwoRoomHouse::postProcess(TileSource& source, Random& random, const BoundingBox& cb) {
    if (!stand(source, cb, 6)) {
        return true;
    }
    box(source, cb, 1, 1, 1, 7, 4, 4, kAir);
    box(source, cb, 2, 1, 6, 8, 4, 10, kAir);
    box(source, cb, 2, 0, 5, 8, 0, 10, kPlanks);
    box(source, cb, 1, 0, 1, 7, 0, 4, kPlanks);
    box(source, cb, 0, 0, 0, 0, 3, 5, kCobble);
    box(source, cb, 8, 0, 0, 8, 3, 10, kCobble);
    box(source, cb, 1, 0, 0, 7, 2, 0, kCobble);
    box(source, cb, 1, 0, 5, 2, 1, 5, kCobble);
    box(source, cb, 2, 0, 6, 2, 3, 10, kCobble);
    box(source, cb, 3, 0, 10, 7, 3, 10, kCobble);
    box(source, cb, 1, 2, 0, 7, 3, 0, kPlanks);
    // The rear wall stops at x 2, which leaves x 3..7 open between the two rooms.
    box(source, cb, 1, 2, 5, 2, 3, 5, kPlanks);
    box(source, cb, 0, 4, 1, 8, 4, 1, kPlanks);
    box(source, cb, 0, 4, 4, 3, 4, 4, kPlanks);
    box(source, cb, 0, 5, 2, 8, 5, 3, kPlanks);
    block(source, cb, 0, 4, 2, kPlanks);
    block(source, cb, 0, 4, 3, kPlanks);
    block(source, cb, 8, 4, 2, kPlanks);
    block(source, cb, 8, 4, 3, kPlanks);
    block(source, cb, 8, 4, 4, kPlanks);
    const FullTile front = oriented(kOakStairs, 3);
    const FullTile rear = oriented(kOakStairs, 2);
    for (int32_t i = -1; i <= 2; ++i) {
        for (int32_t x = 0; x <= 8; ++x) {
            block(source, cb, x, 4 + i, i, front);
            // The front slope is whole, but the rear one is cut where the wing's roof joins it:
            // the lowest row has only x 0..1, the next x 0..3, the third skips just the wing's
            // ridge at x 5, and the top row runs through.
            const bool rearHere = (i == -1 && x <= 1) || (i == 0 && x <= 3) || (i == 1 && x != 5) || i == 2;
            if (rearHere) {
                block(source, cb, x, 4 + i, 5 - i, rear);
            }
        }
    }
    box(source, cb, 3, 4, 5, 3, 4, 10, kPlanks);
    box(source, cb, 7, 4, 2, 7, 4, 10, kPlanks);
    box(source, cb, 4, 5, 4, 4, 5, 10, kPlanks);
    box(source, cb, 6, 5, 4, 6, 5, 10, kPlanks);
    box(source, cb, 5, 6, 3, 5, 6, 10, kPlanks);
    const FullTile low = oriented(kOakStairs, 0);
    // The wing's slope on the low x side starts further forward the higher it gets, following the
    // rear slope: x 4 sets a plank at y 6, z 3 and stairs from z 4, x 1 a plank at y 3, z 6 and
    // stairs from z 7.
    for (int32_t x = 4; x >= 1; --x) {
        block(source, cb, x, x + 2, 7 - x, kPlanks);
        for (int32_t z = 8 - x; z <= 10; ++z) {
            block(source, cb, x, x + 2, z, low);
        }
    }
    const FullTile high = oriented(kOakStairs, 1);
    block(source, cb, 6, 6, 3, kPlanks);
    block(source, cb, 7, 5, 4, kPlanks);
    block(source, cb, 6, 6, 4, high);
    // The opposite slope falls from y 6 at x 6 to y 4 at x 8, with all its rows starting at z 5;
    // the join in front of them is set by the three single tiles above.
    for (int32_t x = 6; x <= 8; ++x) {
        for (int32_t z = 5; z <= 10; ++z) {
            block(source, cb, x, 12 - x, z, high);
        }
    }
    block(source, cb, 0, 2, 1, kLog);
    block(source, cb, 0, 2, 4, kLog);
    block(source, cb, 0, 2, 2, kGlass);
    block(source, cb, 0, 2, 3, kGlass);
    block(source, cb, 4, 2, 0, kLog);
    block(source, cb, 5, 2, 0, kGlass);
    block(source, cb, 6, 2, 0, kLog);
    block(source, cb, 8, 2, 1, kLog);
    block(source, cb, 8, 2, 2, kGlass);
    block(source, cb, 8, 2, 3, kGlass);
    block(source, cb, 8, 2, 4, kLog);
    block(source, cb, 8, 2, 5, kPlanks);
    block(source, cb, 8, 2, 6, kLog);
    block(source, cb, 8, 2, 7, kGlass);
    block(source, cb, 8, 2, 8, kGlass);
    block(source, cb, 8, 2, 9, kLog);
    block(source, cb, 2, 2, 6, kLog);
    block(source, cb, 2, 2, 7, kGlass);
    block(source, cb, 2, 2, 8, kGlass);
    block(source, cb, 2, 2, 9, kLog);
    block(source, cb, 4, 4, 10, kLog);
    block(source, cb, 5, 4, 10, kGlass);
    block(source, cb, 6, 4, 10, kLog);
    block(source, cb, 5, 5, 10, kPlanks);
    block(source, cb, 2, 1, 0, kAir);
    block(source, cb, 2, 2, 0, kAir);
    block(source, cb, 2, 3, 1, torch(0));
    door(source, cb, random, 2, 0);
    // Reaches outside the house, to x 1..3 at z -1 in front of the door, and includes y 0. It
    // comes before frontStep; the other way round it would wipe anything set in those tiles.
    box(source, cb, 1, 0, -1, 3, 2, -1, kAir);
    frontStep(source, cb, 2);
    // Two rectangles cover the L without overlap, z 0..4 over the full width and z 5..10 from x 2,
    // so the corner beside the wing gets no foundation.
    foundation(source, cb, 0, 8, 0, 4, 7, kCobble.id);
    foundation(source, cb, 2, 8, 5, 10, 7, kCobble.id);
    return true;
}

void TwoRoomHouse::postProcessMobsAt(TileSource& source, Random&, const BoundingBox& area) {
    spawnVillagers(source, area, 4, 1, 2, 2);
}
