#pragma once

#include "world/level/pathfinder/PathNode.h"

#include <cstdint>
#include <vector>

// A walking route, start first and end last, with the index of the node the
// follower is heading for. Only the nodes' positions count.
class Path {
public:
    Path() = default;
    explicit Path(std::vector<PathNode> nodes) : nodes(std::move(nodes)) {}

    int32_t getSize() const { return static_cast<int32_t>(nodes.size()); }
    int32_t getIndex() const { return index; }
    void setIndex(int32_t value) { index = value; }
    void next() { ++index; }
    const PathNode& get(int32_t i) const { return nodes[static_cast<size_t>(i)]; }
    const PathNode& last() const { return nodes.back(); }
    bool isDone() const { return index >= getSize(); }
    // Keeps the first n nodes.
    void resize(int32_t n);
    // The other path exists and has the same positions.
    bool sameAs(const Path* other) const;

private:
    std::vector<PathNode> nodes;
    int32_t index = 0;
};
