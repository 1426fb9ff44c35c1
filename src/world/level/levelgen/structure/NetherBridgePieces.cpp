/*
 * Grows a fortress piece by piece: chooses what stands behind each opening, checks that its box is
 * free and records it. A piece's addChildren calls one of the three addChild methods, which turn a
 * local offset into a world position and heading for attachChild. That picks a type from the
 * bridge or castle table held by the start piece, builds it through createNamedPiece and queues it
 * in openPieces for its own turn. Tables, last placed type and queue are shared by the whole
 * fortress, so the order in which pieces open shapes the result.
 */
#include "world/level/levelgen/structure/NetherBridgePieces.h"

#include "util/Random.h"

#include <cstdlib>

namespace {

// Measured on each axis by itself, so the area allowed is a square and not a circle.
constexpr int32_t kReach = 112;
constexpr int32_t kMaxDepth = 30;
constexpr int32_t kTries = 5;
constexpr TileID kNetherBrick = 112;
constexpr TileID kNetherBrickStairs = 114;

// Returns a fresh table on each call, because placing pieces raises the counts and erases entries.
// The order of the rows matters: pickWeightedPiece walks them from the top and, when a type has no
// room, goes on to the rows below.
std::vector<WeightedPieceType> _bridgeTable() {
    return {
        {"BridgeStraight", 30, 0, 0, 0, true}, {"BridgeCrossing", 10, 0, 4, 0, false},
        {"RoomCrossing", 10, 0, 4, 0, false},  {"StairsRoom", 10, 0, 3, 0, false},
        {"MonsterThrone", 5, 0, 2, 0, false},  {"CastleEntrance", 5, 0, 1, 0, false},
    };
}

// Weights of 72 in all while the table is full. The names must match those in createNamedPiece
// letter for letter, as an unknown name yields null and looks just like a lack of room.
std::vector<WeightedPieceType> _castleTable() {
    return {
        {"CastleSmallCorridorPiece", 25, 0, 0, 0, true},
        {"CastleSmallCorridorCrossingPiece", 15, 0, 5, 0, false},
        {"CastleSmallCorridorRightTurnPiece", 5, 0, 10, 0, false},
        {"CastleSmallCorridorLeftTurnPiece", 5, 0, 10, 0, false},
        {"CastleCorridorStairsPiece", 10, 0, 3, 0, true},
        {"CastleCorridorTBalconyPiece", 7, 0, 2, 0, false},
        {"CastleStalkRoom", 5, 0, 2, 0, false},
    };
}

// Serves the types whose constructor needs no more than depth, box and orientation. The end filler
// and the turn corridor also take the generator, so they repeat these steps in their own
// factories. Null means no room.
template <typename Piece>
std::unique_ptr<StructurePiece> _make(StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                                      int32_t offX, int32_t offY, int32_t width, int32_t height,
                                      int32_t length, int32_t orientation, int32_t depth) {
    BoundingBox box;
    if (!NetherBridgePiece::findRoom(pieces, box, x, y, z, offX, offY, width, height, length, orientation)) {
        return nullptr;
    }
    return std::make_unique<Piece>(depth, box, orientation);
}

} // namespace

NetherBridgePiece::NetherBridgePiece(int32_t depth, const BoundingBox& box, int32_t orientation)
    : StructurePiece(depth) {
    boundingBox = box;
    this->orientation = orientation;
}

// Types with state to keep, such as the end filler's seed or the throne's spawner flag, override
// this and its reading counterpart as a pair.
void NetherBridgePiece::addAdditionalSaveData(CompoundTag&) const {}

void NetherBridgePiece::readAdditionalSaveData(const CompoundTag&) {}

// Writes `box` before testing it, so after a false result it holds the refused box. The piece that
// leads here is already in the list, hence a box must start outside its parent to pass.
bool NetherBridgePiece::findRoom(StructurePieceList& pieces, BoundingBox& box, int32_t x, int32_t y,
                                 int32_t z, int32_t offX, int32_t offY, int32_t width, int32_t height,
                                 int32_t depth, int32_t orientation) {
    box = BoundingBox::forOrientation(x, y, z, offX, offY, 0, width, height, depth, orientation);
    return box.y0 > 10 && StructurePiece::findIntersectingPiece(pieces, box) == nullptr;
}

// The child keeps this piece's heading: 0 runs to +z, 1 to -x, 2 to -z and 3 to +x. Box corners
// are inclusive, so the child starts one block past the far face. With a low corner of (2, 64, 2),
// z1 = 20, heading 0, xOff 8 and yOff 3, it attaches at (10, 67, 21).
StructurePiece* NetherBridgePiece::addChildAhead(StructurePiece* start, StructurePieceList& pieces,
                                                 Random& random, int32_t xOff, int32_t yOff, bool castle) {
    const BoundingBox& b = boundingBox;
    auto& root = static_cast<NBStartPiece&>(*start);
    switch (orientation) {
    case 0:
        return attachChild(root, pieces, random, b.x0 + xOff, b.y0 + yOff, b.z1 + 1, 0, buildDepth, castle);
    case 1:
        // Along x the piece's width lies on the z axis, so xOff is added to z0. It counts from the
        // low corner in both directions and is not mirrored.
        return attachChild(root, pieces, random, b.x0 - 1, b.y0 + yOff, b.z0 + xOff, 1, buildDepth, castle);
    case 2:
        return attachChild(root, pieces, random, b.x0 + xOff, b.y0 + yOff, b.z0 - 1, 2, buildDepth, castle);
    case 3:
        return attachChild(root, pieces, random, b.x1 + 1, b.y0 + yOff, b.z0 + xOff, 3, buildDepth, castle);
    // Any other orientation makes no child and draws nothing.
    default: return nullptr;
    }
}

// The side depends on the axis alone: pieces along z open to -x with a child of heading 1, pieces
// along x open to -z with heading 2. zOff counts from the low corner, so for headings 1 and 2,
// which run towards lower coordinates, it is measured from the far end and not from the entry.
StructurePiece* NetherBridgePiece::addChildOnLeft(StructurePiece* start, StructurePieceList& pieces,
                                                  Random& random, int32_t yOff, int32_t zOff, bool castle) {
    const BoundingBox& b = boundingBox;
    auto& root = static_cast<NBStartPiece&>(*start);
    switch (orientation) {
    case 0:
    case 2:
        return attachChild(root, pieces, random, b.x0 - 1, b.y0 + yOff, b.z0 + zOff, 1, buildDepth, castle);
    case 1:
    case 3:
        return attachChild(root, pieces, random, b.x0 + zOff, b.y0 + yOff, b.z0 - 1, 2, buildDepth, castle);
    default: return nullptr;
    }
}

// Mirrors addChildOnLeft on the high faces, with child headings 3 and 0. The same zOff on both
// methods gives two openings that face each other.
StructurePiece* NetherBridgePiece::addChildOnRight(StructurePiece* start, StructurePieceList& pieces,
                                                   Random& random, int32_t yOff, int32_t zOff, bool castle) {
    const BoundingBox& b = boundingBox;
    auto& root = static_cast<NBStartPiece&>(*start);
    switch (orientation) {
    case 0:
    case 2:
        return attachChild(root, pieces, random, b.x1 + 1, b.y0 + yOff, b.z0 + zOff, 3, buildDepth, castle);
    case 1:
    case 3:
        return attachChild(root, pieces, random, b.x0 + zOff, b.y0 + yOff, b.z1 + 1, 0, buildDepth, castle);
    default: return nullptr;
    }
}

StructurePiece* NetherBridgePiece::attachChild(NBStartPiece& start, StructurePieceList& pieces,
                                               Random& random, int32_t x, int32_t y, int32_t z,
                                               int32_t orientation, int32_t depth, bool castle) {
    // Tests the attachment point, not the child's box, so a piece may extend past the limit. With
    // the start's x0 at 2, x = 114 still passes and 115 does not.
    if (std::abs(x - start.boundingBox.x0) > kReach || std::abs(z - start.boundingBox.z0) > kReach) {
        // Made for its draw only.
        NBBridgeEndFiller::createIfRoom(pieces, random, x, y, z, orientation, depth);
        return nullptr;
    }
    // The depth goes up here and nowhere else; the addChild methods pass their own buildDepth
    // unchanged.
    std::unique_ptr<StructurePiece> piece =
        pickWeightedPiece(start, castle ? start.castleWeights : start.bridgeWeights, pieces, random, x, y, z,
                          orientation, depth + 1);
    // Not even an end filler fitted, so the opening stays without a piece.
    if (piece == nullptr) {
        return nullptr;
    }
    // The raw pointer is taken before the move empties `piece`. The list owns the object;
    // openPieces only refers to it, so nothing may leave the list while the queue is in use.
    StructurePiece* made = piece.get();
    pieces.push_back(std::move(piece));
    // End fillers are queued too, though they declare no addChildren of their own. Past the depth
    // limit they are the only pieces made, which brings the growth to an end.
    start.openPieces.push_back(made);
    return made;
}

std::unique_ptr<StructurePiece>
NetherBridgePiece::pickWeightedPiece(NBStartPiece& start, std::vector<WeightedPieceType>& table,
                                     StructurePieceList& pieces, Random& random, int32_t x, int32_t y,
                                     int32_t z, int32_t orientation, int32_t depth) {
    // Computed once for all attempts. That holds because the table changes only on the path that
    // returns a piece.
    const int32_t total = WeightedPieceType::totalWeight(table);
    const bool choosing = total > 0 && depth <= kMaxDepth;
    for (int32_t attempt = 0; choosing && attempt < kTries; ++attempt) {
        // Signed and wider than the draw, so that subtracting weights can take it below zero. In a
        // full bridge table with a total of 70, r = 45 goes to 15, 5 and -5 and so lands on
        // RoomCrossing, the third row.
        int64_t r = random._genRandInt32() % static_cast<uint32_t>(total);
        for (size_t i = 0; i < table.size(); ++i) {
            WeightedPieceType& entry = table[i];
            r -= entry.weight;
            if (r >= 0) {
                continue;
            }
            // A break gives up this attempt and costs one of the five tries; the next one draws
            // anew. A maxPlaced of 0 sets no limit.
            if ((entry.maxPlaced > 0 && entry.placed >= entry.maxPlaced) || depth < entry.minimumDepth) {
                break;
            }
            // Compares with the last type placed anywhere in the fortress, from either table, not
            // with the parent piece. Two RoomCrossings in direct succession are thus ruled out
            // even on separate branches. End fillers leave lastPlacedType as it was.
            if (entry.typeName == start.lastPlacedType && !entry.repeatable) {
                break;
            }
            std::unique_ptr<StructurePiece> piece =
                createNamedPiece(entry.typeName, pieces, random, x, y, z, orientation, depth);
            // r is already negative and stays so, which means each following row is tried in turn,
            // whatever its weight, until one fits or a break ends the attempt.
            if (piece == nullptr) {
                continue;
            }
            // Counted only once the piece exists, so a type refused for lack of room keeps its
            // full allowance.
            ++entry.placed;
            start.lastPlacedType = entry.typeName;
            if (entry.maxPlaced > 0 && entry.placed >= entry.maxPlaced) {
                // `entry` refers into the table and is no longer valid after this, so the name is
                // copied first. CastleEntrance, with a limit of 1, goes at its first placement,
                // and later draws no longer include its weight.
                table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return piece;
        }
    }
    // Reached with no attempt made, or after all of them failed. The result may still be null.
    return NBBridgeEndFiller::createIfRoom(pieces, random, x, y, z, orientation, depth);
}

// Only the two turn corridors receive the generator; the other types draw nothing while being
// made.
std::unique_ptr<StructurePiece> NetherBridgePiece::createNamedPiece(const std::string& name,
                                                                    StructurePieceList& pieces,
                                                                    Random& random, int32_t x, int32_t y,
                                                                    int32_t z, int32_t o, int32_t depth) {
    if (name == "BridgeStraight") {
        return NBBridgeStraight::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "BridgeCrossing") {
        return NBBridgeCrossing::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "RoomCrossing") {
        return NBRoomCrossing::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "StairsRoom") {
        return NBStairsRoom::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "MonsterThrone") {
        return NBMonsterThrone::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "CastleEntrance") {
        return NBCastleEntrance::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "CastleSmallCorridorPiece") {
        return NBCastleSmallCorridorPiece::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "CastleSmallCorridorCrossingPiece") {
        return NBCastleSmallCorridorCrossingPiece::createIfRoom(pieces, x, y, z, o, depth);
    }
    // The two turn names share one class and differ only in the side passed, yet each has its own
    // weight and count in the table.
    if (name == "CastleSmallCorridorRightTurnPiece") {
        return NBCastleSmallCorridorTurnPiece::createIfRoom(NBCastleSmallCorridorTurnPiece::Side::Right,
                                                            pieces, random, x, y, z, o, depth);
    }
    if (name == "CastleSmallCorridorLeftTurnPiece") {
        return NBCastleSmallCorridorTurnPiece::createIfRoom(NBCastleSmallCorridorTurnPiece::Side::Left,
                                                            pieces, random, x, y, z, o, depth);
    }
    if (name == "CastleCorridorStairsPiece") {
        return NBCastleCorridorStairsPiece::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "CastleCorridorTBalconyPiece") {
        return NBCastleCorridorTBalconyPiece::createIfRoom(pieces, x, y, z, o, depth);
    }
    if (name == "CastleStalkRoom") {
        return NBCastleStalkRoom::createIfRoom(pieces, x, y, z, o, depth);
    }
    return nullptr;
}

// Appends without clearing, so a second call on the same list would double the entries.
void NetherBridgePiece::buildChestLoot(std::vector<ChestLoot>& list) {
    list.push_back({ItemInstance(264, 1, 0), 5, 1, 3});
    list.push_back({ItemInstance(265, 1, 0), 5, 1, 5});
    list.push_back({ItemInstance(266, 1, 0), 15, 1, 3});
    list.push_back({ItemInstance(283, 1, 0), 5, 1, 1});
    list.push_back({ItemInstance(315, 1, 0), 5, 1, 1});
    list.push_back({ItemInstance(259, 1, 0), 5, 1, 1});
    list.push_back({ItemInstance(372, 1, 0), 5, 3, 7});
    list.push_back({ItemInstance(329, 1, 0), 10, 1, 1});
    list.push_back({ItemInstance(49, 1, 0), 2, 2, 4});
}

// Passes the same tile twice, so faces and inside come out alike.
void NetherBridgePiece::box(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0,
                            int32_t z0, int32_t x1, int32_t y1, int32_t z1, TileID tile) {
    generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, FullTile(tile, 0), FullTile(tile, 0), false);
}

void NetherBridgePiece::block(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t y,
                              int32_t z, FullTile tile) {
    placeBlock(source, tile, x, y, z, chunkBox);
}

void NetherBridgePiece::column(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t z) {
    fillColumnDown(source, FullTile(kNetherBrick, 0), x, -1, z, chunkBox);
}

// Both ranges include their ends: 0 to 4 on each axis gives 25 pillars. A range whose end lies
// below its start gives none.
void NetherBridgePiece::columns(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t x1,
                                int32_t z0, int32_t z1) {
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t z = z0; z <= z1; ++z) {
            column(source, chunkBox, x, z);
        }
    }
}

FullTile NetherBridgePiece::stairs(int32_t d) const {
    return FullTile(kNetherBrickStairs, turnTileData(kNetherBrickStairs, static_cast<uint8_t>(d)));
}

// Sets its box directly, since no other piece exists yet to collide with. The size is the 19 x 10
// x 19 of any bridge crossing, written as inclusive corners; y 64 is provisional, as the whole
// fortress is shifted once built. The heading takes one draw.
NBStartPiece::NBStartPiece(Random& random, int32_t x, int32_t z)
    : NBBridgeCrossing(0, BoundingBox{x, 64, z, x + 18, 73, z + 18}, static_cast<int32_t>(random.nextInt(4))),
      bridgeWeights(_bridgeTable()), castleWeights(_castleTable()) {}

// The factories of the fixed-size types.

std::unique_ptr<StructurePiece> NBBridgeCrossing::createIfRoom(StructurePieceList& pieces, int32_t x,
                                                               int32_t y, int32_t z, int32_t o,
                                                               int32_t depth) {
    // The numbers are the offsets across and up from the opening, then width, height and length.
    // The offsets across keep pieces centred on each other: a bridge 5 wide starts 1 before the
    // opening and this crossing 8 before it, leaving 7 blocks on either side, 7 + 5 + 7 = 19.
    return _make<NBBridgeCrossing>(pieces, x, y, z, -8, -3, 19, 10, 19, o, depth);
}

std::unique_ptr<StructurePiece> NBBridgeStraight::createIfRoom(StructurePieceList& pieces, int32_t x,
                                                               int32_t y, int32_t z, int32_t o,
                                                               int32_t depth) {
    // The box reaches 3 below the opening, so with the floor of y0 > 10 an opening needs y 14 or
    // higher.
    return _make<NBBridgeStraight>(pieces, x, y, z, -1, -3, 5, 10, 19, o, depth);
}

std::unique_ptr<StructurePiece> NBBridgeEndFiller::createIfRoom(StructurePieceList& pieces, Random& random,
                                                                int32_t x, int32_t y, int32_t z, int32_t o,
                                                                int32_t depth) {
    BoundingBox box;
    // The cross-section of a straight bridge but 8 long instead of 19, so it can close an opening
    // where the bridge itself no longer fits.
    if (!findRoom(pieces, box, x, y, z, -1, -3, 5, 10, 8, o)) {
        return nullptr;
    }
    // Made only after the room test, so a refused filler leaves the generator untouched.
    return std::make_unique<NBBridgeEndFiller>(depth, random, box, o);
}

std::unique_ptr<StructurePiece> NBRoomCrossing::createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                             int32_t z, int32_t o, int32_t depth) {
    // Rooms 7 wide start 2 before the opening, which leaves one block on either side of a passage
    // 5 wide.
    return _make<NBRoomCrossing>(pieces, x, y, z, -2, 0, 7, 9, 7, o, depth);
}

std::unique_ptr<StructurePiece> NBStairsRoom::createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                           int32_t z, int32_t o, int32_t depth) {
    return _make<NBStairsRoom>(pieces, x, y, z, -2, 0, 7, 11, 7, o, depth);
}

std::unique_ptr<StructurePiece> NBMonsterThrone::createIfRoom(StructurePieceList& pieces, int32_t x,
                                                              int32_t y, int32_t z, int32_t o,
                                                              int32_t depth) {
    return _make<NBMonsterThrone>(pieces, x, y, z, -2, 0, 7, 8, 9, o, depth);
}

std::unique_ptr<StructurePiece> NBCastleEntrance::createIfRoom(StructurePieceList& pieces, int32_t x,
                                                               int32_t y, int32_t z, int32_t o,
                                                               int32_t depth) {
    // The same box as the stalk room: where one of the two halls finds no room, neither does the
    // other.
    return _make<NBCastleEntrance>(pieces, x, y, z, -5, -3, 13, 14, 13, o, depth);
}

std::unique_ptr<StructurePiece> NBCastleStalkRoom::createIfRoom(StructurePieceList& pieces, int32_t x,
                                                                int32_t y, int32_t z, int32_t o,
                                                                int32_t depth) {
    return _make<NBCastleStalkRoom>(pieces, x, y, z, -5, -3, 13, 14, 13, o, depth);
}

std::unique_ptr<StructurePiece> NBCastleSmallCorridorPiece::createIfRoom(StructurePieceList& pieces,
                                                                         int32_t x, int32_t y, int32_t z,
                                                                         int32_t o, int32_t depth) {
    // All small corridors, straight, crossing or turn, use this 5 x 7 x 5 box. If one is refused
    // at a spot for lack of room, the others are refused there as well.
    return _make<NBCastleSmallCorridorPiece>(pieces, x, y, z, -1, 0, 5, 7, 5, o, depth);
}

std::unique_ptr<StructurePiece> NBCastleSmallCorridorCrossingPiece::createIfRoom(StructurePieceList& pieces,
                                                                                 int32_t x, int32_t y,
                                                                                 int32_t z, int32_t o,
                                                                                 int32_t depth) {
    return _make<NBCastleSmallCorridorCrossingPiece>(pieces, x, y, z, -1, 0, 5, 7, 5, o, depth);
}

std::unique_ptr<StructurePiece>
NBCastleSmallCorridorTurnPiece::createIfRoom(Side side, StructurePieceList& pieces, Random& random, int32_t x,
                                             int32_t y, int32_t z, int32_t o, int32_t depth) {
    BoundingBox box;
    // The side plays no part in the room test; it matters only to the piece once made.
    if (!findRoom(pieces, box, x, y, z, -1, 0, 5, 7, 5, o)) {
        return nullptr;
    }
    return std::make_unique<NBCastleSmallCorridorTurnPiece>(side, depth, random, box, o);
}

std::unique_ptr<StructurePiece> NBCastleCorridorStairsPiece::createIfRoom(StructurePieceList& pieces,
                                                                          int32_t x, int32_t y, int32_t z,
                                                                          int32_t o, int32_t depth) {
    // The box reaches 7 below the opening and is 14 high, so the stairs need an opening at y 18 or
    // higher, the deepest demand of all the types.
    return _make<NBCastleCorridorStairsPiece>(pieces, x, y, z, -1, -7, 5, 14, 10, o, depth);
}

std::unique_ptr<StructurePiece> NBCastleCorridorTBalconyPiece::createIfRoom(StructurePieceList& pieces,
                                                                            int32_t x, int32_t y, int32_t z,
                                                                            int32_t o, int32_t depth) {
    // 9 wide from 3 before the opening, which leaves 2 blocks on either side of a corridor 5 wide.
    return _make<NBCastleCorridorTBalconyPiece>(pieces, x, y, z, -3, 0, 9, 7, 9, o, depth);
}
