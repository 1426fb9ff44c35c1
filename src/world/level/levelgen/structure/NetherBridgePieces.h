#pragma once

#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/levelgen/structure/StructurePiece.h"
#include "world/level/levelgen/structure/WeightedPieceType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NBStartPiece;

// The base of every fortress piece: the three openings through which a piece
// leads on, the weighted choice of the piece behind an opening and the
// factory of every type by its table name.
class NetherBridgePiece : public StructurePiece {
public:
    NetherBridgePiece(int32_t depth, const BoundingBox& box, int32_t orientation);

    // No keys of its own.
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    // The child behind this piece's far end, xOff across and yOff up from its
    // low corner.
    StructurePiece* addChildAhead(StructurePiece* start, StructurePieceList& pieces, Random& random,
                                  int32_t xOff, int32_t yOff, bool castle);
    // The children on the fixed low (west or north) and high (east or south)
    // sides, zOff along the piece.
    StructurePiece* addChildOnLeft(StructurePiece* start, StructurePieceList& pieces, Random& random,
                                   int32_t yOff, int32_t zOff, bool castle);
    StructurePiece* addChildOnRight(StructurePiece* start, StructurePieceList& pieces, Random& random,
                                    int32_t yOff, int32_t zOff, bool castle);

    // Beyond 112 blocks of the start's low corner: an end filler made and
    // dropped. Else the piece of the castle or bridge table for depth + 1,
    // added to the list and to the start's open pieces.
    static StructurePiece* attachChild(NBStartPiece& start, StructurePieceList& pieces, Random& random,
                                       int32_t x, int32_t y, int32_t z, int32_t orientation, int32_t depth,
                                       bool castle);
    // Up to five weighted tries while the table has a limited type left and
    // depth is at most 30; else, or when every try fails, an end filler.
    static std::unique_ptr<StructurePiece>
    pickWeightedPiece(NBStartPiece& start, std::vector<WeightedPieceType>& table, StructurePieceList& pieces,
                      Random& random, int32_t x, int32_t y, int32_t z, int32_t orientation, int32_t depth);
    // The factory of the type named; null for an unknown name or no room.
    static std::unique_ptr<StructurePiece> createNamedPiece(const std::string& typeName,
                                                            StructurePieceList& pieces, Random& random,
                                                            int32_t x, int32_t y, int32_t z,
                                                            int32_t orientation, int32_t depth);
    // The fortress chest loot, appended to `list`.
    static void buildChestLoot(std::vector<ChestLoot>& list);

    // The box of a factory into `box`; false when its y0 <= 10 or it meets a
    // piece of the list.
    static bool findRoom(StructurePieceList& pieces, BoundingBox& box, int32_t x, int32_t y, int32_t z,
                         int32_t offX, int32_t offY, int32_t width, int32_t height, int32_t depth,
                         int32_t orientation);

protected:
    // A solid box of one tile (data 0), local corners inclusive.
    void box(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0, int32_t z0, int32_t x1,
             int32_t y1, int32_t z1, TileID tile);
    void block(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t y, int32_t z,
               FullTile tile);
    // A nether brick pillar from local y -1 down.
    void column(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t z);
    void columns(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t x1, int32_t z0,
                 int32_t z1);
    // Nether brick stairs turned from direction d.
    FullTile stairs(int32_t d) const;
    // The shell of the two large halls, with the bars over the entrance door
    // when asked, and their supports and pillars.
    void hallShell(TileSource& source, const BoundingBox& chunkBox, bool entrance);
    void hallSupports(TileSource& source, const BoundingBox& chunkBox);
};

// Bridge pieces.

class NBBridgeCrossing : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBBridgeStraight : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

// The ragged end of a bridge: its lengths come from a generator reseeded
// from `seed` on every pass, so they match across chunks.
class NBBridgeEndFiller : public NetherBridgePiece {
public:
    NBBridgeEndFiller(int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, Random& random, int32_t x,
                                                        int32_t y, int32_t z, int32_t orientation,
                                                        int32_t depth);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    int32_t seed = 0;
};

class NBRoomCrossing : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBStairsRoom : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

// The throne with its blaze spawner, placed by the first chunk holding it.
class NBMonsterThrone : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool spawnerPlaced = false;
};

// The root: a bridge crossing that holds the build state of its fortress.
class NBStartPiece : public NBBridgeCrossing {
public:
    NBStartPiece(Random& random, int32_t x, int32_t z);

    std::string lastPlacedType;
    std::vector<WeightedPieceType> bridgeWeights;
    std::vector<WeightedPieceType> castleWeights;
    // Pieces of the start's list whose children are not made yet.
    std::vector<StructurePiece*> openPieces;
};

// Castle pieces.

class NBCastleEntrance : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBCastleStalkRoom : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBCastleSmallCorridorPiece : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBCastleSmallCorridorCrossingPiece : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

// A turn corridor: its opening turns to its right or to its left, the two
// mirror images of each other. A third of them hold a chest, placed once by
// the first chunk holding its position.
class NBCastleSmallCorridorTurnPiece : public NetherBridgePiece {
public:
    enum class Side {
        Right,
        Left
    };

    NBCastleSmallCorridorTurnPiece(Side side, int32_t depth, Random& random, const BoundingBox& box,
                                   int32_t orientation);
    static std::unique_ptr<StructurePiece> createIfRoom(Side side, StructurePieceList& pieces, Random& random,
                                                        int32_t x, int32_t y, int32_t z, int32_t orientation,
                                                        int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    const Side side;
    bool chestPending = false;
};

class NBCastleCorridorStairsPiece : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

class NBCastleCorridorTBalconyPiece : public NetherBridgePiece {
public:
    using NetherBridgePiece::NetherBridgePiece;
    static std::unique_ptr<StructurePiece> createIfRoom(StructurePieceList& pieces, int32_t x, int32_t y,
                                                        int32_t z, int32_t orientation, int32_t depth);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};
