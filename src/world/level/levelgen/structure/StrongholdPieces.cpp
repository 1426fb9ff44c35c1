/*
 * Lays out the pieces of a stronghold and writes them as tiles. For the layout, `addChildren`
 * hands a doorway to one of the `addChild` helpers, which turn it into a world position and
 * direction for `StrongholdLayout::addRandomPiece`; that limits the maze, obtains a piece that
 * fits and queues it to be expanded later. Tiles are a separate step: `postProcess` works in
 * coordinates local to the piece and passes the chunk box to each placement. The start piece
 * carries the state the layout shares, namely the weight table, the last placed type, a forced
 * next type and the list of open pieces.
 */
#include "world/level/levelgen/structure/StrongholdPieces.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/structure/StrongholdRooms.h"

#include <cstdlib>

namespace {

constexpr FullTile kAirTile{0, 0};
constexpr FullTile kBrick{98, 0};
constexpr FullTile kBrickSlab{44, 5};
constexpr TileID kTorch = 50;
constexpr TileID kCobblestoneStairs = 67;
constexpr TileID kWoodenDoor = 64;
constexpr TileID kIronBars = 101;
// Compared with the parent's depth using `>`, so a piece at depth 50 still gets children; those
// are at 51 and get none.
constexpr int32_t kMaxDepth = 50;
// Measured on x and z separately, from the low corner of the start piece to the new doorway. The
// piece behind that doorway may reach further out.
constexpr int32_t kMaxReach = 112;

// Gives 0 to n - 1. The remainder is taken unsigned, so a large draw can't turn negative; `n` must
// be above zero.
int32_t _draw(Random& random, int32_t n) {
    return static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n));
}

// The offsets place the box relative to the doorway: -1, -1 puts the doorway at local 1, 1, which
// is where such a piece calls `placeDoorway` in its `postProcess`. Changing one means changing the
// other.
BoundingBox _box(int32_t x, int32_t y, int32_t z, int32_t offX, int32_t offY, int32_t width, int32_t height,
                 int32_t depth, int32_t direction) {
    return BoundingBox::forOrientation(x, y, z, offX, offY, 0, width, height, depth, direction);
}

// The lowest layer has to be at 11 or higher, and the box must not touch a piece already in the
// list.
bool _fits(const StructurePieceList& pieces, const BoundingBox& box) {
    return box.y0 > 10 && StructurePiece::findIntersectingPiece(pieces, box) == nullptr;
}

} // namespace

// Selector

void SmoothStoneSelector::next(Random& random, int, int, int, bool isEdge) {
    // Tiles inside the box become air without a draw, so filling a box also hollows it out, and
    // only edge tiles advance the generator.
    if (!isEdge) {
        nextTile = FullTile::AIR;
        return;
    }
    // One draw against rising limits: 20% data 2, 30% data 1, 5% tile 97, and the remaining 45%
    // plain brick. A draw of 0.52, for example, falls in the 5% band.
    const float f = random.nextFloat();
    if (f < 0.2f) {
        nextTile = FullTile(98, 2);
    } else if (f < 0.5f) {
        nextTile = FullTile(98, 1);
    } else if (f < 0.55f) {
        nextTile = FullTile(97, 2);
    } else {
        nextTile = FullTile(98, 0);
    }
}

// Base

void StrongholdPiece::addAdditionalSaveData(CompoundTag& tag) const {
    // The door is common to all pieces and is saved here; the hook after it lets the concrete
    // piece add its own keys. Reading follows the same order.
    tag.putInt("EntryDoor", entryDoor);
    _addOwnSaveData(tag);
}

void StrongholdPiece::readAdditionalSaveData(const CompoundTag& tag) {
    entryDoor = tag.getInt("EntryDoor");
    _readOwnSaveData(tag);
}

DoorwayKind StrongholdPiece::randomDoor(Random& random) {
    // Draws 0, 1 and 4 give an opening, so three doorways in five are open. `kDoorwayFrame` is
    // never drawn here.
    switch (_draw(random, 5)) {
    case 2: return kDoorwayWoodenDoor;
    case 3: return kDoorwayGrates;
    default: return kDoorwayOpening;
    }
}

// Writes a doorway 3 wide and 3 high whose low corner is the given local position. It overwrites
// wall tiles, so it has to run after the box is filled. An unknown kind leaves the wall as it is.
void StrongholdPiece::placeDoorway(TileSource& source, const BoundingBox& chunkBox, int32_t kind, int x,
                                   int y, int z) {
    // Sets two columns and the lintel, seven tiles in all. The two middle tiles at x + 1 are left
    // for the caller to fill or clear.
    const auto frame = [&](const FullTile& tile) {
        placeBlock(source, tile, x, y, z, chunkBox);
        placeBlock(source, tile, x, y + 1, z, chunkBox);
        placeBlock(source, tile, x, y + 2, z, chunkBox);
        placeBlock(source, tile, x + 1, y + 2, z, chunkBox);
        placeBlock(source, tile, x + 2, y + 2, z, chunkBox);
        placeBlock(source, tile, x + 2, y + 1, z, chunkBox);
        placeBlock(source, tile, x + 2, y, z, chunkBox);
    };
    switch (kind) {
    case kDoorwayOpening:
        generateBox(source, chunkBox, x, y, z, x + 2, y + 2, z, kAirTile, kAirTile, false);
        break;
    case kDoorwayWoodenDoor:
        frame(kBrick);
        placeBlock(source, FullTile(kWoodenDoor, 0), x + 1, y, z, chunkBox);
        placeBlock(source, FullTile(kWoodenDoor, 8), x + 1, y + 1, z, chunkBox);
        break;
    case kDoorwayGrates:
        // The wall fill may have put brick in the middle, so it is cleared before the bars go
        // around it.
        placeBlock(source, kAirTile, x + 1, y, z, chunkBox);
        placeBlock(source, kAirTile, x + 1, y + 1, z, chunkBox);
        frame(FullTile(kIronBars, 0));
        break;
    case kDoorwayFrame: frame(kBrick); break;
    default: break;
    }
}

// Continues through the far wall. Orientation 0 faces +z, 1 faces -x, 2 faces -z and 3 faces +x.
// The doorway lies one tile outside this box so that the child does not intersect it: with x 2 to
// 6, z 2 to 6, orientation 0 and `xOff` 1, it is at x 3, z 7. The result is null when the layout
// places nothing or the orientation is none of the four.
StructurePiece* StrongholdPiece::addChildAhead(SHStartPiece& startPiece, StructurePieceList& pieces,
                                               Random& random, int32_t xOff) {
    const BoundingBox& b = boundingBox;
    switch (orientation) {
    case 0:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 + xOff, b.y0 + 1, b.z1 + 1,
                                                0, buildDepth);
    case 1:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 - 1, b.y0 + 1, b.z0 + xOff,
                                                1, buildDepth);
    case 2:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 + xOff, b.y0 + 1, b.z0 - 1,
                                                2, buildDepth);
    case 3:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x1 + 1, b.y0 + 1, b.z0 + xOff,
                                                3, buildDepth);
    default: return nullptr;
    }
}

// Left here means the side with the lower world coordinate, -x for orientations 0 and 2 and -z for
// 1 and 3, whichever way the piece is walked. `zOff` also counts from the low corner, not from the
// entry; the straight and the turns pass offsets that centre the three-wide opening, so it comes
// out the same from either end.
StructurePiece* StrongholdPiece::addChildOnLeft(SHStartPiece& startPiece, StructurePieceList& pieces,
                                                Random& random, int32_t yOff, int32_t zOff) {
    const BoundingBox& b = boundingBox;
    switch (orientation) {
    case 0:
    case 2:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 - 1, b.y0 + yOff,
                                                b.z0 + zOff, 1, buildDepth);
    case 1:
    case 3:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 + zOff, b.y0 + yOff,
                                                b.z0 - 1, 2, buildDepth);
    default: return nullptr;
    }
}

// The counterpart on the side with the higher coordinate, one tile past `x1` or `z1`. The offset
// along the wall still starts at the low corner.
StructurePiece* StrongholdPiece::addChildOnRight(SHStartPiece& startPiece, StructurePieceList& pieces,
                                                 Random& random, int32_t yOff, int32_t zOff) {
    const BoundingBox& b = boundingBox;
    switch (orientation) {
    case 0:
    case 2:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x1 + 1, b.y0 + yOff,
                                                b.z0 + zOff, 3, buildDepth);
    case 1:
    case 3:
        return StrongholdLayout::addRandomPiece(startPiece, pieces, random, b.x0 + zOff, b.y0 + yOff,
                                                b.z1 + 1, 0, buildDepth);
    default: return nullptr;
    }
}

// Stairs down and the start piece

SHStairsDown::SHStairsDown(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHStairsDown::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    if (isSource) {
        // Must be set before the call below, which consumes it: the first child of the start is
        // then tried as a five-way crossing ahead of the weighted choice.
        start.forcedNextType = "FiveCrossing";
    }
    addChildAhead(start, pieces, random, 1);
}

bool SHStairsDown::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    // The shell comes first, since the doorways and steps below replace parts of it.
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 10, 4, random, selector);
    // The entry is at height 7 and the exit at height 1 on the opposite side, so the piece leads
    // six tiles down. The -7 offset in `createByType` matches this entry.
    placeDoorway(source, chunkBox, entryDoor, 1, 7, 0);
    placeDoorway(source, chunkBox, kDoorwayOpening, 1, 1, 4);
    struct Step {
        bool slab;
        int x, y, z;
    };
    // Runs from height 6 just inside the entry, around the free middle column at x 2, z 2, to a
    // slab at height 1 in front of the exit.
    static constexpr Step kSpiral[] = {
        {false, 2, 6, 1}, {false, 1, 5, 1}, {true, 1, 6, 1},  {false, 1, 5, 2}, {false, 1, 4, 3},
        {true, 1, 5, 3},  {false, 2, 4, 3}, {false, 3, 3, 3}, {true, 3, 4, 3},  {false, 3, 3, 2},
        {false, 3, 2, 1}, {true, 3, 3, 1},  {false, 2, 2, 1}, {false, 1, 1, 1}, {true, 1, 2, 1},
        {false, 1, 1, 2}, {true, 1, 1, 3},
    };
    for (const Step& step : kSpiral) {
        placeBlock(source, step.slab ? kBrickSlab : kBrick, step.x, step.y, step.z, chunkBox);
    }
    return true;
}

void SHStairsDown::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("Source", isSource ? 1 : 0);
}

void SHStairsDown::_readOwnSaveData(const CompoundTag& tag) {
    isSource = tag.getByte("Source") != 0;
}

// Draws only its orientation, and its door is always open. The height is fixed at 64 for now; the
// start lowers the whole layout once it is complete.
SHStartPiece::SHStartPiece(Random& random, int32_t x, int32_t z) : SHStairsDown(0) {
    orientation = _draw(random, 4);
    entryDoor = kDoorwayOpening;
    isSource = true;
    // Bounds are inclusive, so this is 5 x 11 x 5, the same size that `SHStairsDown::postProcess`
    // fills.
    boundingBox = {x, 64, z, x + 4, 74, z + 4};
    pieceWeights = pieceTable();
}

// Names must match those tested in `StrongholdLayout::createByType`, where an unknown name yields
// null just as a piece that does not fit does.
std::vector<WeightedPieceType> SHStartPiece::pieceTable() {
    return {
        {"Straight", 40, 0, 0, 0},  {"PrisonHall", 5, 0, 5, 0},    {"LeftTurn", 20, 0, 0, 0},
        {"RightTurn", 20, 0, 0, 0}, {"RoomCrossing", 10, 0, 6, 0}, {"StraightStairsDown", 5, 0, 5, 0},
        {"StairsDown", 5, 0, 5, 0}, {"FiveCrossing", 5, 0, 4, 0},  {"ChestCorridor", 5, 0, 4, 0},
        {"Library", 10, 0, 2, 5},   {"PortalRoom", 10, 0, 1, 6},
    };
}

// Straight

SHStraight::SHStraight(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
    // Two separate even draws, made after the one for the door. Their order is part of what a seed
    // produces, so moving them changes the layout.
    leftChild = _draw(random, 2) == 0;
    rightChild = _draw(random, 2) == 0;
}

void SHStraight::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    // Order matters: each child placed takes up room that the next one is tested against, so the
    // way ahead gets the first claim.
    addChildAhead(start, pieces, random, 1);
    if (leftChild) {
        addChildOnLeft(start, pieces, random, 1, 2);
    }
    if (rightChild) {
        addChildOnRight(start, pieces, random, 1, 2);
    }
}

bool SHStraight::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 4, 6, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 1, 0);
    placeDoorway(source, chunkBox, kDoorwayOpening, 1, 1, 6);
    // Each of the four torches has its own 10% chance. They sit at z 1 and z 5, clear of the side
    // openings at z 2 to 4.
    placeBlockByChance(source, chunkBox, random, 0.1f, 1, 2, 1, FullTile(kTorch, turnTorchData(1)));
    placeBlockByChance(source, chunkBox, random, 0.1f, 3, 2, 1, FullTile(kTorch, turnTorchData(3)));
    placeBlockByChance(source, chunkBox, random, 0.1f, 1, 2, 5, FullTile(kTorch, turnTorchData(1)));
    placeBlockByChance(source, chunkBox, random, 0.1f, 3, 2, 5, FullTile(kTorch, turnTorchData(3)));
    if (leftChild) {
        // The opening spans z 2 to 4, which lines up with the offset 2 given to the child. It
        // follows the saved flag, not whether a child was placed.
        generateBox(source, chunkBox, 0, 1, 2, 0, 3, 4, kAirTile, kAirTile, false);
    }
    if (rightChild) {
        generateBox(source, chunkBox, 4, 1, 2, 4, 3, 4, kAirTile, kAirTile, false);
    }
    return true;
}

void SHStraight::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("Left", leftChild ? 1 : 0);
    tag.putByte("Right", rightChild ? 1 : 0);
}

void SHStraight::_readOwnSaveData(const CompoundTag& tag) {
    leftChild = tag.getByte("Left") != 0;
    rightChild = tag.getByte("Right") != 0;
}

// Chest corridor

SHChestCorridor::SHChestCorridor(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHChestCorridor::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    addChildAhead(static_cast<SHStartPiece&>(*startPiece), pieces, random, 1);
}

std::vector<ChestLoot> SHChestCorridor::loot() {
    return {
        {ItemInstance(388, 1, 0), 3, 1, 3},  {ItemInstance(265, 1, 0), 10, 1, 5},
        {ItemInstance(266, 1, 0), 5, 1, 3},  {ItemInstance(297, 1, 0), 15, 1, 3},
        {ItemInstance(260, 1, 0), 15, 1, 3}, {ItemInstance(257, 1, 0), 5, 1, 1},
        {ItemInstance(267, 1, 0), 5, 1, 1},  {ItemInstance(307, 1, 0), 5, 1, 1},
        {ItemInstance(306, 1, 0), 5, 1, 1},  {ItemInstance(308, 1, 0), 5, 1, 1},
        {ItemInstance(309, 1, 0), 5, 1, 1},  {ItemInstance(351, 1, 0), 15, 3, 14},
    };
}

bool SHChestCorridor::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 4, 6, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 1, 0);
    placeDoorway(source, chunkBox, kDoorwayOpening, 1, 1, 6);
    // Builds a raised bench along one side with slabs around it. The tile at 3, 2, 3 above the
    // middle brick is left free for the chest.
    generateBox(source, chunkBox, 3, 1, 2, 3, 1, 4, kBrick, kBrick, false);
    placeBlock(source, kBrickSlab, 3, 1, 1, chunkBox);
    placeBlock(source, kBrickSlab, 3, 1, 5, chunkBox);
    placeBlock(source, kBrickSlab, 3, 2, 2, chunkBox);
    placeBlock(source, kBrickSlab, 3, 2, 4, chunkBox);
    for (int z = 2; z <= 4; ++z) {
        placeBlock(source, kBrickSlab, 2, 1, z, chunkBox);
    }
    const TilePos chest = getWorldPos(3, 2, 3);
    // Only the visit whose chunk box contains the chest places it. The flag is saved with the
    // piece, so later visits, even after a reload, add no second chest. Other visits skip these
    // draws as well.
    if (!chestPlaced && chunkBox.isInside(chest.x, chest.y, chest.z)) {
        chestPlaced = true;
        const std::vector<ChestLoot> table = loot();
        // Two or three rolls.
        const int rolls = 2 + _draw(random, 2);
        createChest(source, chunkBox, random, 3, 2, 3, 1, table, rolls);
    }
    return true;
}

void SHChestCorridor::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("Chest", chestPlaced ? 1 : 0);
}

void SHChestCorridor::_readOwnSaveData(const CompoundTag& tag) {
    chestPlaced = tag.getByte("Chest") != 0;
}

// Filler corridor

SHFillerCorridor::SHFillerCorridor(int32_t depth, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    orientation = direction;
    boundingBox = box;
    // The length along the walking direction, which is the x span for orientations 1 and 3 and the
    // z span otherwise.
    steps = direction == 1 || direction == 3 ? box.getXSpan() : box.getZSpan();
}

// Looks for a short link to a piece just ahead, when no regular piece could be placed. On false,
// `box` is left unchanged.
bool SHFillerCorridor::findPieceBox(const StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                                    int32_t direction, BoundingBox& box) {
    const BoundingBox four = _box(x, y, z, -1, -1, 5, 5, 4, direction);
    const StructurePiece* met = findIntersectingPiece(pieces, four);
    // There must be something within four tiles, and its floor must be level with the corridor's,
    // or the link would end at a step.
    if (met == nullptr || met->boundingBox.y0 != four.y0) {
        return false;
    }
    for (int32_t n = 3; n >= 1; --n) {
        // Tries the longest link first and accepts length n when n - 1 tiles still miss the met
        // piece. If that piece begins two tiles ahead, length 2 misses it and the box becomes 3
        // long, its last row cutting through the piece's nearest row. The result may therefore
        // overlap on purpose.
        if (!_box(x, y, z, -1, -1, 5, 5, n - 1, direction).intersects(met->boundingBox)) {
            box = _box(x, y, z, -1, -1, 5, 5, n, direction);
            return true;
        }
    }
    return false;
}

bool SHFillerCorridor::postProcess(TileSource& source, Random&, const BoundingBox& chunkBox) {
    // Each slice is a ring of plain brick around a 3 x 3 passage. Both ends stay open, and no
    // random draw is used.
    for (int z = 0; z < steps; ++z) {
        for (int x = 0; x <= 4; ++x) {
            placeBlock(source, kBrick, x, 0, z, chunkBox);
            placeBlock(source, kBrick, x, 4, z, chunkBox);
        }
        for (int y = 1; y <= 3; ++y) {
            placeBlock(source, kBrick, 0, y, z, chunkBox);
            for (int x = 1; x <= 3; ++x) {
                placeBlock(source, kAirTile, x, y, z, chunkBox);
            }
            placeBlock(source, kBrick, 4, y, z, chunkBox);
        }
    }
    return true;
}

void SHFillerCorridor::_addOwnSaveData(CompoundTag& tag) const {
    tag.putInt("Steps", steps);
}

void SHFillerCorridor::_readOwnSaveData(const CompoundTag& tag) {
    steps = tag.getInt("Steps");
}

// Turns

SHLeftTurn::SHLeftTurn(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHLeftTurn::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    // The `addChild` helpers go by world side, so the one that means a walker's left depends on
    // the orientation: facing -z or +x it is the low side, facing +z or -x the high side.
    if (orientation == 2 || orientation == 3) {
        addChildOnLeft(start, pieces, random, 1, 1);
    } else {
        addChildOnRight(start, pieces, random, 1, 1);
    }
}

bool SHLeftTurn::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 4, 4, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 1, 0);
    // Uses the same orientation test as `addChildren`, so the opening is on the wall where the
    // child attaches. The two have to change together.
    const int x = orientation == 2 || orientation == 3 ? 0 : 4;
    generateBox(source, chunkBox, x, 1, 1, x, 3, 3, kAirTile, kAirTile, false);
    return true;
}

SHRightTurn::SHRightTurn(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHRightTurn::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    // The mirror of the left turn: low and high sides swap, here and in the wall opened by
    // `postProcess`.
    if (orientation == 2 || orientation == 3) {
        addChildOnRight(start, pieces, random, 1, 1);
    } else {
        addChildOnLeft(start, pieces, random, 1, 1);
    }
}

bool SHRightTurn::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 4, 4, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 1, 0);
    const int x = orientation == 2 || orientation == 3 ? 4 : 0;
    generateBox(source, chunkBox, x, 1, 1, x, 3, 3, kAirTile, kAirTile, false);
    return true;
}

// Straight stairs down

SHStraightStairsDown::SHStraightStairsDown(int32_t depth, Random& random, const BoundingBox& box,
                                           int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHStraightStairsDown::addChildren(StructurePiece* startPiece, StructurePieceList& pieces,
                                       Random& random) {
    addChildAhead(static_cast<SHStartPiece&>(*startPiece), pieces, random, 1);
}

bool SHStraightStairsDown::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 4, 10, 7, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 7, 0);
    placeDoorway(source, chunkBox, kDoorwayOpening, 1, 1, 7);
    const FullTile stairs(kCobblestoneStairs, turnTileData(kCobblestoneStairs, 2));
    for (int k = 0; k <= 5; ++k) {
        for (int x = 1; x <= 3; ++x) {
            // The stair falls one tile for each tile forward, from height 6 at z 1 to height 1 at
            // z 6.
            placeBlock(source, stairs, x, 6 - k, 1 + k, chunkBox);
        }
        // Brick goes under each stair row but the last: at k = 5 it would be at height 0, which is
        // already the floor.
        if (k < 5) {
            for (int x = 1; x <= 3; ++x) {
                placeBlock(source, kBrick, x, 5 - k, 1 + k, chunkBox);
            }
        }
    }
    return true;
}

// Layout

std::unique_ptr<StructurePiece> StrongholdLayout::createByType(const std::string& name,
                                                               const StructurePieceList& pieces,
                                                               Random& random, int32_t x, int32_t y,
                                                               int32_t z, int32_t direction, int32_t depth) {
    const auto made = [&]<typename Piece>(int32_t offX, int32_t offY, int32_t width, int32_t height,
                                          int32_t length) -> std::unique_ptr<StructurePiece> {
        const BoundingBox box = _box(x, y, z, offX, offY, width, height, length, direction);
        // Tested before the piece is constructed, so a candidate that does not fit draws nothing
        // from the generator.
        if (!_fits(pieces, box)) {
            return nullptr;
        }
        return std::make_unique<Piece>(depth, random, box, direction);
    };
    if (name == "Straight") {
        return made.operator()<SHStraight>(-1, -1, 5, 5, 7);
    }
    if (name == "PrisonHall") {
        return made.operator()<SHPrisonHall>(-1, -1, 9, 5, 11);
    }
    if (name == "LeftTurn") {
        return made.operator()<SHLeftTurn>(-1, -1, 5, 5, 5);
    }
    if (name == "RightTurn") {
        return made.operator()<SHRightTurn>(-1, -1, 5, 5, 5);
    }
    if (name == "RoomCrossing") {
        return made.operator()<SHRoomCrossing>(-4, -1, 11, 7, 11);
    }
    if (name == "StraightStairsDown") {
        // The -7 offset hangs the box below the doorway. A parent with its floor at 40 passes
        // height 41, so the box starts at 34, six lower than the parent.
        return made.operator()<SHStraightStairsDown>(-1, -7, 5, 11, 8);
    }
    if (name == "StairsDown") {
        return made.operator()<SHStairsDown>(-1, -7, 5, 11, 5);
    }
    if (name == "FiveCrossing") {
        return made.operator()<SHFiveCrossing>(-4, -3, 10, 9, 11);
    }
    if (name == "ChestCorridor") {
        return made.operator()<SHChestCorridor>(-1, -1, 5, 5, 7);
    }
    if (name == "Library") {
        // The tall library is tried first, and the one 6 high is the fallback where the space
        // above or around is taken.
        if (auto tall = made.operator()<SHLibrary>(-4, -1, 14, 11, 15)) {
            return tall;
        }
        return made.operator()<SHLibrary>(-4, -1, 14, 6, 15);
    }
    if (name == "PortalRoom") {
        // Done by hand because this constructor takes no generator, unlike those that `made`
        // calls.
        const BoundingBox box = _box(x, y, z, -4, -1, 11, 8, 16, direction);
        if (!_fits(pieces, box)) {
            return nullptr;
        }
        return std::make_unique<SHPortalRoom>(depth, box, direction);
    }
    return nullptr;
}

std::unique_ptr<StructurePiece> StrongholdLayout::addPieceAtDoorway(SHStartPiece& startPiece,
                                                                    const StructurePieceList& pieces,
                                                                    Random& random, int32_t x, int32_t y,
                                                                    int32_t z, int32_t direction,
                                                                    int32_t depth) {
    if (!startPiece.forcedNextType.empty()) {
        const std::string forced = std::move(startPiece.forcedNextType);
        // A moved-from string has an unspecified value, so it is cleared explicitly. Clearing
        // before the attempt makes the request count once: if the forced piece does not fit, the
        // weighted choice below takes over.
        startPiece.forcedNextType.clear();
        if (auto piece = createByType(forced, pieces, random, x, y, z, direction, depth)) {
            return piece;
        }
    }
    bool closed = false;
    // The callback builds a candidate by name at this doorway and returns null if there is no
    // room. `closed` reports back that the doorway ends here, in which case no filler is tried
    // either.
    auto piece = WeightedPieceType::choosePiece(
        startPiece.pieceWeights, startPiece.lastPlacedType, random, depth,
        [&](const std::string& name) {
            return createByType(name, pieces, random, x, y, z, direction, depth);
        },
        closed);
    if (piece != nullptr || closed) {
        return piece;
    }
    BoundingBox box;
    // The filler does not go through `_fits`, since it is meant to reach the piece it met; only
    // this looser height limit applies.
    if (SHFillerCorridor::findPieceBox(pieces, x, y, z, direction, box) && box.y0 > 1) {
        return std::make_unique<SHFillerCorridor>(depth, box, direction);
    }
    return nullptr;
}

StructurePiece* StrongholdLayout::addRandomPiece(SHStartPiece& startPiece, StructurePieceList& pieces,
                                                 Random& random, int32_t x, int32_t y, int32_t z,
                                                 int32_t direction, int32_t depth) {
    // `depth` is still the parent's here; the new piece gets one more. Together with the reach
    // limit this makes the expansion come to an end.
    if (depth > kMaxDepth || std::abs(x - startPiece.boundingBox.x0) > kMaxReach ||
        std::abs(z - startPiece.boundingBox.z0) > kMaxReach) {
        return nullptr;
    }
    // The choice draws from a copy, so the caller's generator does not move, however many
    // candidates were tried.
    Random copy = random;
    std::unique_ptr<StructurePiece> piece =
        addPieceAtDoorway(startPiece, pieces, copy, x, y, z, direction, depth + 1);
    if (piece == nullptr) {
        return nullptr;
    }
    pieces.push_back(std::move(piece));
    // `pieces` owns the new piece, while `openPieces` only borrows it. The raw pointer stays valid
    // as the list grows, because the piece itself is not moved.
    StructurePiece* made = pieces.back().get();
    startPiece.openPieces.push_back(made);
    return made;
}
