#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/pathfinder/Path.h"
#include "world/level/pathfinder/PathNode.h"
#include "world/level/pathfinder/PathNodeHeap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

class Entity;
class Mob;
class TileSource;

// A* through the tile grid for one mob and one request: four horizontal
// neighbours, a step up of one tile, a drop of at most three, at most 200
// expansions, and when the target is out of reach the route to the
// explored node nearest to it.
class PathFinder {
public:
    static constexpr int32_t kMaxExpansions = 200;
    static constexpr int32_t kMaxDrop = 3;

    // What the cells a mob would fill at a position hold.
    enum class BoxKind : int32_t {
        Open = 1,
        // Passable, but water (not avoided), a carpet or a trapdoor lies in
        // it: no drop is looked for below.
        OpenNoDrop = 2,
        Blocked = 0,
        Water = -1,
        Lava = -2,
        Fence = -3,
        Trapdoor = -4,
    };

    PathFinder(TileSource& region, bool canPassDoors, bool canOpenDoors, bool avoidWater, bool canFloat);

    // To the bottom middle of the target's box.
    std::unique_ptr<Path> findPath(Mob& mob, Entity& target, float maxDistance);
    // To the middle of the tile, just above its floor.
    std::unique_ptr<Path> findPath(Mob& mob, int x, int y, int z, float maxDistance);
    // Null when no route leaves the start.
    std::unique_ptr<Path> findPathTo(Mob& mob, float x, float y, float z, float maxDistance);

    BoxKind classifyBox(Mob& mob, const TilePos& from, int x, int y, int z, const TilePos& size);

private:
    std::unique_ptr<Path> _search(Mob& mob, PathNode& start, PathNode& target, const TilePos& size,
                                  float maxDistance);
    int32_t _collectNeighbours(Mob& mob, PathNode& node, const TilePos& size, PathNode& target,
                               float maxDistance);
    PathNode* _reachableNode(Mob& mob, const PathNode& from, int x, int y, int z, const TilePos& size,
                             int stepUp);
    PathNode& _nodeAt(int x, int y, int z);
    static std::unique_ptr<Path> _buildPath(const PathNode& end);

    TileSource& region;
    PathNodeHeap heap;
    // Owns every node of the search; node addresses stay put.
    std::unordered_map<TilePos, PathNode> nodes;
    std::array<PathNode*, 32> neighbours{};
    bool canPassDoors;
    bool canOpenDoors;
    bool avoidWater;
    bool canFloat;
};
