/*
 * Lays out a village's pieces and later builds them. Growth works on boxes alone: the StartPiece
 * tries four roads, roads try houses or lamp posts along their sides and further roads at their
 * far ends, and those boxes are checked against the shared piece list before they join it.
 * Building goes chunk by chunk: postProcess draws the part of a piece inside the chunk's box, with
 * houses and posts first settled on measured ground. StartPiece carries the state the growth
 * shares, namely the open roads and houses, the weight table and the last type chosen.
 */
#include "world/level/levelgen/structure/VillagePieces.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/npc/Villager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Measured in blocks from the low corner of the well's box, separately on x and z, so the limit is
// a square and not a circle. It applies to where a piece begins; the piece may extend past it.
constexpr int32_t kReach = 112;
constexpr int32_t kMaxHouseDepth = 50;
constexpr int32_t kMaxRoadDepth = 3;
// Serves both as the lowest height a column may count for in measureGroundHeight and as the level
// a chunk box must contain before ground is measured or a road is laid.
constexpr int32_t kSeaGround = 64;

constexpr TileID kAir = 0;
constexpr TileID kGrassPath = 198;
constexpr TileID kPlanks = 5;
constexpr TileID kCobblestone = 4;
constexpr TileID kLog = 17;
constexpr TileID kLog2 = 162;
constexpr TileID kSandstone = 24;
constexpr TileID kOakStairs = 53;
constexpr TileID kStoneStairs = 67;
constexpr TileID kSandstoneStairs = 128;
constexpr TileID kWoodenDoor = 64;
constexpr TileID kTorch = 50;
constexpr TileID kCarrots = 141;
constexpr TileID kPotatoes = 142;
constexpr TileID kWheat = 59;
constexpr int32_t kDesert = 2;
constexpr int32_t kDesertHills = 17;

// Stands for "no room" where a box is returned by value. Its minimums exceed its maximums on every
// axis, which is what _isEmpty looks for.
BoundingBox _emptyBox() {
    return BoundingBox{INT_MAX, INT_MAX, INT_MAX, -INT_MAX, -INT_MAX, -INT_MAX};
}

bool _isEmpty(const BoundingBox& box) {
    return box.x1 < box.x0 || box.y1 < box.y0 || box.z1 < box.z0;
}

// Box bounds are inclusive, hence the + 1: a road with x from 0 to 2 and z from 0 to 20 spans 21.
int32_t _span(const BoundingBox& box) {
    return std::max(box.x1 - box.x0 + 1, box.z1 - box.z0 + 1);
}

// The box is tested before the piece is constructed, so a type that does not fit never reaches its
// constructor, which is handed the generator. The caller still has to add the result to the piece
// list.
template <typename Piece>
std::unique_ptr<StructurePiece> _create(StartPiece& start, StructurePieceList& pieces, Random& random,
                                        int32_t x, int32_t y, int32_t z, int32_t orientation, int32_t depth,
                                        int32_t width, int32_t height, int32_t length) {
    const BoundingBox box = BoundingBox::forOrientation(x, y, z, 0, 0, 0, width, height, length, orientation);
    if (StructurePiece::findIntersectingPiece(pieces, box) != nullptr) {
        return nullptr;
    }
    return std::make_unique<Piece>(&start, depth, random, box, orientation);
}

} // namespace

// The base.

VillagePiece::VillagePiece(StartPiece* start, int32_t depth, const BoundingBox& box, int32_t orientation)
    : StructurePiece(depth) {
    boundingBox = box;
    this->orientation = orientation;
    // StartPiece passes null here because it is itself the start; it works out isDesert from the
    // biome in its own constructor. Other pieces copy the flag, so a village keeps one style even
    // across a biome border.
    if (start != nullptr) {
        isDesert = start->isDesert;
    }
}

// Lets the drawing code name its ordinary tiles and still come out in sandstone in a desert.
// Stairs keep their data, which holds the direction they face. Applying it twice changes nothing,
// since the sandstone tiles fall through to the default.
FullTile VillagePiece::substituteTile(const FullTile& tile) const {
    if (!isDesert) {
        return tile;
    }
    switch (tile.id) {
    case kLog:
    case kLog2:
    case kCobblestone:
    case kGrassPath: return FullTile(kSandstone, 0);
    case kPlanks: return FullTile(kSandstone, 2);
    case kOakStairs:
    case kStoneStairs: return FullTile(kSandstoneStairs, tile.data);
    default: return tile;
    }
}

void VillagePiece::placeBlock(TileSource& source, const FullTile& tile, int32_t x, int32_t y, int32_t z,
                              const BoundingBox& chunkBox) {
    StructurePiece::placeBlock(source, substituteTile(tile), x, y, z, chunkBox);
}

void VillagePiece::generateBox(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0,
                               int32_t z0, int32_t x1, int32_t y1, int32_t z1, const FullTile& edge,
                               const FullTile& fill, bool skipAir) {
    StructurePiece::generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, substituteTile(edge),
                                substituteTile(fill), skipAir);
}

void VillagePiece::fillColumnDown(TileSource& source, const FullTile& tile, int32_t x, int32_t y, int32_t z,
                                  const BoundingBox& chunkBox) {
    StructurePiece::fillColumnDown(source, substituteTile(tile), x, y, z, chunkBox);
}

// Pieces are built over several chunk passes, so what earlier passes settled has to survive a
// save. A lost HPos would let stand() measure and shift again, and a lost VCount would let
// spawnVillagers repeat villagers.
void VillagePiece::addAdditionalSaveData(CompoundTag& tag) const {
    tag.putInt("HPos", heightPosition);
    tag.putInt("VCount", villagerCount);
    tag.putByte("Desert", isDesert ? 1 : 0);
}

void VillagePiece::readAdditionalSaveData(const CompoundTag& tag) {
    heightPosition = tag.getInt("HPos");
    villagerCount = tag.getInt("VCount");
    isDesert = tag.getBoolean("Desert");
}

int32_t VillagePiece::professionFor(int32_t) {
    return 0;
}

// Averages the ground over the columns that lie in both the piece and the chunk, raising lower
// ones to 64: tops of 60, 66 and 67 give (64 + 66 + 67) / 3 = 65. A real result is therefore at
// least 64 and cannot be confused with -1, which means that no column overlapped or that the chunk
// box misses y = 64.
int32_t VillagePiece::measureGroundHeight(TileSource& source, const BoundingBox& chunkBox) {
    if (chunkBox.y0 > kSeaGround || chunkBox.y1 < kSeaGround) {
        return -1;
    }
    int32_t count = 0;
    int32_t sum = 0;
    for (int32_t z = boundingBox.z0; z <= boundingBox.z1; ++z) {
        for (int32_t x = boundingBox.x0; x <= boundingBox.x1; ++x) {
            if (x < chunkBox.x0 || x > chunkBox.x1 || z < chunkBox.z0 || z > chunkBox.z1) {
                continue;
            }
            const int32_t top = source.getTopSolidBlock(TilePos(x, 127, z), false);
            sum += std::max(top, kSeaGround);
            ++count;
        }
    }
    return count == 0 ? -1 : sum / count;
}

// Settles the piece vertically once, by the first chunk that yields a height; later chunks must
// reuse it or the parts would not line up. `top` is how far the box's upper edge ends above the
// ground. The well has y1 = 78 and top = 3, so ground at 70 gives dy = -5 and a box from 59 to 73.
// False means that this chunk gave no height and a later one may try again.
bool VillagePiece::stand(TileSource& source, const BoundingBox& chunkBox, int32_t top) {
    if (heightPosition >= 0) {
        return true;
    }
    const int32_t ground = measureGroundHeight(source, chunkBox);
    heightPosition = ground;
    if (ground < 0) {
        return false;
    }
    const int32_t dy = ground + top - boundingBox.y1;
    boundingBox.y0 += dy;
    boundingBox.y1 += dy;
    return true;
}

// Starts from villagerCount, so a later chunk pass carries on where an earlier one stopped.
// Villager i stands at x + i; the first one outside `area` ends the pass uncounted, and is tried
// again next time.
void VillagePiece::spawnVillagers(TileSource& source, const BoundingBox& area, int32_t x, int32_t y,
                                  int32_t z, int32_t count) {
    for (int32_t i = villagerCount; i < count; ++i) {
        const TilePos pos = getWorldPos(x + i, y, z);
        if (!area.isInside(pos.x, pos.y, pos.z)) {
            break;
        }
        ++villagerCount;
        auto villager = std::make_unique<Villager>(source, professionFor(i));
        villager->_resetAttributeValues();
        villager->moveTo(static_cast<float>(pos.x) + 0.5f, static_cast<float>(pos.y),
                         static_cast<float>(pos.z) + 0.5f, 0.0f, 0.0f);
        if (source.level != nullptr) {
            source.level->addEntity(std::move(villager));
        }
    }
}

void VillagePiece::box(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t y0, int32_t z0,
                       int32_t x1, int32_t y1, int32_t z1, FullTile tile) {
    generateBox(source, chunkBox, x0, y0, z0, x1, y1, z1, tile, tile, false);
}

void VillagePiece::block(TileSource& source, const BoundingBox& chunkBox, int32_t x, int32_t y, int32_t z,
                         FullTile tile) {
    placeBlock(source, tile, x, y, z, chunkBox);
}

// Takes data written for the unrotated plan and turns it to the piece's orientation, so the
// drawing code can think in local directions.
FullTile VillagePiece::oriented(TileID id, int32_t d) const {
    return FullTile(id, turnTileData(id, static_cast<uint8_t>(d)));
}

FullTile VillagePiece::torch(int32_t d) const {
    return FullTile(kTorch, turnTorchData(static_cast<uint8_t>(d)));
}

void VillagePiece::door(TileSource& source, const BoundingBox& chunkBox, Random& random, int32_t x,
                        int32_t z) {
    createDoor(source, chunkBox, random, x, z, turnTileData(kWoodenDoor, 1));
}

// Adds a step before the door only if the spot is air and something lies beneath it, so the stair
// neither replaces a block nor hangs over a drop.
void VillagePiece::frontStep(TileSource& source, const BoundingBox& chunkBox, int32_t x) {
    if (getBlock(source, x, 0, -1, chunkBox) == kAir && getBlock(source, x, -1, -1, chunkBox) != kAir) {
        block(source, chunkBox, x, 0, -1, oriented(kStoneStairs, 3));
    }
}

// Fits a floor plan to uneven ground: in each column, terrain from `clear` upwards is removed and
// the gap below the floor is filled from y = -1 down. Layers from 0 to clear - 1 are left for the
// caller to draw.
void VillagePiece::foundation(TileSource& source, const BoundingBox& chunkBox, int32_t x0, int32_t x1,
                              int32_t z0, int32_t z1, int32_t clear, TileID tile) {
    for (int32_t z = z0; z <= z1; ++z) {
        for (int32_t x = x0; x <= x1; ++x) {
            clearColumnUp(source, x, clear, z, chunkBox);
            fillColumnDown(source, FullTile(tile, 0), x, -1, z, chunkBox);
        }
    }
}

// Carrots and potatoes come up one time in five each, wheat the other three.
TileID VillagePiece::cropFor(Random& random) {
    switch (random._genRandInt32() % 5u) {
    case 0: return kCarrots;
    case 1: return kPotatoes;
    default: return kWheat;
    }
}

// Growing the village.

StructurePiece* VillagePiece::addRoad(StartPiece& start, StructurePieceList& pieces, Random& random,
                                      int32_t x, int32_t y, int32_t z, int32_t orientation, int32_t depth) {
    // The depth and reach tests come before findPieceBox, which draws a number, so a road refused
    // here leaves the generator as it was.
    if (depth > kMaxRoadDepth) {
        return nullptr;
    }
    if (std::abs(x - start.boundingBox.x0) > kReach || std::abs(z - start.boundingBox.z0) > kReach) {
        return nullptr;
    }
    const BoundingBox box = StraightRoad::findPieceBox(pieces, random, x, y, z, orientation);
    if (_isEmpty(box) || box.y0 <= 10) {
        return nullptr;
    }
    // The road takes the given depth unchanged, whereas addHouse builds its piece one deeper.
    auto road = std::make_unique<StraightRoad>(&start, depth, box, orientation);
    StructurePiece* made = road.get();
    pieces.push_back(std::move(road));
    // A plain pointer into a piece that the list owns. The entry is what makes VillageStart come
    // back later to grow houses and roads from this one.
    start.openRoads.push_back(made);
    return made;
}

// The result may also be a lamp post, since makeHouse falls back to one. Callers treat it like a
// house, and it joins openHouses too.
StructurePiece* VillagePiece::addHouse(StartPiece& start, StructurePieceList& pieces, Random& random,
                                       int32_t x, int32_t y, int32_t z, int32_t orientation, int32_t depth) {
    if (depth > kMaxHouseDepth) {
        return nullptr;
    }
    if (std::abs(x - start.boundingBox.x0) > kReach || std::abs(z - start.boundingBox.z0) > kReach) {
        return nullptr;
    }
    std::unique_ptr<StructurePiece> house = makeHouse(start, pieces, random, x, y, z, orientation, depth + 1);
    if (house == nullptr) {
        return nullptr;
    }
    StructurePiece* made = house.get();
    pieces.push_back(std::move(house));
    start.openHouses.push_back(made);
    return made;
}

// The weight table and lastTypeName belong to the start, so a choice made here affects the choices
// of the whole village. If no type yields a piece, a lamp post is tried in its place, unless
// choosePiece has set `closed`; then the plot stays empty.
std::unique_ptr<StructurePiece> VillagePiece::makeHouse(StartPiece& start, StructurePieceList& pieces,
                                                        Random& random, int32_t x, int32_t y, int32_t z,
                                                        int32_t orientation, int32_t depth) {
    bool closed = false;
    std::unique_ptr<StructurePiece> house = WeightedPieceType::choosePiece(
        start.pieceWeights, start.lastTypeName, random, depth,
        [&](const std::string& name) {
            return createNamedPiece(start, name, pieces, random, x, y, z, orientation, depth);
        },
        closed);
    if (house != nullptr || closed) {
        return house;
    }
    const BoundingBox box = LightPost::findPieceBox(pieces, x, y, z, orientation);
    if (_isEmpty(box)) {
        return nullptr;
    }
    return std::make_unique<LightPost>(&start, depth, box, orientation);
}

// The names must match the rows of the weight table in VillageFeature.cpp. The last three numbers
// of each call are width, height and length before rotation. Null means either an unknown name or
// a box that hits another piece, and the caller cannot tell which.
std::unique_ptr<StructurePiece> VillagePiece::createNamedPiece(StartPiece& start, const std::string& name,
                                                               StructurePieceList& pieces, Random& random,
                                                               int32_t x, int32_t y, int32_t z, int32_t o,
                                                               int32_t depth) {
    if (name == "SimpleHouse") {
        return _create<SimpleHouse>(start, pieces, random, x, y, z, o, depth, 5, 6, 5);
    }
    if (name == "SmallTemple") {
        return _create<SmallTemple>(start, pieces, random, x, y, z, o, depth, 5, 12, 9);
    }
    if (name == "BookHouse") {
        return _create<BookHouse>(start, pieces, random, x, y, z, o, depth, 9, 9, 6);
    }
    if (name == "SmallHut") {
        return _create<SmallHut>(start, pieces, random, x, y, z, o, depth, 4, 6, 5);
    }
    if (name == "PigHouse") {
        return _create<PigHouse>(start, pieces, random, x, y, z, o, depth, 9, 7, 11);
    }
    if (name == "DoubleFarmland") {
        return _create<DoubleFarmland>(start, pieces, random, x, y, z, o, depth, 13, 4, 9);
    }
    if (name == "Farmland") {
        return _create<Farmland>(start, pieces, random, x, y, z, o, depth, 7, 4, 9);
    }
    if (name == "Smithy") {
        return _create<Smithy>(start, pieces, random, x, y, z, o, depth, 10, 6, 7);
    }
    if (name == "TwoRoomHouse") {
        return _create<TwoRoomHouse>(start, pieces, random, x, y, z, o, depth, 9, 7, 12);
    }
    return nullptr;
}

// The well and the start.

Well::Well(StartPiece* start, int32_t depth, Random& random, int32_t x, int32_t z)
    : VillagePiece(start, depth, BoundingBox{x, 64, z, x + 5, 78, z + 5},
                   static_cast<int32_t>(random._genRandInt32() & 3u)) {}

bool Well::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    if (!stand(source, cb, 3)) {
        return true;
    }
    constexpr FullTile kCobble(kCobblestone, 0);
    constexpr FullTile kWater(9, 0);
    constexpr FullTile kFence(85, 0);
    // With a top of 3, ground level is local y = 11. The box is a cobblestone shell with water
    // from y = 1 to 11 and a lid at y = 12; the four air blocks that follow open the lid, so they
    // must come after it.
    generateBox(source, cb, 1, 0, 1, 4, 12, 4, kCobble, kWater, false);
    block(source, cb, 2, 12, 2, FullTile::AIR);
    block(source, cb, 3, 12, 2, FullTile::AIR);
    block(source, cb, 2, 12, 3, FullTile::AIR);
    block(source, cb, 3, 12, 3, FullTile::AIR);
    block(source, cb, 1, 13, 1, kFence);
    block(source, cb, 1, 14, 1, kFence);
    block(source, cb, 4, 13, 1, kFence);
    block(source, cb, 4, 14, 1, kFence);
    block(source, cb, 1, 13, 4, kFence);
    block(source, cb, 1, 14, 4, kFence);
    block(source, cb, 4, 13, 4, kFence);
    block(source, cb, 4, 14, 4, kFence);
    box(source, cb, 1, 15, 1, 4, 15, 4, kCobble);
    for (int32_t z = 0; z <= 5; ++z) {
        for (int32_t x = 0; x <= 5; ++x) {
            // Only the outer ring, outside the 4 x 4 shaft: path at ground level and open air
            // above it, so that terrain does not bury the well.
            if (x == 0 || x == 5 || z == 0 || z == 5) {
                block(source, cb, x, 11, z, FullTile(kGrassPath, 0));
                clearColumnUp(source, x, 12, z, cb);
            }
        }
    }
    return true;
}

StartPiece::StartPiece(BiomeSource& biomes, Random& random, int32_t x, int32_t z,
                       const std::vector<WeightedPieceType>& weights)
    : Well(nullptr, 0, random, x, z), pieceWeights(weights), biomeSource(&biomes) {
    // Asks at the well's corner, chunk * 16 + 2, while isFeatureChunk tested chunk * 16 + 8. The
    // two can differ, so a biome outside allowedBiomes may turn up here. A null biome counts as no
    // desert.
    const Biome* biome = biomes.getBiome(x, z);
    isDesert = biome != nullptr && (biome->id == kDesert || biome->id == kDesertHills);
}

// One road leaves each side, beginning one block outside the box so that it does not collide with
// the well. Orientation 1 goes towards lower x, 3 towards higher x, 2 towards lower z and 0
// towards higher z. Growth precedes stand(), so y1 is still 78 and the roads begin at y = 74.
void StartPiece::addChildren(StructurePiece*, StructurePieceList& pieces, Random& random) {
    const BoundingBox& b = boundingBox;
    const int32_t d = buildDepth;
    addRoad(*this, pieces, random, b.x0 - 1, b.y1 - 4, b.z0 + 1, 1, d);
    addRoad(*this, pieces, random, b.x1 + 1, b.y1 - 4, b.z0 + 1, 3, d);
    addRoad(*this, pieces, random, b.x0 + 1, b.y1 - 4, b.z0 - 1, 2, d);
    addRoad(*this, pieces, random, b.x0 + 1, b.y1 - 4, b.z1 + 1, 0, d);
}

// Roads.

StraightRoad::StraightRoad(StartPiece* start, int32_t depth, const BoundingBox& box, int32_t orientation)
    : VillagePiece(start, depth, box, orientation), length(_span(box)) {}

// Draws a length of 21, 28 or 35 and shortens it by 7 until the box is free: a draw of 28 tries
// 28, 21, 14 and 7. An empty box means that not even 7 fits.
BoundingBox StraightRoad::findPieceBox(StructurePieceList& pieces, Random& random, int32_t x, int32_t y,
                                       int32_t z, int32_t orientation) {
    for (int32_t n = 21 + 7 * static_cast<int32_t>(random._genRandInt32() % 3u); n >= 7; n -= 7) {
        const BoundingBox box = BoundingBox::forOrientation(x, y, z, 0, 0, 0, 3, 3, n, orientation);
        if (StructurePiece::findIntersectingPiece(pieces, box) == nullptr) {
            return box;
        }
    }
    return _emptyBox();
}

// Roads of orientation 0 and 2 run along z, so their low side faces lower x; the others run along
// x and face lower z. `offset` counts from the low corner of the road, whichever way it was grown.
StructurePiece* StraightRoad::addHouseLowSide(StartPiece& start, StructurePieceList& pieces, Random& random,
                                              int32_t offset) {
    const BoundingBox& b = boundingBox;
    if (orientation == 0 || orientation == 2) {
        return addHouse(start, pieces, random, b.x0 - 1, b.y0, b.z0 + offset, 1, buildDepth);
    }
    return addHouse(start, pieces, random, b.x0 + offset, b.y0, b.z0 - 1, 2, buildDepth);
}

StructurePiece* StraightRoad::addHouseHighSide(StartPiece& start, StructurePieceList& pieces, Random& random,
                                               int32_t offset) {
    const BoundingBox& b = boundingBox;
    if (orientation == 0 || orientation == 2) {
        return addHouse(start, pieces, random, b.x1 + 1, b.y0, b.z0 + offset, 3, buildDepth);
    }
    return addHouse(start, pieces, random, b.x0 + offset, b.y0, b.z1 + 1, 0, buildDepth);
}

// `startPiece` must be the village's StartPiece, as the cast is unchecked. Each side is walked
// separately from a random offset, and side roads follow only if at least one plot was filled.
void StraightRoad::addChildren(StructurePiece* startPiece, StructurePieceList& pieces, Random& random) {
    StartPiece& start = static_cast<StartPiece&>(*startPiece);
    bool gotPiece = false;
    for (int32_t side = 0; side < 2; ++side) {
        // Plots must begin more than 8 blocks before the road's end, so a road of length 7 gets
        // none. With length 21 the limit is 13: a 5-wide SimpleHouse at 3 and a gap of 3 lead to
        // the next try at 3 + 5 + 3 = 11. A failed try advances by the gap alone.
        for (int32_t i = static_cast<int32_t>(random._genRandInt32() % 5u); i < length - 8;) {
            StructurePiece* piece = side == 0 ? addHouseLowSide(start, pieces, random, i)
                                              : addHouseHighSide(start, pieces, random, i);
            if (piece != nullptr) {
                i += _span(piece->boundingBox);
                gotPiece = true;
            }
            i += 2 + static_cast<int32_t>(random._genRandInt32() % 5u);
        }
    }
    if (!gotPiece) {
        return;
    }
    const BoundingBox& b = boundingBox;
    const int32_t d = buildDepth;
    // Two times in three a road branches off the low side, and independently below, the high side.
    // Both begin at the far end: a road of orientation 0 ends at z1, and starting at z1 - 2 makes
    // the 3-wide branch flush with that end.
    if (random._genRandInt32() % 3u > 0) {
        switch (orientation) {
        case 0: addRoad(start, pieces, random, b.x0 - 1, b.y0, b.z1 - 2, 1, d); break;
        case 1: addRoad(start, pieces, random, b.x0, b.y0, b.z0 - 1, 2, d); break;
        case 2: addRoad(start, pieces, random, b.x0 - 1, b.y0, b.z0, 1, d); break;
        case 3: addRoad(start, pieces, random, b.x1 - 2, b.y0, b.z0 - 1, 2, d); break;
        default: break;
        }
    }
    if (random._genRandInt32() % 3u > 0) {
        switch (orientation) {
        case 0: addRoad(start, pieces, random, b.x1 + 1, b.y0, b.z1 - 2, 3, d); break;
        case 1: addRoad(start, pieces, random, b.x0, b.y0, b.z1 + 1, 0, d); break;
        case 2: addRoad(start, pieces, random, b.x1 + 1, b.y0, b.z0, 3, d); break;
        case 3: addRoad(start, pieces, random, b.x1 - 2, b.y0, b.z1 + 1, 0, d); break;
        default: break;
        }
    }
}

// Follows the terrain column by column instead of calling stand(), so the height of the road's box
// plays no part in what is drawn.
bool StraightRoad::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    if (cb.y0 > kSeaGround || cb.y1 < kSeaGround) {
        return true;
    }
    // Substituted by hand because the tiles go straight to the source below, past the placeBlock
    // override that would otherwise do it.
    const FullTile path = substituteTile(FullTile(kGrassPath, 0));
    const FullTile bridge = substituteTile(FullTile(kPlanks, 0));
    for (int32_t x = boundingBox.x0; x <= boundingBox.x1; ++x) {
        for (int32_t z = boundingBox.z0; z <= boundingBox.z1; ++z) {
            if (x < cb.x0 || x > cb.x1 || z < cb.z0 || z > cb.z1) {
                continue;
            }
            // The - 1 steps down to the surface block itself, which is replaced, so the road lies
            // level with the ground. Where that block is liquid, planks are used instead of path.
            const int32_t y = source.getTopSolidBlock(TilePos(x, 127, z), true) - 1;
            const bool liquid = source.getMaterial(x, y, z).liquid;
            source.setTileAndData(x, y, z, liquid ? bridge : path, 4);
        }
    }
    return true;
}

// The length is kept apart from the box because addChildren works from it; the base part is
// written and read first on both sides.
void StraightRoad::addAdditionalSaveData(CompoundTag& tag) const {
    VillagePiece::addAdditionalSaveData(tag);
    tag.putInt("Length", length);
}

void StraightRoad::readAdditionalSaveData(const CompoundTag& tag) {
    VillagePiece::readAdditionalSaveData(tag);
    length = tag.getInt("Length");
}

// The lamp post.

BoundingBox LightPost::findPieceBox(StructurePieceList& pieces, int32_t x, int32_t y, int32_t z,
                                    int32_t orientation) {
    const BoundingBox box = BoundingBox::forOrientation(x, y, z, 0, 0, 0, 3, 4, 2, orientation);
    if (StructurePiece::findIntersectingPiece(pieces, box) != nullptr) {
        return _emptyBox();
    }
    return box;
}

bool LightPost::postProcess(TileSource& source, Random&, const BoundingBox& cb) {
    if (!stand(source, cb, 3)) {
        return true;
    }
    // Clears the whole box first, since doing so later would erase the post. The head at y = 3
    // goes in before the four torches around it; the one at z = -1 lies outside the cleared box.
    box(source, cb, 0, 0, 0, 2, 3, 1, FullTile::AIR);
    block(source, cb, 1, 0, 0, FullTile(85, 0));
    block(source, cb, 1, 1, 0, FullTile(85, 0));
    block(source, cb, 1, 2, 0, FullTile(85, 0));
    block(source, cb, 1, 3, 0, FullTile(35, 15));
    block(source, cb, 0, 3, 0, torch(3));
    block(source, cb, 1, 3, 1, torch(0));
    block(source, cb, 2, 3, 0, torch(1));
    block(source, cb, 1, 3, -1, torch(2));
    return true;
}
