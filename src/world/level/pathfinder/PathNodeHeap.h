#pragma once

#include "world/level/pathfinder/PathNode.h"

#include <cstdint>
#include <vector>

// The open set of a path search: a binary min-heap on f whose nodes know
// their slots. Equal keys keep their places: a node rises only past a
// strictly larger parent and sinks only below a strictly smaller child,
// the right one when the children are equal.
class PathNodeHeap {
public:
    static constexpr int32_t kInitialSlots = 1024;

    PathNodeHeap() : slots(kInitialSlots, nullptr) {}

    void insert(PathNode& node);
    // The node with the smallest f; the heap must not be empty.
    PathNode& pop();
    // Gives a queued node its new f and repairs its place.
    void updateCost(PathNode& node, float f);
    void clear();
    bool empty() const { return count == 0; }
    int32_t size() const { return count; }
    int32_t capacity() const { return static_cast<int32_t>(slots.size()); }

private:
    void _siftUp(int32_t index);
    void _siftDown(int32_t index);

    std::vector<PathNode*> slots;
    int32_t count = 0;
};
