#pragma once

#include "world/level/levelgen/structure/BlockSelector.h"
#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/levelgen/structure/StructurePiece.h"
#include "world/level/levelgen/structure/WeightedPieceType.h"

#include <cstdint>
#include <string>
#include <vector>

class SHStartPiece;

// The doorways of stronghold pieces.
enum DoorwayKind : int32_t {
    kDoorwayOpening = 0,
    kDoorwayWoodenDoor = 1,
    kDoorwayGrates = 2,
    kDoorwayFrame = 3,
};

// Stone bricks of random wear (some hiding silverfish) on a box's faces, air
// inside.
class SmoothStoneSelector : public BlockSelector {
public:
    void next(Random& random, int x, int y, int z, bool isEdge) override;
};

// A stronghold piece: its entry doorway and the child doors every kind uses.
// Stronghold pieces never test for liquid.
class StrongholdPiece : public StructurePiece {
public:
    explicit StrongholdPiece(int32_t depth) : StructurePiece(depth) {}

    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    // r % 5: 2 a wooden door, 3 grates, else an opening.
    static DoorwayKind randomDoor(Random& random);

    // A 3 x 3 doorway in the wall plane z, its corner at local (x, y).
    void placeDoorway(TileSource& source, const BoundingBox& chunkBox, int32_t kind, int x, int y, int z);
    // A child through the far wall, xOff along it.
    StructurePiece* addChildAhead(SHStartPiece& startPiece, StructurePieceList& pieces, Random& random,
                                  int32_t xOff);
    // A child through the left (right) wall, yOff up and zOff along it.
    StructurePiece* addChildOnLeft(SHStartPiece& startPiece, StructurePieceList& pieces, Random& random,
                                   int32_t yOff, int32_t zOff);
    StructurePiece* addChildOnRight(SHStartPiece& startPiece, StructurePieceList& pieces, Random& random,
                                    int32_t yOff, int32_t zOff);

    int32_t entryDoor = kDoorwayOpening;

protected:
    // The stronghold's own pieces save their keys after "EntryDoor".
    virtual void _addOwnSaveData(CompoundTag&) const {}
    virtual void _readOwnSaveData(const CompoundTag&) {}
};

// A spiral staircase down; the start piece is one.
class SHStairsDown : public StrongholdPiece {
public:
    SHStairsDown(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    bool isSource = false;

protected:
    // The start piece: no draw.
    explicit SHStairsDown(int32_t depth) : StrongholdPiece(depth) {}
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

// The first staircase; it keeps the stronghold's piece table, the pieces
// waiting for their children, and the type to make next.
class SHStartPiece : public SHStairsDown {
public:
    SHStartPiece(Random& random, int32_t x, int32_t z);

    // Not owned: the pieces list owns them.
    std::vector<StructurePiece*> openPieces;
    std::string forcedNextType;
    std::string lastPlacedType;
    std::vector<WeightedPieceType> pieceWeights;
    // The portal room once made; not owned.
    StructurePiece* portalRoom = nullptr;

    // The stronghold's piece table.
    static std::vector<WeightedPieceType> pieceTable();
};

class SHStraight : public StrongholdPiece {
public:
    SHStraight(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    bool leftChild = false;
    bool rightChild = false;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

class SHChestCorridor : public StrongholdPiece {
public:
    SHChestCorridor(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    static std::vector<ChestLoot> loot();

    bool chestPlaced = false;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

// A short corridor that closes a door onto a piece beside it.
class SHFillerCorridor : public StrongholdPiece {
public:
    SHFillerCorridor(int32_t depth, const BoundingBox& box, int32_t direction);

    // A filler 1 to 3 long reaching into the piece its 4-long box would
    // meet, when that piece stands at the same height; false otherwise.
    static bool findPieceBox(const StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                             int32_t direction, BoundingBox& box);

    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    int32_t steps = 0;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

class SHLeftTurn : public StrongholdPiece {
public:
    SHLeftTurn(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class SHRightTurn : public StrongholdPiece {
public:
    SHRightTurn(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class SHStraightStairsDown : public StrongholdPiece {
public:
    SHStraightStairsDown(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

namespace StrongholdLayout {

// A piece of the named type at the foot when its box lies above y 10 and
// meets no piece; none for any other name.
std::unique_ptr<StructurePiece> createByType(const std::string& name, const StructurePieceList& pieces,
                                             Random& random, int32_t x, int32_t y, int32_t z,
                                             int32_t direction, int32_t depth);
// The forced type, else the weighted choice, else a filler corridor.
std::unique_ptr<StructurePiece> addPieceAtDoorway(SHStartPiece& startPiece, const StructurePieceList& pieces,
                                                  Random& random, int32_t x, int32_t y, int32_t z,
                                                  int32_t direction, int32_t depth);
// Within depth 50 and 112 tiles of the start piece: a piece one deeper,
// chosen on a copy of `random`, appended and left open for its children.
StructurePiece* addRandomPiece(SHStartPiece& startPiece, StructurePieceList& pieces, Random& random,
                               int32_t x, int32_t y, int32_t z, int32_t direction, int32_t depth);

} // namespace StrongholdLayout
