#pragma once

#include "world/level/levelgen/structure/StructurePiece.h"
#include "world/level/levelgen/structure/WeightedPieceType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BiomeSource;
class StartPiece;

// The base of every village piece: it stands on the ground measured under
// it, passes its tiles through the desert substitution and places the
// villagers of its house.
class VillagePiece : public StructurePiece {
public:
    VillagePiece(StartPiece* start, int32_t depth, const BoundingBox& box, int32_t orientation);

    void placeBlock(TileSource& source, const FullTile& tile, int32_t x, int32_t y, int32_t z,
                    const BoundingBox& chunkBox) override;
    void generateBox(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0, int32_t z0,
                     int32_t x1, int32_t y1, int32_t z1, const FullTile& edge, const FullTile& fill,
                     bool skipAir) override;
    void fillColumnDown(TileSource& source, const FullTile& tile, int32_t x, int32_t y, int32_t z,
                        const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    // The profession of the house's villager `index`; farmer unless a house
    // says otherwise.
    virtual int32_t professionFor(int32_t index);

    // A road at depth `depth` (a road's branches keep its depth); null when
    // too far from the well, too low or without room.
    static StructurePiece* addRoad(StartPiece& start, StructurePieceList& pieces, Random& random, int32_t x,
                                   int32_t y, int32_t z, int32_t orientation, int32_t depth);
    // A house, field or lamp post at depth + 1 beside a road, added to the
    // list and the open houses.
    static StructurePiece* addHouse(StartPiece& start, StructurePieceList& pieces, Random& random, int32_t x,
                                    int32_t y, int32_t z, int32_t orientation, int32_t depth);
    // The weighted choice over the village's table, a lamp post after five
    // failed tries; nothing at all once every type is used up.
    static std::unique_ptr<StructurePiece> makeHouse(StartPiece& start, StructurePieceList& pieces,
                                                     Random& random, int32_t x, int32_t y, int32_t z,
                                                     int32_t orientation, int32_t depth);
    static std::unique_ptr<StructurePiece> createNamedPiece(StartPiece& start, const std::string& typeName,
                                                            StructurePieceList& pieces, Random& random,
                                                            int32_t x, int32_t y, int32_t z,
                                                            int32_t orientation, int32_t depth);

    // The average ground height (at least 64) of the footprint's columns in
    // the chunk; -1 when the chunk holds none or does not span height 64.
    int32_t measureGroundHeight(TileSource& source, const BoundingBox& chunkBox);
    // Desert villages build from sandstone where others use logs, cobblestone,
    // planks, grass path and wooden or stone stairs.
    FullTile substituteTile(const FullTile& tile) const;
    // Villagers villagerCount..count - 1 at local (x + i, y, z), while inside
    // `area`; never more than count over all calls.
    void spawnVillagers(TileSource& source, const BoundingBox& area, int32_t x, int32_t y, int32_t z,
                        int32_t count);

    int32_t heightPosition = -1;
    int32_t villagerCount = 0;
    bool isDesert = false;

protected:
    // The ground step: measures the ground once and moves the box so that
    // its top lies `top` above it; false when this chunk has no ground.
    bool stand(TileSource& source, const BoundingBox& chunkBox, int32_t top);
    void box(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0, int32_t z0, int32_t x1,
             int32_t y1, int32_t z1, FullTile tile);
    void block(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t y, int32_t z,
               FullTile tile);
    FullTile oriented(TileID id, int32_t d) const;
    FullTile torch(int32_t d) const;
    void door(TileSource& source, const BoundingBox& chunkBox, Random& random, int32_t x, int32_t z);
    // Cobblestone stairs up to the door at x, on ground only.
    void frontStep(TileSource& source, const BoundingBox& chunkBox, int32_t x);
    // Clears above `clear` and fills down from local y -1 over the area.
    void foundation(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t x1, int32_t z0,
                    int32_t z1, int32_t clear, TileID tile);
    // The crop of a field: carrots, potatoes or wheat.
    static TileID cropFor(Random& random);
};

// The well.
class Well : public VillagePiece {
public:
    Well(StartPiece* start, int32_t depth, Random& random, int32_t x, int32_t z);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

// The well in the middle; it holds the village's build state.
class StartPiece : public Well {
public:
    StartPiece(BiomeSource& biomes, Random& random, int32_t x, int32_t z,
               const std::vector<WeightedPieceType>& weights);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;

    std::string lastTypeName;
    std::vector<StructurePiece*> openHouses;
    std::vector<StructurePiece*> openRoads;
    std::vector<WeightedPieceType> pieceWeights;
    BiomeSource* biomeSource;
};

// A grass path 3 wide with houses along both sides and up to two branches.
class StraightRoad : public VillagePiece {
public:
    StraightRoad(StartPiece* start, int32_t depth, const BoundingBox& box, int32_t orientation);

    // 35, 28, 21, 14 or 7 long from one draw, the longest that meets no
    // piece; the empty box when none fits.
    static BoundingBox findPieceBox(StructurePieceList& pieces, Random& random, int32_t x, int32_t y,
                                    int32_t z, int32_t orientation);
    void addChildren(StructurePiece* start, StructurePieceList& pieces, Random& random) override;
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    int32_t length = 0;

private:
    StructurePiece* addHouseLowSide(StartPiece& start, StructurePieceList& pieces, Random& random,
                                    int32_t offset);
    StructurePiece* addHouseHighSide(StartPiece& start, StructurePieceList& pieces, Random& random,
                                     int32_t offset);
};

class LightPost : public VillagePiece {
public:
    using VillagePiece::VillagePiece;
    // The 3 x 4 x 2 box; the empty box when it meets a piece.
    static BoundingBox findPieceBox(StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                                    int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
};

// The buildings of the weight table.

class SimpleHouse : public VillagePiece {
public:
    SimpleHouse(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool hasTerrace = false;
};

class SmallTemple : public VillagePiece {
public:
    SmallTemple(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    int32_t professionFor(int32_t index) override;
};

class BookHouse : public VillagePiece {
public:
    BookHouse(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    int32_t professionFor(int32_t index) override;
};

class SmallHut : public VillagePiece {
public:
    SmallHut(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool lowRoof = false;
    int32_t tablePosition = 0;
};

class PigHouse : public VillagePiece {
public:
    PigHouse(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    int32_t professionFor(int32_t index) override;
};

class DoubleFarmland : public VillagePiece {
public:
    DoubleFarmland(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                   int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    TileID cropA = 0;
    TileID cropB = 0;
    TileID cropC = 0;
    TileID cropD = 0;
};

class Farmland : public VillagePiece {
public:
    Farmland(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    TileID cropA = 0;
    TileID cropB = 0;
};

// The forge; its chest is filled by the first chunk holding its position.
class Smithy : public VillagePiece {
public:
    Smithy(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box, int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
    int32_t professionFor(int32_t index) override;
    void addAdditionalSaveData(CompoundTag& tag) const override;
    void readAdditionalSaveData(const CompoundTag& tag) override;

    bool chestPlaced = false;
};

class TwoRoomHouse : public VillagePiece {
public:
    TwoRoomHouse(StartPiece* start, int32_t depth, Random& random, const BoundingBox& box,
                 int32_t orientation);
    bool postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) override;
    void postProcessMobsAt(TileSource& source, Random& random, const BoundingBox& area) override;
};
