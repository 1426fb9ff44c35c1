#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"
#include "world/level/levelgen/structure/BoundingBox.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlockSelector;
class CompoundTag;
class Random;
class StructurePiece;
class TileSource;
struct ChestLoot;

// A start's pieces, in the order they were made; the first is the start piece.
using StructurePieceList = std::vector<std::unique_ptr<StructurePiece>>;

// One box-shaped piece of a generated structure, described in its own frame:
// local +z runs along its orientation (0 south, 1 west, 2 north, 3 east),
// local x across it; orientation 255 places at world coordinates. Every
// placement takes the box of the chunk being built and ignores positions
// outside it, so a piece spanning chunks is built in several passes.
//
// Threads: pieces are built and placed under their feature's mutex.
class StructurePiece {
public:
    static constexpr int32_t kNoOrientation = 255;

    explicit StructurePiece(int32_t buildDepth) : buildDepth(buildDepth) {}
    virtual ~StructurePiece();
    StructurePiece(const StructurePiece&) = delete;
    StructurePiece& operator=(const StructurePiece&) = delete;

    // Makes the piece's children and appends them to `pieces`.
    virtual void addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random);
    // Places the tiles that fall into chunkBox; false asks the start to drop
    // the piece.
    virtual bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) = 0;
    // Spawns the piece's creatures; nothing here.
    virtual void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area);
    // Writes the tile at local (x, y, z) with update flags 4 when it lies in
    // chunkBox; flowing water or lava with data 0 is ticked at once.
    virtual void placeBlock(TileSource& source, const FullTile& tile, int x, int y, int z,
                            const BoundingBox& chunkBox);
    // A box whose faces get `edge` and inside `fill`; skipAir leaves air (and
    // positions outside the chunk) untouched.
    virtual void generateBox(TileSource& source, const BoundingBox& chunkBox, int x0, int y0, int z0, int x1,
                             int y1, int z1, const FullTile& edge, const FullTile& fill, bool skipAir);
    // Fills down from local (x, y, z) through air and liquid to height 2,
    // then turns grass under the column into dirt.
    virtual void fillColumnDown(TileSource& source, const FullTile& tile, int x, int y, int z,
                                const BoundingBox& chunkBox);
    virtual void addAdditionalSaveData(CompoundTag& tag) const = 0;
    virtual void readAdditionalSaveData(const CompoundTag& tag) = 0;

    TilePos getWorldPos(int x, int y, int z) const;
    int getWorldX(int x, int z) const;
    int getWorldY(int y) const { return orientation == kNoOrientation ? y : y + boundingBox.y0; }
    int getWorldZ(int x, int z) const;
    // Tile data turned by the orientation (rails, doors, stairs, ladders,
    // chests from a direction 0..3, torches); other tiles keep theirs.
    uint8_t turnTileData(TileID tile, uint8_t data) const;
    // Torch data of a direction 0..3; 255 and anything else stand a torch (5).
    uint8_t turnTorchData(uint8_t direction) const;
    // The tile at local (x, y, z); air outside chunkBox.
    TileID getBlock(TileSource& source, int x, int y, int z, const BoundingBox& chunkBox) const;
    void fillBoxWithSelector(TileSource& source, const BoundingBox& chunkBox, int x0, int y0, int z0, int x1,
                             int y1, int z1, Random& random, BlockSelector& selector);
    // One nextFloat per position; placed (id, data 0) when the draw is at most
    // `probability` and, with maxSkyLight above 0, the sky light two tiles
    // above is below it.
    void fillBoxByChance(TileSource& source, const BoundingBox& chunkBox, Random& random, float probability,
                         int x0, int y0, int z0, int x1, int y1, int z1, const FullTile& edge,
                         const FullTile& fill, int maxSkyLight);
    void placeBlockByChance(TileSource& source, const BoundingBox& chunkBox, Random& random,
                            float probability, int x, int y, int z, const FullTile& tile);
    // A half ellipsoid of `tile` (data 0) over the box.
    void fillDome(TileSource& source, const BoundingBox& chunkBox, int x0, int y0, int z0, int x1, int y1,
                  int z1, TileID tile);
    // Clears upwards from local (x, y, z) while not air, below height 127.
    void clearColumnUp(TileSource& source, int x, int y, int z, const BoundingBox& chunkBox);
    // A chest facing `direction` (0..3), filled from `loot`; false outside
    // chunkBox or over a chest.
    bool createChest(TileSource& source, const BoundingBox& chunkBox, Random& random, int x, int y, int z,
                     uint8_t direction, const std::vector<ChestLoot>& loot, int rolls);
    // A wooden door whose lower half stands at local (x, 1, z).
    void createDoor(TileSource& source, const BoundingBox& chunkBox, Random& random, int x, int z,
                    int direction);
    // Whether a liquid lies on the piece's box grown by one, within chunkBox.
    bool touchesLiquid(TileSource& source, const BoundingBox& chunkBox) const;

    static StructurePiece* findIntersectingPiece(const StructurePieceList& pieces, const BoundingBox& box);

    BoundingBox boundingBox;
    int32_t orientation = kNoOrientation;
    int32_t buildDepth = 0;
};
