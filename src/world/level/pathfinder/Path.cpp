/*
 * Shortens a route in place and compares two routes by position alone.
 */
#include "world/level/pathfinder/Path.h"

// The index stays, so cutting at or before it leaves the path done.
void Path::resize(int32_t n) {
    if (n >= 0 && n < getSize()) {
        nodes.resize(static_cast<size_t>(n));
    }
}

bool Path::sameAs(const Path* other) const {
    if (other == nullptr || other->nodes.size() != nodes.size()) {
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].samePos(other->nodes[i])) {
            return false;
        }
    }
    return true;
}
