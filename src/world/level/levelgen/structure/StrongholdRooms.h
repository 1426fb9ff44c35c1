/*
 * Declares the stronghold's rooms with more elaborate interiors, each a StrongholdPiece that fixes
 * its random choices when constructed and reads them back when tiles are placed. The fields hold
 * just those choices and what has already been placed; the box, orientation and entry door live in
 * the base classes. A room with fields of its own also overrides the two save hooks, so a new
 * field that postProcess reads needs a key in both.
 */
#pragma once

#include "world/level/levelgen/structure/StrongholdPieces.h"

#include <cstdint>
#include <vector>

// A crossing on several levels with up to four side exits besides the one ahead.
class SHFiveCrossing : public StrongholdPiece {
public:
    SHFiveCrossing(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    // Each flag opens one side wall in postProcess and requests one child in addChildren, so it
    // mustn't change between the two.
    bool leftLow = false;
    bool leftHigh = false;
    bool rightLow = false;
    bool rightHigh = false;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

class SHRoomCrossing : public StrongholdPiece {
public:
    SHRoomCrossing(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    // 0 a lit pillar, 1 a fountain, 2 a gallery, 3 and 4 empty.
    int32_t type = 0;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

// Keeps no fields of its own and therefore needs no save hooks.
class SHPrisonHall : public StrongholdPiece {
public:
    SHPrisonHall(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class SHLibrary : public StrongholdPiece {
public:
    SHLibrary(int32_t depth, Random& random, const BoundingBox& box, int32_t direction);

    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    static std::vector<ChestLoot> loot();

    // Higher than 6: two floors and a second chest.
    bool isTall = false;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};

// The constructor takes no Random, since nothing about this room is drawn until its frames are
// placed.
class SHPortalRoom : public StrongholdPiece {
public:
    SHPortalRoom(int32_t depth, const BoundingBox& box, int32_t direction);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;

    // Goes from false to true once, in the postProcess call whose chunk holds the spawner.
    bool spawnerPlaced = false;

protected:
    void _addOwnSaveData(CompoundTag& tag) const override;
    void _readOwnSaveData(const CompoundTag& tag) override;
};
