#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Random;
class StructurePiece;

// One entry of a structure's weighted piece table; the table is copied into
// every new start, so the counts are per structure.
struct WeightedPieceType {
    std::string typeName;
    int32_t weight = 0;
    int32_t placed = 0;
    // 0: no limit.
    int32_t maxPlaced = 0;
    // The type may only be chosen at this generation depth or deeper.
    int32_t minimumDepth = 0;
    // Read only by the nether fortress.
    bool repeatable = false;

    // Whether another piece of the type may be placed.
    bool doPlace() const { return maxPlaced == 0 || placed < maxPlaced; }

    // The sum of the weights when some entry has a limit it has not reached
    // yet; -1 otherwise (also for an empty table).
    static int32_t totalWeight(const std::vector<WeightedPieceType>& table);

    // Makes a piece of the named type, or none when it has no room.
    using Factory = std::function<std::unique_ptr<StructurePiece>(const std::string& typeName)>;
    // The weighted choice of a piece at generation depth `depth`: up to five
    // tries of random % total, skipping a type at its limit, above the depth
    // or equal to `lastPlaced` (when the table holds more than one). A made
    // piece counts, renames `lastPlaced` and drops a type at its limit from
    // the table. None after five tries; `closed` is set when the total weight
    // is 0 or less (no try made, no fallback wanted).
    static std::unique_ptr<StructurePiece> choosePiece(std::vector<WeightedPieceType>& table,
                                                       std::string& lastPlaced, Random& random, int32_t depth,
                                                       const Factory& make, bool& closed);
};
