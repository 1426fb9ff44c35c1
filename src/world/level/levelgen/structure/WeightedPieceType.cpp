/*
 * Picks the next piece of a structure by weighted random choice over a table that the choice
 * itself changes. totalWeight decides whether the table is still open; choosePiece then draws,
 * asks the caller's factory for the piece and updates the counts.
 */
#include "world/level/levelgen/structure/WeightedPieceType.h"

#include "util/Random.h"
#include "world/level/levelgen/structure/StructurePiece.h"

int32_t WeightedPieceType::totalWeight(const std::vector<WeightedPieceType>& table) {
    bool open = false;
    int32_t total = 0;
    for (const WeightedPieceType& type : table) {
        if (type.maxPlaced > 0 && type.placed < type.maxPlaced) {
            open = true;
        }
        total += type.weight;
    }
    return open ? total : -1;
}

std::unique_ptr<StructurePiece> WeightedPieceType::choosePiece(std::vector<WeightedPieceType>& table,
                                                               std::string& lastPlaced, Random& random,
                                                               int32_t depth, const Factory& make,
                                                               bool& closed) {
    const int32_t total = totalWeight(table);
    closed = total <= 0;
    if (closed) {
        return nullptr;
    }
    for (int32_t attempt = 0; attempt < 5; ++attempt) {
        int64_t r = static_cast<int64_t>(random._genRandInt32() % static_cast<uint32_t>(total));
        for (size_t i = 0; i < table.size(); ++i) {
            WeightedPieceType& type = table[i];
            // With weights 3 and 5 and a draw of 4, r goes to 1 and then to -4, so the second
            // entry is taken.
            r -= type.weight;
            if (r >= 0) {
                continue;
            }
            if (!type.doPlace() || depth < type.minimumDepth) {
                break;
            }
            if (type.typeName == lastPlaced && table.size() > 1) {
                break;
            }
            std::unique_ptr<StructurePiece> piece = make(type.typeName);
            if (piece == nullptr) {
                // r is already negative here, so the following entries are tried in turn without a
                // new draw, while a break ends the whole attempt.
                continue;
            }
            ++type.placed;
            lastPlaced = type.typeName;
            if (!type.doPlace()) {
                // The erase invalidates `type`, so its name and count must be used before this.
                table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return piece;
        }
    }
    return nullptr;
}
