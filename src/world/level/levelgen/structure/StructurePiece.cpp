/*
 * Turns a piece's local coordinates and tile data into world ones and writes its tiles, one chunk
 * at a time. Every write starts from getWorldPos, which reads orientation and boundingBox, so
 * neither may change between two passes or the parts would not line up. The box helpers walk their
 * whole local volume and hand positions to placeBlock, which drops those outside the chunk box;
 * the column, chest and door helpers make that test themselves.
 */
#include "world/level/levelgen/structure/StructurePiece.h"

#include "util/Random.h"
#include "world/item/DoorItem.h"
#include "world/item/container/Container.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/structure/BlockSelector.h"
#include "world/level/levelgen/structure/ChestLoot.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>

namespace {

constexpr int kUpdateFlags = 4;
constexpr TileID kAir = 0;
constexpr TileID kGrass = 2;
constexpr TileID kDirt = 3;
constexpr TileID kFlowingWater = 8;
constexpr TileID kFlowingLava = 10;
constexpr TileID kTorch = 50;
constexpr TileID kChest = 54;
constexpr TileID kWoodenDoor = 64;
constexpr TileID kLadder = 65;
constexpr TileID kRail = 66;
constexpr TileID kIronDoor = 71;
constexpr int32_t kStairsShape = 10;

bool _liquid(TileSource& source, int x, int y, int z) {
    return source.getMaterial(x, y, z).liquid;
}

} // namespace

StructurePiece::~StructurePiece() = default;

void StructurePiece::addChildren(StructurePiece*, StructurePieceList&, Random&) {}

void StructurePiece::postProcessMobsAt(TileSource&, Random&, const BoundingBox&) {}

// Orientations 0 and 2 keep local x on world x, while 1 and 3 lay local z along it. With
// orientation 1 and a box of x 100..108 and z from 200, local x 2, z 3 lands at world x 108 - 3 =
// 105 and, through getWorldZ, at z 200 + 2 = 202.
int StructurePiece::getWorldX(int x, int z) const {
    switch (orientation) {
    case 0:
    case 2: return boundingBox.x0 + x;
    case 1: return boundingBox.x1 - z;
    case 3: return boundingBox.x0 + z;
    default: return x;
    }
}

int StructurePiece::getWorldZ(int x, int z) const {
    switch (orientation) {
    case 0: return boundingBox.z0 + z;
    case 1:
    case 3: return boundingBox.z0 + x;
    case 2: return boundingBox.z1 - z;
    default: return z;
    }
}

TilePos StructurePiece::getWorldPos(int x, int y, int z) const {
    return TilePos(getWorldX(x, z), getWorldY(y), getWorldZ(x, z));
}

// The tables are indexed by data first and orientation second. Orientation 2 hands rail, door,
// stairs and ladder data back unchanged, so callers write those as they would look in a piece of
// that orientation. Data outside a table, or an orientation of 255, is returned as it came.
uint8_t StructurePiece::turnTileData(TileID tile, uint8_t data) const {
    const int o = orientation;
    if (tile == kRail) {
        if (o == 1 || o == 3) {
            return data == 1 ? 0 : 1;
        }
        return data;
    }
    if (tile == kWoodenDoor || tile == kIronDoor) {
        switch (o) {
        // Orientation 0 swaps 0 and 2; orientations 1 and 3 turn one step in opposite ways, and
        // the mask wraps the result, so 3 becomes 0 under orientation 1.
        case 0: return data == 0 ? 2 : data == 2 ? 0 : data;
        case 1: return static_cast<uint8_t>((data + 1) & 3);
        case 3: return static_cast<uint8_t>((data + 3) & 3);
        default: return data;
        }
    }
    const Tile* t = Tile::tiles[tile];
    if (t != nullptr && t->renderShape == kStairsShape) {
        static constexpr uint8_t kStairs[4][4] = {{0, 2, 0, 2}, {1, 3, 1, 3}, {3, 0, 2, 1}, {2, 1, 3, 0}};
        return data < 4 && o >= 0 && o < 4 ? kStairs[data][o] : data;
    }
    if (tile == kLadder) {
        static constexpr uint8_t kLadders[4][4] = {{3, 4, 2, 5}, {2, 5, 3, 4}, {4, 2, 4, 2}, {5, 3, 5, 3}};
        return data >= 2 && data <= 5 && o >= 0 && o < 4 ? kLadders[data - 2][o] : data;
    }
    if (tile == kChest) {
        // Unlike the ladder rows, these are directions 0..3 while the results are facings 2..5, so
        // a chest's data must be turned exactly once.
        static constexpr uint8_t kChests[4][4] = {{2, 5, 3, 4}, {4, 2, 4, 2}, {3, 4, 2, 5}, {5, 3, 5, 3}};
        return data < 4 && o >= 0 && o < 4 ? kChests[data][o] : data;
    }
    if (tile == kTorch) {
        return turnTorchData(data);
    }
    return data;
}

uint8_t StructurePiece::turnTorchData(uint8_t direction) const {
    static constexpr uint8_t kTorches[4][4] = {{3, 2, 4, 1}, {1, 3, 1, 3}, {4, 1, 3, 2}, {2, 4, 2, 4}};
    const int o = orientation;
    if (direction < 4 && o >= 0 && o < 4) {
        return kTorches[direction][o];
    }
    return 5;
}

void StructurePiece::placeBlock(TileSource& source, const FullTile& tile, int x, int y, int z,
                                const BoundingBox& chunkBox) {
    const TilePos p = getWorldPos(x, y, z);
    if (!chunkBox.isInside(p.x, p.y, p.z)) {
        return;
    }
    if (!source.setTileAndData(p.x, p.y, p.z, tile, kUpdateFlags)) {
        return;
    }
    if ((tile.id == kFlowingWater || tile.id == kFlowingLava) && tile.data == 0) {
        // The tick draws from a generator seeded by the world position alone, so it takes nothing
        // from the structure's own random sequence and does not depend on the order of chunks.
        // Unsigned arithmetic lets large or negative coordinates wrap instead of overflowing.
        const uint32_t seed = static_cast<uint32_t>(p.x) * 8976890u + static_cast<uint32_t>(p.y) * 981131u +
                              static_cast<uint32_t>(p.z);
        Random random(seed);
        if (const Tile* liquid = Tile::tiles[tile.id]) {
            liquid->tick(source, p.x, p.y, p.z, random);
        }
    }
}

TileID StructurePiece::getBlock(TileSource& source, int x, int y, int z, const BoundingBox& chunkBox) const {
    const TilePos p = getWorldPos(x, y, z);
    return chunkBox.isInside(p.x, p.y, p.z) ? source.getTile(p.x, p.y, p.z) : kAir;
}

void StructurePiece::generateBox(TileSource& source, const BoundingBox& chunkBox, int x0, int y0, int z0,
                                 int x1, int y1, int z1, const FullTile& edge, const FullTile& fill,
                                 bool skipAir) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                if (skipAir && getBlock(source, x, y, z, chunkBox) == kAir) {
                    continue;
                }
                // In a box of 0..4 each way, only positions with 1..3 on all three axes get fill;
                // a box less than three tiles thick on some axis is all edge.
                const bool isEdge = y == y0 || y == y1 || x == x0 || x == x1 || z == z0 || z == z1;
                placeBlock(source, isEdge ? edge : fill, x, y, z, chunkBox);
            }
        }
    }
}

void StructurePiece::fillBoxWithSelector(TileSource& source, const BoundingBox& chunkBox, int x0, int y0,
                                         int z0, int x1, int y1, int z1, Random& random,
                                         BlockSelector& selector) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                const bool isEdge = y == y0 || y == y1 || x == x0 || x == x1 || z == z0 || z == z1;
                // The selector is asked for every position, also those outside the chunk, and its
                // answer in nextTile must be read before the next call can replace it.
                selector.next(random, x, y, z, isEdge);
                placeBlock(source, selector.nextTile, x, y, z, chunkBox);
            }
        }
    }
}

void StructurePiece::fillBoxByChance(TileSource& source, const BoundingBox& chunkBox, Random& random,
                                     float probability, int x0, int y0, int z0, int x1, int y1, int z1,
                                     const FullTile& edge, const FullTile& fill, int maxSkyLight) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                // The draw comes before the light and chunk tests, so a pass uses one number per
                // position however many tiles it writes. Below them, the random sequence would
                // depend on the chunk.
                if (random.nextFloat() > probability) {
                    continue;
                }
                if (maxSkyLight != 0) {
                    const TilePos above = getWorldPos(x, y + 1, z);
                    if (source.getBrightness(LightLayer::Sky, above.x, above.y + 1, above.z) >= maxSkyLight) {
                        continue;
                    }
                }
                const bool isEdge = y == y0 || y == y1 || x == x0 || x == x1 || z == z0 || z == z1;
                placeBlock(source, FullTile((isEdge ? edge : fill).id, 0), x, y, z, chunkBox);
            }
        }
    }
}

void StructurePiece::placeBlockByChance(TileSource& source, const BoundingBox& chunkBox, Random& random,
                                        float probability, int x, int y, int z, const FullTile& tile) {
    if (random.nextFloat() < probability) {
        placeBlock(source, tile, x, y, z, chunkBox);
    }
}

void StructurePiece::fillDome(TileSource& source, const BoundingBox& chunkBox, int x0, int y0, int z0, int x1,
                              int y1, int z1, TileID tile) {
    // The half widths count whole tiles: x 0..4 gives halfX 2.5 and cx 2.5, so nx runs from -1 to
    // 0.6, while ny starts at 0 on the bottom layer and stays below 1.
    const float halfX = static_cast<float>(x1 - x0 + 1) * 0.5f;
    const float halfZ = static_cast<float>(z1 - z0 + 1) * 0.5f;
    const float cx = static_cast<float>(x0) + halfX;
    const float cz = static_cast<float>(z0) + halfZ;
    const float spanY = static_cast<float>(y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        const float ny = static_cast<float>(y - y0) / spanY;
        for (int x = x0; x <= x1; ++x) {
            const float nx = (static_cast<float>(x) - cx) / halfX;
            for (int z = z0; z <= z1; ++z) {
                const float nz = (static_cast<float>(z) - cz) / halfZ;
                // The slack over 1 keeps tiles at the rim: in a 5 by 5 base, x 0, z 2 gives 1 +
                // 0.04 = 1.04 and is placed, where a limit of 1 would drop it. The dome is solid.
                if (nx * nx + ny * ny + nz * nz <= 1.05f) {
                    placeBlock(source, FullTile(tile, 0), x, y, z, chunkBox);
                }
            }
        }
    }
}

void StructurePiece::fillColumnDown(TileSource& source, const FullTile& tile, int x, int y, int z,
                                    const BoundingBox& chunkBox) {
    TilePos p = getWorldPos(x, y, z);
    if (!chunkBox.isInside(p.x, p.y, p.z)) {
        return;
    }
    // Only the starting position is tested against the chunk; x and z stay fixed, so the column
    // cannot leave it sideways. The height limit ends the loop where no ground is met.
    while ((source.getTile(p.x, p.y, p.z) == kAir || _liquid(source, p.x, p.y, p.z)) && p.y > 1) {
        source.setTileAndData(p.x, p.y, p.z, tile, kUpdateFlags);
        --p.y;
    }
    if (source.getTile(p.x, p.y, p.z) == kGrass) {
        source.setTileAndData(p.x, p.y, p.z, FullTile(kDirt, 0), kUpdateFlags);
    }
}

void StructurePiece::clearColumnUp(TileSource& source, int x, int y, int z, const BoundingBox& chunkBox) {
    TilePos p = getWorldPos(x, y, z);
    if (!chunkBox.isInside(p.x, p.y, p.z)) {
        return;
    }
    while (source.getTile(p.x, p.y, p.z) != kAir && p.y < 127) {
        source.setTileAndData(p.x, p.y, p.z, FullTile::AIR, kUpdateFlags);
        ++p.y;
    }
}

bool StructurePiece::createChest(TileSource& source, const BoundingBox& chunkBox, Random& random, int x,
                                 int y, int z, uint8_t direction, const std::vector<ChestLoot>& loot,
                                 int rolls) {
    const TilePos p = getWorldPos(x, y, z);
    const uint8_t data = turnTileData(kChest, direction);
    // The test for a chest already there keeps a repeated pass from filling it again; both
    // refusals leave random untouched.
    if (!chunkBox.isInside(p.x, p.y, p.z) || source.getTile(p.x, p.y, p.z) == kChest) {
        return false;
    }
    source.setTileAndData(p.x, p.y, p.z, FullTile(kChest, data), kUpdateFlags);
    // The chest must be set first, since the container is looked up at its position. If none is
    // found, no loot is added and the answer is still true.
    if (auto* container = dynamic_cast<Container*>(source.getTileEntity(p.x, p.y, p.z))) {
        ChestLoot::fillChest(random, loot, *container, rolls);
    }
    return true;
}

void StructurePiece::createDoor(TileSource& source, const BoundingBox& chunkBox, Random&, int x, int z,
                                int direction) {
    const TilePos p = getWorldPos(x, 1, z);
    const Tile* door = Tile::tiles[kWoodenDoor];
    if (door != nullptr && chunkBox.isInside(p.x, p.y, p.z)) {
        DoorItem::place(source, p.x, p.y, p.z, direction, *door);
    }
}

bool StructurePiece::touchesLiquid(TileSource& source, const BoundingBox& chunkBox) const {
    // Where the chunk cuts the grown box, the cut plane takes the place of the face: a box of x
    // 10..20 in a chunk of 0..15 is scanned at x 9 and 15. The loops cover floor and ceiling, then
    // the z sides, then the x sides.
    const int x0 = std::max(boundingBox.x0 - 1, chunkBox.x0);
    const int y0 = std::max(boundingBox.y0 - 1, chunkBox.y0);
    const int z0 = std::max(boundingBox.z0 - 1, chunkBox.z0);
    const int x1 = std::min(boundingBox.x1 + 1, chunkBox.x1);
    const int y1 = std::min(boundingBox.y1 + 1, chunkBox.y1);
    const int z1 = std::min(boundingBox.z1 + 1, chunkBox.z1);
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            if (_liquid(source, x, y0, z) || _liquid(source, x, y1, z)) {
                return true;
            }
        }
    }
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (_liquid(source, x, y, z0) || _liquid(source, x, y, z1)) {
                return true;
            }
        }
    }
    for (int z = z0; z <= z1; ++z) {
        for (int y = y0; y <= y1; ++y) {
            if (_liquid(source, x0, y, z) || _liquid(source, x1, y, z)) {
                return true;
            }
        }
    }
    return false;
}

StructurePiece* StructurePiece::findIntersectingPiece(const StructurePieceList& pieces,
                                                      const BoundingBox& box) {
    // The first match in list order wins and null entries are skipped. The list keeps ownership,
    // so the pointer lasts only as long as its entry.
    for (const std::unique_ptr<StructurePiece>& piece : pieces) {
        if (piece != nullptr && piece->boundingBox.intersects(box)) {
            return piece.get();
        }
    }
    return nullptr;
}
