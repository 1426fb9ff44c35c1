/*
 * Computes the sine table in the constructor, which runs inside the first instance() call.
 */
#include "Core/Math/SineTable.h"

#include <cmath>

SineTable::SineTable() {
    for (int32_t i = 0; i < kSize; ++i) {
        values[i] = std::sin(static_cast<float>(i) * kStep);
    }
}

const SineTable& SineTable::instance() {
    static const SineTable table;
    return table;
}
