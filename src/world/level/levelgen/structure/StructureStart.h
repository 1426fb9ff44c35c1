#pragma once

#include "world/level/levelgen/structure/BoundingBox.h"
#include "world/level/levelgen/structure/StructurePiece.h"

#include <cstdint>
#include <vector>

class CompoundTag;
class Random;
class TileSource;

// One generated structure: its pieces, the box around them, and the chunks
// it has been built into already.
//
// Threads: used under its feature's mutex.
class StructureStart {
public:
    StructureStart(int32_t chunkX, int32_t chunkZ) : chunkX(chunkX), chunkZ(chunkZ) {}
    virtual ~StructureStart();
    StructureStart(const StructureStart&) = delete;
    StructureStart& operator=(const StructureStart&) = delete;

    virtual bool isValid() const { return true; }
    virtual void addAdditionalSaveData(CompoundTag& tag) const;
    virtual void readAdditionalSaveData(const CompoundTag& tag);

    // Builds every piece whose box meets chunkBox; a piece answering false is
    // dropped.
    void postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox);
    // The box around all pieces (empty without any).
    void computeBox();
    // Moves the structure down so that its top lies between its height plus
    // one and 62 - offset.
    void sinkBelowSeaLevel(Random& random, int32_t offset);
    // Moves the structure so that its bottom lies at 48 plus a draw below
    // 22 - its height.
    void shiftIntoHeights(Random& random);
    // Moves the box and every piece vertically.
    void moveY(int32_t dy);
    // Whether a piece's box holds the position.
    bool isInsidePiece(int32_t x, int32_t y, int32_t z) const;

    // The key a built chunk is recorded under: z XOR x * 522133279, 32-bit.
    static int32_t chunkKey(int32_t x, int32_t z) {
        return static_cast<int32_t>(static_cast<uint32_t>(z) ^ (static_cast<uint32_t>(x) * 522133279u));
    }

    int32_t chunkX;
    int32_t chunkZ;
    BoundingBox boundingBox;
    StructurePieceList pieces;
    // Keys of the chunks built already.
    std::vector<int32_t> processedChunks;
};
