/*
 * Runs the flow of water and lava one scheduled tick at a time. A tick first works out the depth
 * of its own cell from the four sides and the cell above, then settles into the still tile, dries
 * up, or rewrites itself and schedules another tick. After that it pours down or, where it can't,
 * sideways along the directions getSpread picks with the recursive getSlopeDistance. New cells are
 * filled through setLiquid, which schedules their own tick, so the flow carries itself outward.
 */
#include "world/level/tile/LiquidTileDynamic.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/TileTicks.h"

#include <algorithm>

namespace {

// The neighbour one step in a spread direction.
TilePos _step(const TilePos& pos, int direction) {
    switch (direction) {
    case LiquidTileDynamic::kWest: return pos.neighbor(-1, 0, 0);
    case LiquidTileDynamic::kEast: return pos.neighbor(1, 0, 0);
    case LiquidTileDynamic::kNorth: return pos.neighbor(0, 0, -1);
    default: return pos.neighbor(0, 0, 1);
    }
}

// The direction that leads back to where `direction` came from.
constexpr int _opposite(int direction) {
    // Relies on the enum pairing opposites as 0/1 and 2/3: flipping the lowest bit turns kEast (1)
    // into kWest (0) and kSouth (3) into kNorth (2). Renumbering the directions would break the
    // search in getSlopeDistance.
    return direction ^ 1;
}

} // namespace

LiquidTileDynamic::LiquidTileDynamic(int id, const Material& material, const std::string& stillTextureName,
                                     const std::string& flowingTextureName)
    : LiquidTile(id, material, stillTextureName, flowingTextureName) {
    shouldTick[this->id] = 1;
}

void LiquidTileDynamic::onPlace(TileSource& region, int x, int y, int z) const {
    LiquidTile::onPlace(region, x, y, z);
    const TilePos pos(x, y, z);
    // The base call may already have hardened lava into another tile, so a tick is scheduled only
    // if this one is still there.
    if (region.getTile(pos) == id) {
        TileTicks::schedule(region, pos, id, getTickDelay());
    }
}

void LiquidTileDynamic::tick(TileSource& region, int x, int y, int z, Random& random) const {
    const TilePos pos(x, y, z);
    int depth = getDepth(region, pos);
    int dropOff = 1;
    if (_isLava()) {
        // Lava runs as far as water only in the nether.
        dropOff = region.dimension->evaporatesWater ? 1 : 2;
        igniteAround(region, x, y, z, random);
    }
    int delay = getTickDelay();

    if (depth < 1) {
        setStatic(region, pos);
    } else {
        int sources = 0;
        int lowest = -1;
        const TilePos sides[] = {pos.neighbor(-1, 0, 0), pos.neighbor(1, 0, 0), pos.neighbor(0, 0, 1),
                                 pos.neighbor(0, 0, -1)};
        for (const TilePos& side : sides) {
            int d = getDepth(region, side);
            if (d < 0) {
                continue;
            }
            if (d == 0) {
                ++sources;
            }
            // Falling liquid counts as full depth here, but not as a source, because the source
            // count above ran on the raw data.
            if (d >= 8) {
                d = 0;
            }
            if (lowest < 0 || d < lowest) {
                lowest = d;
            }
        }
        // Water beside depth 3 becomes 4. Lava with a drop-off of 2 beside depth 6 would become 8,
        // past the thinnest level, and dries up instead.
        int newDepth = lowest < 0 ? -1 : lowest + dropOff;
        if (newDepth > 7) {
            newDepth = -1;
        }
        const int above = getDepth(region, pos.above());
        // Liquid overhead overrides whatever the sides gave: depth 2 above makes 10 here, and
        // falling 10 above stays 10.
        if (above >= 0) {
            newDepth = above >= 8 ? above : above + 8;
        }
        // Two source neighbours make a new source, but only over a solid floor or another source
        // of the same liquid. Coming last, this also wins over the falling depth set above.
        if (_isWater() && sources >= 2) {
            const TilePos below = pos.below();
            if (region.getMaterial(below).solid ||
                (&region.getMaterial(below) == material && region.getData(below) == 0)) {
                newDepth = 0;
            }
        }
        // Applies on three rolls out of four, so lava's usual delay of 30 becomes 120.
        if (_isLava() && depth < 8 && newDepth < 8 && newDepth > depth && (random._genRandInt32() & 3) != 0) {
            // Thinning lava slows down.
            delay *= 4;
        }
        // An unchanged depth ends the ticking, since nothing is scheduled on this path; the
        // spreading further down still runs once more.
        if (newDepth == depth) {
            setStatic(region, pos);
        } else {
            depth = newDepth;
            if (newDepth < 0) {
                FullTile air = FullTile::AIR;
                region.setTileAndData(pos, air, kUpdateAll);
            } else {
                FullTile liquid(id, static_cast<uint8_t>(newDepth));
                region.setTileAndData(pos, liquid, kUpdateAll);
                region.updateNeighborsAt(pos);
                TileTicks::schedule(region, pos, id, delay);
            }
        }
    }

    // Spreading, from the depth this tick left (-1 when it dried up: such a
    // tile still passes data 7 down).
    const TilePos below = pos.below();
    if (canSpreadTo(region, below)) {
        // Lava gets here over water because canSpreadTo refuses only the liquid's own material and
        // lava. The water turns to stone and the lava stays where it is, without spreading
        // sideways in this tick.
        if (_isLava() && &region.getMaterial(below) == Material::water) {
            FullTile stone(1, 0);
            region.setTileAndData(below, stone, kUpdateAll);
            fizz(region, below);
            return;
        }
        // Adding 8 marks the liquid as falling and keeps its depth, so 3 pours down as 11; data
        // that is already 8 or more passes on unchanged.
        setLiquid(region, below, depth < 8 ? depth + 8 : depth);
    } else if (depth >= 0 && (depth == 0 || isWaterBlocking(region, below))) {
        // Reached only by a source or by liquid resting on something that stops water. A thinner
        // flow lying on its own liquid doesn't widen.
        const std::array<bool, 4> spread = getSpread(region, x, y, z);
        int side = 1; // falling liquid spreads as depth 1 where it lands
        if (depth < 8) {
            // Lava with a drop-off of 2 runs 0, 2, 4, 6 and stops, as the next step would be 8;
            // water reaches 7.
            side = depth + dropOff;
            if (side > 7) {
                return;
            }
        }
        for (int direction = kWest; direction <= kSouth; ++direction) {
            if (spread[static_cast<size_t>(direction)]) {
                trySpreadTo(region, _step(pos, direction), side);
            }
        }
    }
}

void LiquidTileDynamic::setStatic(TileSource& region, const TilePos& pos) const {
    // Depends on the still tile's id being exactly one above the flowing one.
    FullTile still(static_cast<TileID>(id + 1), static_cast<uint8_t>(region.getData(pos)));
    region.setTileAndData(pos, still, kUpdateNotOnClient);
}

void LiquidTileDynamic::setLiquid(TileSource& region, const TilePos& pos, int data) const {
    FullTile liquid(id, static_cast<uint8_t>(data));
    region.setTileAndData(pos, liquid, kUpdateAll);
    if (TileTicks::isDrainingAt(region, pos)) {
        region.updateNeighborsAt(pos);
    }
    TileTicks::schedule(region, pos, id, getTickDelay());
}

bool LiquidTileDynamic::canSpreadTo(TileSource& region, const TilePos& pos) const {
    // These checks come before the material is read, so a cell below the world or in a chunk that
    // isn't there is turned down first.
    if (pos.y < 0 || region.getChunkAt(pos) == nullptr) {
        return false;
    }
    const Material& there = region.getMaterial(pos);
    if (&there == material || &there == Material::lava) {
        return false;
    }
    return !isWaterBlocking(region, pos);
}

bool LiquidTileDynamic::isWaterBlocking(TileSource& region, const TilePos& pos) const {
    return _blocksWater(region.getTile(pos));
}

void LiquidTileDynamic::trySpreadTo(TileSource& region, const TilePos& pos, int data) const {
    if (!canSpreadTo(region, pos)) {
        return;
    }
    // Read before setLiquid overwrites the cell, so that the drops come from the old tile's own id
    // and data.
    const FullTile replaced = region.getTileAndData(pos);
    if (replaced.id != 0 && !TileTicks::isDrainingAt(region, pos)) {
        if (_isLava()) {
            fizz(region, pos);
        } else if (replaced.id != 78 && replaced.id != 80) { // not the snow layer or block
            if (const Tile* tile = tiles[replaced.id]) {
                tile->spawnResources(region, pos.x, pos.y, pos.z, replaced.data, 1.0f, 0);
            }
        }
    }
    setLiquid(region, pos, data);
}

// A side with an open floor scores 0, and each side sharing the lowest score is chosen: 1000, 2,
// 0, 1000 spreads north only. If no side finds a drop, all tie at kNoWayDown and all are chosen,
// including blocked ones, which trySpreadTo then turns down.
std::array<bool, 4> LiquidTileDynamic::getSpread(TileSource& region, int x, int y, int z) const {
    const TilePos pos(x, y, z);
    std::array<int, 4> distance{};
    for (int direction = kWest; direction <= kSouth; ++direction) {
        const TilePos next = _step(pos, direction);
        int& d = distance[static_cast<size_t>(direction)];
        d = kNoWayDown;
        const FullTile there = region.getTileAndData(next);
        if (_blocksWater(there.id) || _isSource(there)) {
            continue;
        }
        d = _blocksWater(region.getTile(next.below()))
                ? getSlopeDistance(region, next.x, next.y, next.z, 1, direction)
                : 0;
    }
    const int nearest = *std::min_element(distance.begin(), distance.end());
    std::array<bool, 4> spread{};
    for (size_t i = 0; i < spread.size(); ++i) {
        spread[i] = distance[i] == nearest;
    }
    return spread;
}

// An open floor beside this cell returns at once, since deeper branches could only give a larger
// number. With three directions a step and four steps, one call from getSpread looks at no more
// than 3 + 9 + 27 + 81 = 120 neighbours, so raising kSlopeSearchDepth gets costly quickly.
int LiquidTileDynamic::getSlopeDistance(TileSource& region, int x, int y, int z, int pass, int from) const {
    const TilePos pos(x, y, z);
    int result = kNoWayDown;
    for (int direction = kWest; direction <= kSouth; ++direction) {
        if (direction == _opposite(from)) {
            continue;
        }
        const TilePos next = _step(pos, direction);
        const FullTile there = region.getTileAndData(next);
        // Sources of the same liquid end a path, but its flowing cells can be crossed.
        if (_blocksWater(there.id) || _isSource(there)) {
            continue;
        }
        if (!_blocksWater(region.getTile(next.below()))) {
            return pass;
        }
        if (pass < kSlopeSearchDepth) {
            result = std::min(result, getSlopeDistance(region, next.x, next.y, next.z, pass + 1, direction));
        }
    }
    return result;
}

bool LiquidTileDynamic::_blocksWater(TileID id) {
    switch (id) {
    case 0: return false;
    case 63: // standing sign
    case 64: // oak door
    case 65: // ladder
    case 83: // reeds
        return true;
    default: break;
    }
    const Tile* tile = tiles[id];
    // An id without a tile in the table lets liquid through, as air does.
    if (tile == nullptr || !(tile->material->blocksMotion || tile->material->solid)) {
        return false;
    }
    // Thin tiles on the ground (snow layers, rails) let it pass.
    return tile->getThickness() <= 0.0f;
}

// Compares the material and not the id, so the still and flowing forms both count when their data
// is 0.
bool LiquidTileDynamic::_isSource(FullTile tile) const {
    const Tile* there = tiles[tile.id];
    return tile.id != 0 && there != nullptr && there->material == material && tile.data == 0;
}
