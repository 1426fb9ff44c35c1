/*
 * Finds a walking route for a mob by an A* search over tile positions. findPathTo chooses the
 * start and target nodes, _search takes the cheapest node from the heap until it meets the target,
 * and _buildPath copies the chain of cameFrom links into a Path. Neighbours depend on classifyBox,
 * which tests all the tiles the mob's box would fill. The heap, the neighbour list and cameFrom
 * refer to entries of the node map, so one finder runs one search at a time.
 */
#include "world/level/pathfinder/PathFinder.h"

#include "Core/Math/Mth.h"
#include "world/entity/Mob.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <vector>

namespace {

bool isWater(TileID id) {
    return id == Tile::flowingWater->id || id == Tile::stillWater->id;
}

} // namespace

PathFinder::PathFinder(TileSource& region, bool canPassDoors, bool canOpenDoors, bool avoidWater,
                       bool canFloat)
    : region(region), canPassDoors(canPassDoors), canOpenDoors(canOpenDoors), avoidWater(avoidWater),
      canFloat(canFloat) {}

// Aims at the bottom of the target's box rather than its pos.y, so the height sought is that of
// its feet.
std::unique_ptr<Path> PathFinder::findPath(Mob& mob, Entity& target, float maxDistance) {
    return findPathTo(mob, target.pos.x, target.bb.min.y, target.pos.z, maxDistance);
}

// Aims at the middle of the tile, just above its floor: tile (3, 64, -2) becomes (3.5, 64.01,
// -1.5).
std::unique_ptr<Path> PathFinder::findPath(Mob& mob, int x, int y, int z, float maxDistance) {
    return findPathTo(mob, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.01f,
                      static_cast<float>(z) + 0.5f, maxDistance);
}

std::unique_ptr<Path> PathFinder::findPathTo(Mob& mob, float x, float y, float z, float maxDistance) {
    // The heap refers to the nodes, so it is emptied before they go.
    heap.clear();
    nodes.clear();

    // A floating mob in water searches with avoidWater off, or the water around it would refuse
    // its moves. The finder's own setting comes back after the search.
    const bool savedAvoidWater = avoidWater;
    int32_t startY = Mth::truncToInt(mob.bb.min.y);
    // Starts at the first tile above the water: feet at 60 with water up to 62 give 63.
    if (canFloat && mob.isInWater()) {
        const int32_t columnX = Mth::floorToInt(mob.pos.x);
        const int32_t columnZ = Mth::floorToInt(mob.pos.z);
        // The column is finite: above the world every tile reads air.
        while (isWater(region.getTile(columnX, startY, columnZ))) {
            ++startY;
        }
        avoidWater = false;
    }
    // A node names the low corner of the mob's box, which classifyBox extends towards positive x,
    // y and z. The target is moved by half the width to match: at x 10.5, a width of 1.4 gives
    // tile 9.
    PathNode& start = _nodeAt(Mth::floorToInt(mob.bb.min.x), startY, Mth::floorToInt(mob.bb.min.z));

    const float halfWidth = mob.bbWidth / 2.0f;
    const int32_t tx = Mth::floorToInt(x - halfWidth);
    int32_t ty = Mth::floorToInt(y);
    const int32_t tz = Mth::floorToInt(z - halfWidth);
    PathNode* target = nullptr;
    if (region.getTile(tx, ty - 1, tz) != 0) {
        target = &_nodeAt(tx, ty, tz);
    } else {
        // With no tile under the corner, any tile under the rest of the footprint can carry the
        // target.
        const int32_t maxX = Mth::floorToInt(x + halfWidth);
        const int32_t maxZ = Mth::floorToInt(z + halfWidth);
        bool found = false;
        int32_t foundX = tx;
        int32_t foundZ = tz;
        for (int32_t cx = tx; cx <= maxX; ++cx) {
            for (int32_t cz = tz; cz <= maxZ; ++cz) {
                if (region.getTile(cx, ty - 1, cz) != 0) {
                    found = true;
                    foundX = cx;
                    foundZ = cz;
                    // Ends the scan of this cx only; a later cx with a tile below replaces the
                    // find.
                    break;
                }
            }
        }
        if (found) {
            target = &_nodeAt(foundX, ty, foundZ);
        } else {
            // Nothing lies under the footprint, so the target sinks to the ground: from 70 with a
            // tile at 64 below, it stops at 65.
            while (region.getTile(tx, ty - 1, tz) == 0 && ty > 0) {
                --ty;
            }
            target = &_nodeAt(tx, ty, tz);
        }
    }

    // Whole tiles the box may touch: width 0.6 gives 1, width 1.4 gives 2, height 1.8 gives 2.
    const TilePos size(Mth::floorToInt(mob.bbWidth + 1.0f), Mth::floorToInt(mob.bbHeight + 1.0f),
                       Mth::floorToInt(mob.bbWidth + 1.0f));
    std::unique_ptr<Path> path = _search(mob, start, *target, size, maxDistance);
    avoidWater = savedAvoidWater;
    return path;
}

// If the heap runs empty or kMaxExpansions is reached first, the route leads to the expanded node
// nearest the target. The result is null when no expanded node is nearer than the start.
std::unique_ptr<Path> PathFinder::_search(Mob& mob, PathNode& start, PathNode& target, const TilePos& size,
                                          float maxDistance) {
    start.g = 0.0f;
    start.h = start.distanceTo(target);
    start.f = start.h;
    heap.clear();
    heap.insert(start);
    PathNode* closest = &start;
    for (int32_t expansion = 0; expansion < kMaxExpansions && !heap.empty(); ++expansion) {
        PathNode& node = heap.pop();
        // Comparing addresses is enough because _nodeAt keeps one node per position. A start that
        // is also the target gives a path of one node.
        if (&node == &target) {
            return _buildPath(target);
        }
        node.closed = true;
        const int32_t count = _collectNeighbours(mob, node, size, target, maxDistance);
        if (closest->distanceTo(target) > node.distanceTo(target)) {
            closest = &node;
        }
        for (int32_t i = 0; i < count; ++i) {
            PathNode& next = *neighbours[static_cast<size_t>(i)];
            const float g = node.g + node.distanceTo(next);
            // Closed nodes were already left out, so next is either new or still queued; a queued
            // one is touched only for a cheaper way to it.
            if (next.isQueued() && next.g <= g) {
                continue;
            }
            next.g = g;
            next.cameFrom = &node;
            next.h = next.distanceTo(target);
            // A queued node changes cost through the heap, which has to keep its order; one
            // outside it can be set directly.
            if (next.isQueued()) {
                heap.updateCost(next, g + next.h);
            } else {
                next.f = g + next.h;
                heap.insert(next);
            }
        }
    }
    if (closest == &start) {
        return nullptr;
    }
    return _buildPath(*closest);
}

// maxDistance bounds each neighbour's distance to the target, not the length of the route.
int32_t PathFinder::_collectNeighbours(Mob& mob, PathNode& node, const TilePos& size, PathNode& target,
                                       float maxDistance) {
    const TilePos from = node.pos();
    // Stepping up needs the box one tile above the present node to be fully Open; water or carpet
    // there rules it out.
    const int32_t stepUp = classifyBox(mob, from, node.x, node.y + 1, node.z, size) == BoxKind::Open ? 1 : 0;
    const TilePos offsets[4] = {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    int32_t count = 0;
    for (const TilePos& offset : offsets) {
        PathNode* next =
            _reachableNode(mob, node, node.x + offset.x, node.y, node.z + offset.z, size, stepUp);
        if (next != nullptr && !next->closed && next->distanceTo(target) < maxDistance) {
            neighbours[static_cast<size_t>(count++)] = next;
        }
    }
    return count;
}

// Gives the node where the mob ends up in the next column: level, one step up, or at the foot of a
// drop. Null means it can't or shouldn't go there.
PathNode* PathFinder::_reachableNode(Mob& mob, const PathNode& from, int x, int y, int z, const TilePos& size,
                                     int stepUp) {
    const TilePos fromPos = from.pos();
    const BoxKind kind = classifyBox(mob, fromPos, x, y, z, size);
    // Such a box is taken at its own height, with no look at the ground below.
    if (kind == BoxKind::OpenNoDrop) {
        return &_nodeAt(x, y, z);
    }
    PathNode* node = nullptr;
    if (kind == BoxKind::Open) {
        node = &_nodeAt(x, y, z);
    }
    // Fences and trapdoors are never stepped onto from the side; other obstacles are if the box
    // above them is Open.
    if (node == nullptr && stepUp > 0 && kind != BoxKind::Fence && kind != BoxKind::Trapdoor &&
        classifyBox(mob, fromPos, x, y + stepUp, z, size) == BoxKind::Open) {
        node = &_nodeAt(x, y + stepUp, z);
        y += stepUp;
    }
    if (node == nullptr) {
        return nullptr;
    }
    int32_t drop = 0;
    while (y > 0) {
        const BoxKind below = classifyBox(mob, fromPos, x, y - 1, z, size);
        if (avoidWater && below == BoxKind::Water) {
            return nullptr;
        }
        // Anything but Open ends the fall, including water when it is not avoided, so the node
        // rests on top of it.
        if (below != BoxKind::Open) {
            if (below == BoxKind::Lava) {
                return nullptr;
            }
            break;
        }
        // A fall of exactly kMaxDrop tiles is still accepted.
        if (++drop > kMaxDrop) {
            return nullptr;
        }
        --y;
        if (y > 0) {
            node = &_nodeAt(x, y, z);
        }
    }
    return node;
}

// The first tile that settles the matter decides, in x, y, z order, so the result may be Water
// though a later tile would block.
PathFinder::BoxKind PathFinder::classifyBox(Mob& mob, const TilePos& from, int x, int y, int z,
                                            const TilePos& size) {
    bool special = false;
    for (int32_t cx = x; cx < x + size.x; ++cx) {
        for (int32_t cy = y; cy < y + size.y; ++cy) {
            for (int32_t cz = z; cz < z + size.z; ++cz) {
                const TileID id = region.getTile(cx, cy, cz);
                const Tile* tile = Tile::tiles[id];
                if (id == 0 || tile == nullptr) {
                    continue;
                }
                const bool woodDoor = tile == Tile::woodDoor;
                if (tile == Tile::trapdoor || tile->tileKind == kTileKindCarpet) {
                    special = true;
                } else if (isWater(id)) {
                    if (avoidWater) {
                        return BoxKind::Water;
                    }
                    special = true;
                } else if (woodDoor && !canPassDoors) {
                    return BoxKind::Blocked;
                }
                // canOpenDoors lets a wooden door through only together with canPassDoors, since
                // the test above has already refused it otherwise.
                if (tile->isPathfindable(mob, from, cx, cy, cz) || (canOpenDoors && woodDoor)) {
                    continue;
                }
                if (tile->tileKind == kTileKindFence) {
                    return BoxKind::Fence;
                }
                if (tile->tileKind == kTileKindFenceGate) {
                    // Gate data with bit 4 set, such as 5, lets the mob through; data 1 counts as
                    // a fence.
                    if ((region.getData(cx, cy, cz) & 4) != 0) {
                        continue;
                    }
                    return BoxKind::Fence;
                }
                if (tile == Tile::trapdoor) {
                    return BoxKind::Trapdoor;
                }
                if (tile->material != Material::lava) {
                    return BoxKind::Blocked;
                }
                // A mob already in lava may cross more of it, or it would find no way out.
                if (!mob.isInLava()) {
                    return BoxKind::Lava;
                }
            }
        }
    }
    return special ? BoxKind::OpenNoDrop : BoxKind::Open;
}

// A position seen before returns its existing node with its costs, link and closed flag intact.
PathNode& PathFinder::_nodeAt(int x, int y, int z) {
    return nodes.try_emplace(TilePos(x, y, z), x, y, z).first->second;
}

// The links run from end to start, so the nodes are counted first and the route filled from the
// back: three nodes fill 2, 1, 0. Only positions are copied, and the Path outlives the finder's
// nodes.
std::unique_ptr<Path> PathFinder::_buildPath(const PathNode& end) {
    size_t count = 1;
    for (const PathNode* node = end.cameFrom; node != nullptr; node = node->cameFrom) {
        ++count;
    }
    std::vector<PathNode> route(count);
    const PathNode* node = &end;
    for (size_t i = count; i-- > 0; node = node->cameFrom) {
        route[i] = PathNode(node->x, node->y, node->z);
    }
    return std::make_unique<Path>(std::move(route));
}
