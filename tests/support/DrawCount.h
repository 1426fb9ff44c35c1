#pragma once

#include "util/Random.h"

#include <algorithm>

// How many draws took `before` to `after`: the copy is advanced draw by draw
// until it stands where `after` does, -1 when it does not within `limit`
// draws.
inline int drawsBetween(Random before, const Random& after, int limit = 200000) {
    for (int n = 0; n <= limit; ++n) {
        if (before.samePosition(after)) {
            return n;
        }
        before._genRandInt32();
    }
    return -1;
}
