#pragma once

#include "world/level/TileID.h"
#include "world/level/levelgen/structure/StructurePiece.h"

#include <cstdint>
#include <vector>

// The wood of a mineshaft, copied into each of its pieces.
struct MineshaftData {
    FullTile planks{5, 0};
    FullTile fence{85, 0};
    // Only the room reads it.
    float branchChance = 1.0f;

    static MineshaftData mesa() { return {{5, 5}, {85, 5}, 0.5f}; }
};

class MineshaftPiece : public StructurePiece {
public:
    MineshaftPiece(const MineshaftData& data, int32_t depth) : StructurePiece(depth), data(data) {}

    MineshaftData data;
};

// The dirt-floored, domed room a mineshaft grows from; at world coordinates.
class MineshaftRoom : public MineshaftPiece {
public:
    MineshaftRoom(const MineshaftData& data, Random& random, int32_t x, int32_t z);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    // One box per child, where the doorway is cut.
    std::vector<BoundingBox> entrances;
};

// A corridor of 2 to 4 sections of 5, with supports, cobwebs, and rails or
// cave spiders.
class MineshaftCorridor : public MineshaftPiece {
public:
    MineshaftCorridor(const MineshaftData& data, int32_t depth, Random& random, const BoundingBox& box,
                      int32_t direction);

    // The longest corridor (4, 3 or 2 sections) from the foot that meets no
    // piece; false when none fits.
    static bool findBox(const StructurePieceList& pieces, Random& random, int32_t x, int32_t y, int32_t z,
                        int32_t direction, BoundingBox& box);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool withRails = false;
    bool withSpiders = false;
    bool spawnerPlaced = false;
    int32_t sectionCount = 0;

private:
    void _placeSupport(TileSource& source, const BoundingBox& chunkBox, int32_t z, Random& random);
};

// A crossing of corridors, one or two floors high; at world coordinates.
class MineshaftCrossing : public MineshaftPiece {
public:
    MineshaftCrossing(const MineshaftData& data, int32_t depth, const BoundingBox& box, int32_t direction);

    static bool findBox(const StructurePieceList& pieces, Random& random, int32_t x, int32_t y, int32_t z,
                        int32_t direction, BoundingBox& box);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    // The direction it was reached from.
    int32_t direction = 0;
    bool twoStorey = false;
};

// Five steps down.
class MineshaftStairs : public MineshaftPiece {
public:
    MineshaftStairs(const MineshaftData& data, int32_t depth, const BoundingBox& box, int32_t direction);

    static bool findBox(const StructurePieceList& pieces, int32_t x, int32_t y, int32_t z, int32_t direction,
                        BoundingBox& box);

    void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag&) const override {}
    void readAdditionalSaveData(const CompoundTag&) override {}
};

namespace MineshaftLayout {

// A crossing (r % 100 >= 80), stairs (70..79) or a corridor, when its box
// fits; not yet in `pieces`.
std::unique_ptr<StructurePiece> makeRandomPiece(const MineshaftData& data, const StructurePieceList& pieces,
                                                Random& random, int32_t x, int32_t y, int32_t z,
                                                int32_t direction, int32_t depth);
// Within depth 8 and 80 tiles of the start piece's corner: a random piece
// one deeper, appended and grown at once. The piece, or null.
StructurePiece* addRandomPiece(const MineshaftPiece& parent, StructurePiece& startPiece,
                               StructurePieceList& pieces, Random& random, int32_t x, int32_t y, int32_t z,
                               int32_t direction, int32_t depth);

} // namespace MineshaftLayout
