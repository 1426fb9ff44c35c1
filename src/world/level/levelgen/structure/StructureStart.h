#pragma once

#include "world/level/levelgen/structure/BoundingBox.h"

#include <cstdint>
#include <unordered_set>

class Random;
class TileSource;

// One generated structure: its box and its pieces, built into each chunk
// its box meets once.
//
// Stand-in until the structures exist: a box without pieces.
class StructureStart {
public:
    StructureStart(int32_t chunkX, int32_t chunkZ) : chunkX(chunkX), chunkZ(chunkZ) {}
    virtual ~StructureStart() = default;

    virtual bool isValid() const { return true; }
    // Builds the pieces that meet `box` into the world; true when any was.
    virtual bool postProcess(TileSource& source, Random& random, const BoundingBox& box);
    // Whether a piece holds the position.
    virtual bool isInsidePiece(int32_t x, int32_t y, int32_t z) const;

    int32_t chunkX;
    int32_t chunkZ;
    BoundingBox boundingBox;
    // The chunks built already, by z XOR x * 522133279.
    std::unordered_set<int64_t> builtChunks;
};
