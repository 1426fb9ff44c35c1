/*
 * Grows, prunes and tints vines, whose four low data bits each mark a side they cling to; data 0
 * means hanging from the tile above. tick spreads a vine by writing new side bits to its own cell
 * or a nearby one. neighborChanged calls pruneUnsupportedSides, which clears sides without a hold
 * and reports when nothing is left, so the vine is removed. Side bits, the direction tables and
 * the placement faces must stay in step.
 */
#include "world/level/tile/VineTile.h"

#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"

#include <algorithm>

namespace {

// By horizontal direction 0 +z, 1 -x, 2 -z, 3 +x.
constexpr int kDx[4] = {0, -1, 0, 1};
// Direction d owns data bit 1 << d, giving +z 1, -x 2, -z 4 and +x 8. Adding 2 modulo 4 gives the
// opposite direction.
constexpr int kDz[4] = {1, 0, -1, 0};
// The direction of each facing; -1 for up and down.
constexpr int kDirectionOfFacing[6] = {-1, -1, 2, 0, 1, 3};
// Of vines in the box around a vine, it no longer spreads sideways or up.
constexpr int kCrowd = 5;

} // namespace

VineTile::VineTile()
    : Tile(kId, "vine", *Material::replaceablePlant), carriedTexture(_getTextureUVCoordinateSet("vine", 1)) {
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 20;
    canBeBuiltOver = true;
}

bool VineTile::isClingSurface(TileID id) {
    const Tile* tile = tiles[id];
    return id != 0 && tile != nullptr && solid[id] != 0 && tile->material->blocksMotion && id != 95;
}

const AABB& VineTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    const int data = region.getData(x, y, z);
    // The box starts inside out, so the first side found sets it and later ones can only widen it.
    // Data 2 gives a sheet 0.0625 thick at x = 0; data 3 adds the +z side, which stretches x to 1,
    // and the box becomes the full cell.
    Vec3 min(1.0f, 1.0f, 1.0f);
    Vec3 max(0.0f, 0.0f, 0.0f);
    if ((data & 2) != 0) {
        max.x = std::max(max.x, 0.0625f);
        min.x = 0.0f;
        min.y = min.z = 0.0f;
        max.y = max.z = 1.0f;
    }
    if ((data & 8) != 0) {
        min.x = std::min(min.x, 0.9375f);
        max.x = 1.0f;
        min.y = min.z = 0.0f;
        max.y = max.z = 1.0f;
    }
    if ((data & 4) != 0) {
        max.z = std::max(max.z, 0.0625f);
        min.z = 0.0f;
        min.x = min.y = 0.0f;
        max.x = max.y = 1.0f;
    }
    if ((data & 1) != 0) {
        min.z = std::min(min.z, 0.9375f);
        max.z = 1.0f;
        min.x = min.y = 0.0f;
        max.x = max.y = 1.0f;
    }
    // With no side bits, the sheet lies under the ceiling instead, from y 0.9375 to 1.
    if (data == 0 && isClingSurface(region.getTile(x, y + 1, z))) {
        min.y = std::min(min.y, 0.9375f);
        max.y = 1.0f;
        min.x = min.z = 0.0f;
        max.x = max.z = 1.0f;
    }
    buffer.set(min, max);
    return buffer;
}

const AABB& VineTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool picking,
                              int) const {
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    buffer = getVisualShape(region, x, y, z, buffer)
                 .move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

const TextureUVSet& VineTile::getCarriedTexture(int8_t, int) const {
    return carriedTexture;
}

bool VineTile::mayPlace(TileSource& region, int x, int y, int z, int8_t face) const {
    switch (face) {
    case 1: return isClingSurface(region.getTile(x, y + 1, z));
    // Faces 2 to 5 test the tile behind the clicked face, on the same side whose bit
    // getPlacementDataValue returns.
    case 2: return isClingSurface(region.getTile(x, y, z + 1));
    case 3: return isClingSurface(region.getTile(x, y, z - 1));
    case 4: return isClingSurface(region.getTile(x + 1, y, z));
    case 5: return isClingSurface(region.getTile(x - 1, y, z));
    default: return false;
    }
}

int VineTile::getPlacementDataValue(Entity&, int, int, int, int8_t face, float, float, float,
                                    int itemData) const {
    switch (face) {
    case 2: return 1;
    case 3: return 4;
    case 4: return 8;
    case 5: return 2;
    default: return itemData;
    }
}

void VineTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    // About one tick in four goes on to grow.
    if (region.level->isClientSide() || (random._genRandInt32() & 3u) != 0) {
        return;
    }
    bool crowded = false;
    int count = 0;
    // The box is 9 by 9 by 3 cells and includes this vine, so four others are enough to reach
    // kCrowd. The break leaves just the innermost loop; the crowded tests in the other two stop
    // the rest.
    for (int i = x - 4; i <= x + 4 && !crowded; ++i) {
        for (int k = z - 4; k <= z + 4 && !crowded; ++k) {
            for (int j = y - 1; j <= y + 1; ++j) {
                if (region.getTile(i, j, k) == id && ++count >= kCrowd) {
                    crowded = true;
                    break;
                }
            }
        }
    }
    const int data = region.getData(x, y, z);
    const int facing = static_cast<int>(random._genRandInt32() % 6u);
    // Up and down give -1. Up with a blocked cell above, down, and a side that is already covered
    // all fall through to the downward growth at the end, which crowding does not stop.
    const int direction = kDirectionOfFacing[facing];

    if (facing == 1 && y < 127 && region.getTile(x, y + 1, z) == 0) {
        if (crowded) {
            return;
        }
        // The random mask picks some of this vine's own sides, so growth does not invent new ones.
        // With data 5 and random bits 0110, only side 4 is tried.
        int sides = static_cast<int>(random._genRandInt32()) & data & 15;
        if (sides == 0) {
            return;
        }
        for (int j = 0; j < 4; ++j) {
            // Going up, a side survives only if the upper cell has its own surface there.
            if (!isClingSurface(region.getTile(x + kDx[j], y + 1, z + kDz[j]))) {
                sides &= ~(1 << j);
            }
        }
        if (sides != 0) {
            region.setTileAndData(x, y + 1, z, FullTile(id, static_cast<uint8_t>(sides)), kUpdateListeners);
        }
        return;
    }

    if (direction >= 0 && (data & (1 << direction)) == 0) {
        if (crowded) {
            return;
        }
        const int nx = x + kDx[direction];
        const int nz = z + kDz[direction];
        if (region.getTile(nx, y, nz) != 0) {
            // The neighbouring cell is taken. If it is solid, the vine stays where it is and
            // clings to that side as well.
            if (region.isSolidBlockingTile(nx, y, nz)) {
                region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data | 1 << direction)),
                                      kUpdateListeners);
            }
            return;
        }
        const int right = (direction + 1) & 3;
        // Masking with 3 wraps -1 round to 3, so direction 0 has 3 on its left.
        const int left = (direction - 1) & 3;
        const auto sets = [data](int side) { return (data & (1 << side)) != 0; };
        const auto write = [&](int wx, int wz, int newData) {
            region.setTileAndData(wx, y, wz, FullTile(id, static_cast<uint8_t>(newData)), kUpdateListeners);
        };
        // Carries on along the same wall. For direction 0 with side 1 covered, a surface at (x -
        // 1, z + 1) puts a vine with data 2 at (x, z + 1).
        if (sets(right) && isClingSurface(region.getTile(nx + kDx[right], y, nz + kDz[right]))) {
            write(nx, nz, 1 << right);
        } else if (sets(left) && isClingSurface(region.getTile(nx + kDx[left], y, nz + kDz[left]))) {
            write(nx, nz, 1 << left);
        } else if (sets(right) && region.getTile(nx + kDx[right], y, nz + kDz[right]) == 0 &&
                   isClingSurface(region.getTile(x + kDx[right], y, z + kDz[right]))) {
            // Turns an outer corner: the wall ends, so the vine goes to the diagonal cell and
            // clings back to the tile this one hangs on. With direction 0 and right 1, that is (x
            // - 1, z + 1) with data 4.
            write(nx + kDx[right], nz + kDz[right], 1 << ((direction + 2) & 3));
        } else if (sets(left) && region.getTile(nx + kDx[left], y, nz + kDz[left]) == 0 &&
                   isClingSurface(region.getTile(x + kDx[left], y, z + kDz[left]))) {
            write(nx + kDx[left], nz + kDz[left], 1 << ((direction + 2) & 3));
        } else if (isClingSurface(region.getTile(nx, y + 1, nz))) {
            // With no wall to follow, it can still hang from the tile above the new cell, and data
            // 0 marks that.
            write(nx, nz, 0);
        }
        return;
    }

    if (y < 2) {
        return;
    }
    const FullTile below = region.getTileAndData(TilePos(x, y - 1, z));
    if (below.id == 0) {
        // No surface is needed here, since a side holds as long as the vine above has the same
        // bit, and these sides are a subset of this vine's.
        const int sides = static_cast<int>(random._genRandInt32()) & data & 15;
        if (sides != 0) {
            region.setTileAndData(x, y - 1, z, FullTile(id, static_cast<uint8_t>(sides)), kUpdateListeners);
        }
    } else if (below.id == id) {
        const int sides = static_cast<int>(random._genRandInt32()) & data & 15;
        // Sides are merged into the vine below, and it is written only if one is new: 1 with 3
        // becomes 3, while 3 with 1 changes nothing.
        if ((below.data | sides) != below.data) {
            region.setTileAndData(x, y - 1, z, FullTile(id, static_cast<uint8_t>(below.data | sides)),
                                  kUpdateListeners);
        }
    }
}

void VineTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (region.level->isClientSide() || pruneUnsupportedSides(region, x, y, z)) {
        return;
    }
    // Effects and drops come before the cell is cleared, while the vine's data can still be read.
    region.level->addDestroyEffects(region, x, y, z);
    spawnResources(region, x, y, z, region.getData(x, y, z), 0.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

int VineTile::getResource(Random&, int, int) const {
    return 0;
}

int VineTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void VineTile::playerDestroy(Player& player, int x, int y, int z, int data) const {
    if (player.region != nullptr && !player.region->level->isClientSide() && _isHolding(player, kShearsId)) {
        // getResource and getResourceCount return 0, so the shears have to drop the vine item
        // directly; returning here skips the ordinary destroy handling.
        popResource(*player.region, x, y, z, ItemInstance(id, 1, 0));
        return;
    }
    Tile::playerDestroy(player, x, y, z, data);
}

int VineTile::getColor(TileSource& region, int x, int y, int z) const {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) {
                continue;
            }
            const TilePos column(x + 4 * i, y, z + 4 * j);
            const Biome* biome =
                region.getChunkAt(column) != nullptr ? &region.getBiome(column) : Biome::defaultBiome;
            const int colour = biome != nullptr ? biome->getGrassColor(column) : 0;
            red += static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
            green += static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
            blue += static_cast<float>(colour & 0xFF) / 255.0f;
        }
    }
    const auto channel = [](float sum) {
        // The factor 0.125 averages the eight columns, and the cast cuts off the fraction: four at
        // 255 and four at 0 give 127.5, stored as 127.
        return static_cast<uint32_t>(static_cast<int>(sum * 0.125f * 255.0f)) & 0xFFu;
    };
    return static_cast<int>(0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue));
}

int VineTile::getColor(int) const {
    return 0x48B518;
}

bool VineTile::pruneUnsupportedSides(TileSource& region, int x, int y, int z) const {
    const int data = region.getData(x, y, z);
    const FullTile above = region.getTileAndData(TilePos(x, y + 1, z));
    int kept = data;
    for (const int facing : {2, 5, 3, 4}) {
        const int bit = 1 << kDirectionOfFacing[facing];
        if ((kept & bit) == 0) {
            continue;
        }
        const TilePos side = TilePos(x, y, z).relative(facing);
        // A side needs a surface next to it or the same side on the vine above, which is how a
        // hanging strand stays up. With data 3, no tile at z + 1 and no vine above, side 1 is
        // cleared and 2 is kept if its wall stands.
        if (!isClingSurface(region.getTile(side)) && !(above.id == id && (above.data & bit) != 0)) {
            kept &= ~bit;
        }
    }
    // A vine that has lost every side survives under a surface, with data 0. On failure nothing is
    // written, so neighborChanged still reads the old data for its drops.
    if (kept == 0 && !isClingSurface(above.id)) {
        return false;
    }
    if (kept != data) {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(kept)), kUpdateListeners);
    }
    return true;
}
