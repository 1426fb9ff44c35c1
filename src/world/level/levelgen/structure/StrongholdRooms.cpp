/*
 * Builds five stronghold rooms in two stages. While the layout grows, a constructor takes the
 * room's box and orientation and makes its random choices, and addChildren asks for the pieces
 * beyond the doorways. Later postProcess places the tiles in local coordinates, clipped to one
 * chunk's box at a time, so it has to work from the stored fields. It lays the stone shell first
 * and then openings, furniture and tile entities, since each later fill replaces what stood there.
 * The save methods keep the choices that a further postProcess call would need after a reload.
 */
#include "world/level/levelgen/structure/StrongholdRooms.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/BaseMobSpawner.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

namespace {

constexpr FullTile kAirTile{0, 0};
constexpr FullTile kBrick{98, 0};
constexpr FullTile kBrickSlab{44, 5};
constexpr FullTile kStoneSlab{44, 0};
constexpr FullTile kDoubleSlab{43, 0};
constexpr FullTile kCobblestone{4, 0};
constexpr FullTile kPlanks{5, 0};
constexpr FullTile kBookshelf{47, 0};
constexpr FullTile kFence{85, 0};
constexpr FullTile kIronBars{101, 0};
constexpr FullTile kCobweb{30, 0};
constexpr FullTile kStillLava{11, 0};
constexpr FullTile kFlowingWater{8, 0};
constexpr TileID kTorch = 50;
constexpr TileID kLadder = 65;
constexpr TileID kBrickStairs = 109;
constexpr TileID kPortalFrame = 120;
constexpr TileID kMobSpawner = 52;
constexpr EntityType kSilverfish = 264999;

// Takes the remainder of one 32-bit draw, giving 0 to n - 1: a draw of 13 with n 5 gives 3. The
// division is unsigned, so the result can't be negative; n must be above zero.
int32_t _draw(Random& random, int32_t n) {
    return static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n));
}

// Spends a whole draw on one yes or no, so a call moves the generator on exactly as far as _draw
// does.
bool _bit27(Random& random) {
    return (random._genRandInt32() & (1u << 27)) != 0;
}

} // namespace

// Five crossing

SHFiveCrossing::SHFiveCrossing(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    // The door is drawn before the four side flags, and the flags in the order below; another
    // order would give other strongholds for the same seed.
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
    leftLow = _bit27(random);
    leftHigh = _bit27(random);
    rightLow = _bit27(random);
    // Remainders 1 and 2 open this side, so it is open two times in three, where the other three
    // flags are even chances.
    rightHigh = _draw(random, 3) != 0;
}

// The cast is unchecked, so the caller must pass an SHStartPiece. The order of the requests
// matters: a piece placed early takes up room that a later one may not meet.
void SHFiveCrossing::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    // Orientations 1 and 2 swap the two side heights. With orientation 0, leftLow asks for a child
    // at yOff 3 and leftHigh at yOff 5; with orientation 1 they ask for 5 and 3, while zOff stays
    // at 1 and 7.
    const bool turned = orientation == 1 || orientation == 2;
    const int32_t a = turned ? 5 : 3;
    const int32_t b = turned ? 3 : 5;
    addChildAhead(start, pieces, random, 5);
    if (leftLow) {
        addChildOnLeft(start, pieces, random, a, 1);
    }
    if (leftHigh) {
        addChildOnLeft(start, pieces, random, b, 7);
    }
    if (rightLow) {
        addChildOnRight(start, pieces, random, a, 1);
    }
    if (rightHigh) {
        addChildOnRight(start, pieces, random, b, 7);
    }
}

bool SHFiveCrossing::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    const auto stone = [&](int x0, int y0, int z0, int x1, int y1, int z1) {
        fillBoxWithSelector(source, chunkBox, x0, y0, z0, x1, y1, z1, random, selector);
    };
    const auto box = [&](int x0, int y0, int z0, int x1, int y1, int z1, const FullTile& tile) {
        generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, tile, tile, false);
    };
    // The shell replaces the whole room, 10 wide, 9 high and 11 long, so the doorway and the side
    // openings can only be cut after it.
    stone(0, 0, 0, 9, 8, 10);
    placeDoorway(source, chunkBox, entryDoor, 4, 3, 0);
    if (leftLow) {
        box(0, 3, 1, 0, 5, 3, kAirTile);
    }
    if (rightLow) {
        box(9, 3, 1, 9, 5, 3, kAirTile);
    }
    if (leftHigh) {
        box(0, 5, 7, 0, 7, 9, kAirTile);
    }
    if (rightHigh) {
        box(9, 5, 7, 9, 7, 9, kAirTile);
    }
    // The way ahead starts at y 1, two below the entry door at y 3. It is cut whether or not
    // addChildAhead found a piece to put there.
    box(5, 1, 10, 7, 3, 10, kAirTile);
    // A box one tile thick is all faces, so the selector fills it solid. This one is the main
    // floor, whose top is level with the foot of the entry door.
    stone(1, 2, 1, 8, 2, 6);
    stone(4, 1, 5, 4, 4, 9);
    stone(8, 1, 5, 8, 4, 9);
    stone(1, 4, 7, 3, 4, 9);
    // Half-tile steps up to the left platform. Going along z, the walking height is 3 on the
    // floor, 3.5 on the slab at z 4, 4 on the stone at z 5, 4.5 on the slab at z 6 and 5 on the
    // platform from z 7, the foot of the high side opening.
    stone(1, 3, 5, 3, 3, 6);
    box(1, 3, 4, 3, 3, 4, kBrickSlab);
    box(1, 4, 6, 3, 4, 6, kBrickSlab);
    // Half-tile steps down to the way ahead: height 2.5 at z 7 (a slab on stone), 2 at z 8, 1.5 at
    // z 9 and 1 in the opening at z 10.
    stone(5, 1, 7, 7, 1, 8);
    box(5, 1, 9, 7, 1, 9, kBrickSlab);
    box(5, 2, 7, 7, 2, 7, kBrickSlab);
    // The slabs at x 4 and 8 and the double slabs between them bridge the steps down, joining the
    // left platform to the high opening on the right.
    box(4, 5, 7, 4, 5, 9, kBrickSlab);
    box(8, 5, 7, 8, 5, 9, kBrickSlab);
    box(5, 5, 7, 7, 5, 9, kDoubleSlab);
    // Wall torch data names a direction, so it goes through turnTorchData to follow the room's
    // orientation.
    placeBlock(source, FullTile(kTorch, turnTorchData(2)), 6, 5, 6, chunkBox);
    return true;
}

// The flags have to be saved, since the random draws behind them can't be repeated; the key names
// are part of the save format.
void SHFiveCrossing::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("leftLow", leftLow ? 1 : 0);
    tag.putByte("leftHigh", leftHigh ? 1 : 0);
    tag.putByte("rightLow", rightLow ? 1 : 0);
    tag.putByte("rightHigh", rightHigh ? 1 : 0);
}

void SHFiveCrossing::_readOwnSaveData(const CompoundTag& tag) {
    leftLow = tag.getByte("leftLow") != 0;
    leftHigh = tag.getByte("leftHigh") != 0;
    rightLow = tag.getByte("rightLow") != 0;
    rightHigh = tag.getByte("rightHigh") != 0;
}

// Room crossing

SHRoomCrossing::SHRoomCrossing(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
    // Drawn once and saved, so that every chunk the room spans furnishes the same kind of room.
    type = _draw(random, 5);
}

void SHRoomCrossing::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    auto& start = static_cast<SHStartPiece&>(*startPiece);
    // These offsets must match the openings cut in postProcess: x 4 to 6 in the far wall and z 4
    // to 6 in both side walls, from y 1.
    addChildAhead(start, pieces, random, 4);
    addChildOnLeft(start, pieces, random, 1, 4);
    addChildOnRight(start, pieces, random, 1, 4);
}

bool SHRoomCrossing::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 10, 6, 10, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 4, 1, 0);
    // The three exits are opened without asking whether a child was made, so one may end at
    // whatever lies outside.
    generateBox(source, chunkBox, 4, 1, 10, 6, 3, 10, kAirTile, kAirTile, false);
    generateBox(source, chunkBox, 0, 1, 4, 0, 3, 6, kAirTile, kAirTile, false);
    generateBox(source, chunkBox, 10, 1, 4, 10, 3, 6, kAirTile, kAirTile, false);
    const auto put = [&](const FullTile& tile, int x, int y, int z) {
        placeBlock(source, tile, x, y, z, chunkBox);
    };
    switch (type) {
    case 0:
        put(kBrick, 5, 1, 5);
        put(kBrick, 5, 2, 5);
        put(kBrick, 5, 3, 5);
        // The torches sit against the pillar's top brick, one on each side.
        put(FullTile(kTorch, turnTorchData(3)), 4, 3, 5);
        put(FullTile(kTorch, turnTorchData(1)), 6, 3, 5);
        put(FullTile(kTorch, turnTorchData(2)), 5, 3, 4);
        put(FullTile(kTorch, turnTorchData(0)), 5, 3, 6);
        // The first element names the type, which lets the others be plain braces. The eight slabs
        // ring the pillar.
        for (const auto& [x, z] : {std::pair{4, 4}, {4, 5}, {4, 6}, {6, 4}, {6, 5}, {6, 6}, {5, 4}, {5, 6}}) {
            put(kStoneSlab, x, 1, z);
        }
        break;
    case 1:
        // One pass draws all four sides of a square from 3 to 7; its corners are set twice with
        // the same brick, which changes nothing.
        for (int i = 0; i <= 4; ++i) {
            put(kBrick, 3, 1, 3 + i);
            put(kBrick, 7, 1, 3 + i);
            put(kBrick, 3 + i, 1, 3);
            put(kBrick, 3 + i, 1, 7);
        }
        put(kBrick, 5, 1, 5);
        put(kBrick, 5, 2, 5);
        put(kBrick, 5, 3, 5);
        // The water starts on top of the pillar, and the one-high rim keeps what runs down within
        // x and z 4 to 6.
        put(kFlowingWater, 5, 4, 5);
        break;
    case 2:
        for (int z = 1; z <= 9; ++z) {
            put(kCobblestone, 1, 3, z);
            put(kCobblestone, 9, 3, z);
        }
        for (int x = 1; x <= 9; ++x) {
            put(kCobblestone, x, 3, 1);
            put(kCobblestone, x, 3, 9);
        }
        // With the corner posts below, these make a hollow core around (5, 5): the sides are
        // closed at y 1 and 3 and open at y 2.
        for (const auto& [x, y, z] : {std::tuple{5, 1, 4},
                                      {5, 1, 6},
                                      {5, 3, 4},
                                      {5, 3, 6},
                                      {4, 1, 5},
                                      {6, 1, 5},
                                      {4, 3, 5},
                                      {6, 3, 5}}) {
            put(kCobblestone, x, y, z);
        }
        for (int y = 1; y <= 3; ++y) {
            put(kCobblestone, 4, y, 4);
            put(kCobblestone, 6, y, 4);
            put(kCobblestone, 4, y, 6);
            put(kCobblestone, 6, y, 6);
        }
        // A standing torch faces no direction, so its data is passed without turning.
        put(FullTile(kTorch, 0), 5, 3, 5);
        for (int z = 2; z <= 8; ++z) {
            put(kPlanks, 2, 3, z);
            put(kPlanks, 3, 3, z);
            // Rows 4 to 6 skip x 4 to 6, or the planks would overwrite the core and its torch.
            if (z < 4 || z > 6) {
                put(kPlanks, 4, 3, z);
                put(kPlanks, 5, 3, z);
                put(kPlanks, 6, 3, z);
            }
            put(kPlanks, 7, 3, z);
            put(kPlanks, 8, 3, z);
        }
        // The top rung at (9, 3, 3) replaces a cobblestone of the gallery's edge, opening the way
        // up, so the ladder must follow that ring.
        for (int y = 1; y <= 3; ++y) {
            put(FullTile(kLadder, turnTileData(kLadder, 4)), 9, y, 3);
        }
        break;
    default: break;
    }
    return true;
}

void SHRoomCrossing::_addOwnSaveData(CompoundTag& tag) const {
    tag.putInt("Type", type);
}

void SHRoomCrossing::_readOwnSaveData(const CompoundTag& tag) {
    // The value isn't range checked; anything but 0, 1 or 2 reaches the default case and leaves
    // the room bare.
    type = tag.getInt("Type");
}

// Prison hall

SHPrisonHall::SHPrisonHall(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
}

void SHPrisonHall::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    // The only child is ahead at xOff 1, in line with the far opening at x 1 to 3.
    addChildAhead(static_cast<SHStartPiece&>(*startPiece), pieces, random, 1);
}

bool SHPrisonHall::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 8, 4, 10, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 1, 1, 0);
    generateBox(source, chunkBox, 1, 1, 10, 3, 3, 10, kAirTile, kAirTile, false);
    // Four posts at x 4 carry the front of the cells. Nothing closes z 2 and 8 below y 3, which
    // leaves the way into each cell.
    for (int z : {1, 3, 7, 9}) {
        fillBoxWithSelector(source, chunkBox, 4, 1, z, 4, 3, z, random, selector);
    }
    generateBox(source, chunkBox, 4, 1, 4, 4, 3, 6, kIronBars, kIronBars, false);
    // This row of bars splits the space behind the front into two cells, z 1 to 4 and z 6 to 9.
    generateBox(source, chunkBox, 5, 1, 5, 7, 3, 5, kIronBars, kIronBars, false);
    placeBlock(source, kIronBars, 4, 3, 2, chunkBox);
    placeBlock(source, kIronBars, 4, 3, 8, chunkBox);
    return true;
}

// Library

SHLibrary::SHLibrary(int32_t depth, Random& random, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    entryDoor = randomDoor(random);
    orientation = direction;
    boundingBox = box;
    // The height of the given box settles the kind of library, so whoever picks the box chooses
    // between one floor and two.
    isTall = box.getYSpan() > 6;
}

std::vector<ChestLoot> SHLibrary::loot() {
    return {{ItemInstance(340, 1, 0), 20, 1, 3}, {ItemInstance(339, 1, 0), 20, 2, 7}};
}

bool SHLibrary::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    // The top local y of the shell, ceiling included: the room is 11 high when tall, else 6.
    const int h = isTall ? 10 : 5;
    SmoothStoneSelector selector;
    fillBoxWithSelector(source, chunkBox, 0, 0, 0, 13, h, 14, random, selector);
    placeDoorway(source, chunkBox, entryDoor, 4, 1, 0);
    // Cobwebs come before the furniture, so shelves and planks overwrite those in their way. They
    // stop at y 4, below the upper floor.
    fillBoxByChance(source, chunkBox, random, 0.07f, 2, 1, 1, 11, 4, 13, kCobweb, kCobweb, 0);
    const auto box = [&](int x0, int y0, int z0, int x1, int y1, int z1, const FullTile& tile) {
        generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, tile, tile, false);
    };
    const auto put = [&](const FullTile& tile, int x, int y, int z) {
        placeBlock(source, tile, x, y, z, chunkBox);
    };
    for (int z = 1; z <= 13; ++z) {
        // Planks stand at z 1, 5, 9 and 13, with three bookshelf columns between each pair; the
        // torches hang on the planks.
        const FullTile column = (z - 1) % 4 == 0 ? kPlanks : kBookshelf;
        box(1, 1, z, 1, 4, z, column);
        box(12, 1, z, 12, 4, z, column);
        if ((z - 1) % 4 == 0) {
            put(FullTile(kTorch, turnTorchData(1)), 2, 3, z);
            put(FullTile(kTorch, turnTorchData(3)), 11, 3, z);
        }
        if (isTall) {
            box(1, 6, z, 1, 9, z, column);
            box(12, 6, z, 12, 9, z, column);
        }
    }
    // Free-standing shelves on odd z, leaving the even rows and x 5 and 8 as aisles.
    for (int z = 3; z <= 11; z += 2) {
        box(3, 1, z, 4, 3, z, kBookshelf);
        box(6, 1, z, 7, 3, z, kBookshelf);
        box(9, 1, z, 10, 3, z, kBookshelf);
    }
    if (isTall) {
        // The upper floor is a ring around an open well, x 4 to 9 by z 3 to 11; the three single
        // planks below fill one corner of it.
        box(1, 5, 1, 3, 5, 13, kPlanks);
        box(10, 5, 1, 12, 5, 13, kPlanks);
        box(4, 5, 1, 9, 5, 2, kPlanks);
        box(4, 5, 12, 9, 5, 13, kPlanks);
        put(kPlanks, 9, 5, 11);
        put(kPlanks, 8, 5, 11);
        put(kPlanks, 9, 5, 10);
        // The railing follows the edge of the well. It steps around the filled corner, which keeps
        // (10, 11), (10, 12) and (9, 12) free near the head of the ladder.
        box(3, 6, 2, 3, 6, 12, kFence);
        box(10, 6, 2, 10, 6, 10, kFence);
        box(4, 6, 2, 9, 6, 2, kFence);
        box(4, 6, 12, 8, 6, 12, kFence);
        put(kFence, 9, 6, 11);
        put(kFence, 8, 6, 11);
        put(kFence, 9, 6, 10);
        const FullTile ladder(kLadder, turnTileData(kLadder, 3));
        // The rung at y 5 replaces a plank of the upper floor and so makes the hole to climb
        // through; the planks have to be laid first.
        for (int y = 1; y <= 7; ++y) {
            put(ladder, 10, y, 13);
        }
        // A chandelier of fences hanging from the ceiling over the well: two posts at x 6 and 7,
        // with six arms at y 7.
        for (const auto& [x, y, z] : {std::tuple{6, 9, 7},
                                      {7, 9, 7},
                                      {6, 8, 7},
                                      {7, 8, 7},
                                      {6, 7, 7},
                                      {7, 7, 7},
                                      {5, 7, 7},
                                      {8, 7, 7},
                                      {6, 7, 6},
                                      {6, 7, 8},
                                      {7, 7, 6},
                                      {7, 7, 8}}) {
            put(kFence, x, y, z);
        }
        // One torch stands on the end of each arm, so the data needs no turning.
        for (const auto& [x, y, z] :
             {std::tuple{5, 8, 7}, {8, 8, 7}, {6, 8, 6}, {6, 8, 8}, {7, 8, 6}, {7, 8, 8}}) {
            put(FullTile(kTorch, 5), x, y, z);
        }
    }
    const TilePos first = getWorldPos(3, 3, 5);
    // The table is built and the number of rolls drawn only in the chunk that holds the chest, so
    // other chunks spend no draws on it.
    if (chunkBox.isInside(first.x, first.y, first.z)) {
        const std::vector<ChestLoot> table = loot();
        // Between 1 and 4 rolls.
        const int rolls = 1 + _draw(random, 4);
        createChest(source, chunkBox, random, 3, 3, 5, 1, table, rolls);
    }
    const TilePos second = getWorldPos(12, 8, 1);
    // Position y 8 would be above the ceiling of a low library, hence the isTall test.
    if (isTall && chunkBox.isInside(second.x, second.y, second.z)) {
        const std::vector<ChestLoot> table = loot();
        const int rolls = 1 + _draw(random, 4);
        createChest(source, chunkBox, random, 12, 8, 1, 3, table, rolls);
    }
    return true;
}

void SHLibrary::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("Tall", isTall ? 1 : 0);
}

void SHLibrary::_readOwnSaveData(const CompoundTag& tag) {
    isTall = tag.getByte("Tall") != 0;
}

// Portal room

SHPortalRoom::SHPortalRoom(int32_t depth, const BoundingBox& box, int32_t direction)
    : StrongholdPiece(depth) {
    // No door is drawn: entryDoor keeps its default, and postProcess asks for grates by itself.
    orientation = direction;
    boundingBox = box;
}

// Makes no children, so the room is a dead end. It only tells the start piece where the portal
// room is; that pointer is valid as long as the pieces list keeps this piece.
void SHPortalRoom::addChildren(StructurePiece* startPiece, StructurePieceList&, Random&) {
    static_cast<SHStartPiece&>(*startPiece).portalRoom = this;
}

bool SHPortalRoom::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    SmoothStoneSelector selector;
    const auto stone = [&](int x0, int y0, int z0, int x1, int y1, int z1) {
        fillBoxWithSelector(source, chunkBox, x0, y0, z0, x1, y1, z1, random, selector);
    };
    const auto box = [&](int x0, int y0, int z0, int x1, int y1, int z1, const FullTile& tile) {
        generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, tile, tile, false);
    };
    stone(0, 0, 0, 10, 7, 15);
    placeDoorway(source, chunkBox, kDoorwayGrates, 4, 1, 0);
    stone(1, 6, 1, 1, 6, 14);
    stone(9, 6, 1, 9, 6, 14);
    stone(2, 6, 1, 8, 6, 2);
    stone(2, 6, 14, 8, 6, 14);
    // Each pool is laid as solid stone first and then partly replaced with lava, which leaves a
    // kerb at x 2 (or 8) and z 4.
    stone(1, 1, 1, 2, 1, 4);
    stone(8, 1, 1, 9, 1, 4);
    box(1, 1, 1, 1, 1, 3, kStillLava);
    box(9, 1, 1, 9, 1, 3, kStillLava);
    // Same method for the pool under the portal: lava at x 4 to 6, z 9 to 11, with stone all
    // round.
    stone(3, 1, 8, 7, 1, 12);
    box(4, 1, 9, 6, 1, 11, kStillLava);
    for (int z = 3; z <= 13; z += 2) {
        box(0, 3, z, 0, 4, z, kIronBars);
        box(10, 3, z, 10, 4, z, kIronBars);
    }
    for (int x = 2; x <= 8; x += 2) {
        box(x, 3, 15, x, 4, 15, kIronBars);
    }
    const uint8_t s = turnTileData(kBrickStairs, 3);
    // Solid steps under the stairs, rising to y 3 at z 7, level with the portal frames that begin
    // at z 8.
    stone(4, 1, 5, 6, 1, 7);
    stone(4, 2, 6, 6, 2, 7);
    stone(4, 3, 7, 6, 3, 7);
    for (int x = 4; x <= 6; ++x) {
        placeBlock(source, FullTile(kBrickStairs, s), x, 1, 4, chunkBox);
        placeBlock(source, FullTile(kBrickStairs, s), x, 2, 5, chunkBox);
        placeBlock(source, FullTile(kBrickStairs, s), x, 3, 6, chunkBox);
    }
    // Frame data by orientation (row) and side of the ring (column): z 8, z 12, x 3, x 7.
    // Orientation 2 gives 2, 0, 3 and 1.
    static constexpr uint8_t kFrameData[4][4] = {{0, 2, 3, 1}, {1, 3, 0, 2}, {2, 0, 3, 1}, {3, 1, 0, 2}};
    // An orientation outside 0 to 3 uses row 0 rather than reading past the table.
    const int o = orientation >= 0 && orientation < 4 ? orientation : 0;
    const auto frame = [&](uint8_t data, int x, int z) {
        // About one frame in ten holds an eye, marked by adding 4: data 1 becomes 5. The draw
        // comes before any test of the chunk, so every call makes twelve.
        const bool eye = random.nextFloat() > 0.9f;
        placeBlock(source, FullTile(kPortalFrame, static_cast<uint8_t>(data + (eye ? 4 : 0))), x, 3, z,
                   chunkBox);
    };
    for (int x = 4; x <= 6; ++x) {
        frame(kFrameData[o][0], x, 8);
    }
    for (int x = 4; x <= 6; ++x) {
        frame(kFrameData[o][1], x, 12);
    }
    for (int z = 9; z <= 11; ++z) {
        frame(kFrameData[o][2], 3, z);
    }
    for (int z = 9; z <= 11; ++z) {
        frame(kFrameData[o][3], 7, z);
    }
    // The spawner takes the place of the middle stair of the top step, so it must come after the
    // stairs.
    const TilePos spawnerAt = getWorldPos(5, 3, 6);
    if (!spawnerPlaced && chunkBox.isInside(spawnerAt.x, spawnerAt.y, spawnerAt.z)) {
        // Set only in the chunk that holds the spawner, and saved as "Mob", so a reloaded room
        // doesn't place a second one.
        spawnerPlaced = true;
        source.setTileAndData(spawnerAt.x, spawnerAt.y, spawnerAt.z, FullTile(kMobSpawner, 0), 4);
        // The tile must be set before its entity can be asked for. The cast gives null for no
        // entity or another kind, and the creature is then left unset.
        if (auto* spawner = dynamic_cast<MobSpawnerTileEntity*>(
                source.getTileEntity(spawnerAt.x, spawnerAt.y, spawnerAt.z))) {
            spawner->spawner->setEntityId(kSilverfish);
        }
    }
    return true;
}

void SHPortalRoom::_addOwnSaveData(CompoundTag& tag) const {
    tag.putByte("Mob", spawnerPlaced ? 1 : 0);
}

void SHPortalRoom::_readOwnSaveData(const CompoundTag& tag) {
    spawnerPlaced = tag.getByte("Mob") != 0;
}
