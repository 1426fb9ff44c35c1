/*
 * Keeps queued nodes ordered by f in a flat array, where the children of slot i sit at 2i+1 and
 * 2i+2 and no child is smaller than its parent. Every move of a node also rewrites its heapIndex,
 * which is how updateCost finds a node without searching. The sifts carry one node along and shift
 * others into the gap, so it is stored only once, at the end.
 */
#include "world/level/pathfinder/PathNodeHeap.h"

#include <cassert>
#include <limits>

void PathNodeHeap::insert(PathNode& node) {
    assert(!node.isQueued());
    if (count == capacity()) {
        slots.resize(slots.size() * 2, nullptr);
    }
    slots[count] = &node;
    node.heapIndex = count;
    // _siftUp compares f, so the node's f must be set before it is inserted.
    _siftUp(count++);
}

PathNode& PathNodeHeap::pop() {
    assert(count > 0);
    PathNode& top = *slots[0];
    slots[0] = slots[--count];
    // When the last node is popped this empties slot 0 itself, which is why the sift below is
    // skipped at a count of zero.
    slots[count] = nullptr;
    if (count > 0) {
        _siftDown(0);
    }
    top.heapIndex = -1;
    return top;
}

void PathNodeHeap::updateCost(PathNode& node, float f) {
    const float old = node.f;
    node.f = f;
    if (f < old) {
        _siftUp(node.heapIndex);
    } else {
        _siftDown(node.heapIndex);
    }
}

void PathNodeHeap::clear() {
    for (int32_t i = 0; i < count; ++i) {
        slots[i]->heapIndex = -1;
        slots[i] = nullptr;
    }
    count = 0;
}

void PathNodeHeap::_siftUp(int32_t index) {
    PathNode* node = slots[index];
    const float f = node->f;
    while (index > 0) {
        const int32_t parent = (index - 1) >> 1;
        PathNode* above = slots[parent];
        if (!(f < above->f)) {
            break;
        }
        slots[index] = above;
        above->heapIndex = index;
        index = parent;
    }
    slots[index] = node;
    node->heapIndex = index;
}

void PathNodeHeap::_siftDown(int32_t index) {
    PathNode* node = slots[index];
    const float f = node->f;
    while (true) {
        const int32_t left = index * 2 + 1;
        if (left >= count) {
            break;
        }
        const int32_t right = left + 1;
        const float leftF = slots[left]->f;
        const float rightF = right < count ? slots[right]->f : std::numeric_limits<float>::max();
        const int32_t child = leftF < rightF ? left : right;
        PathNode* below = slots[child];
        if (!(below->f < f)) {
            break;
        }
        slots[index] = below;
        below->heapIndex = index;
        index = child;
    }
    slots[index] = node;
    node->heapIndex = index;
}
