#pragma once

#include <cstdint>

// Draws the next id of the one process-wide component counter (0, 1, 2, ...).
// Any thread.
int32_t nextComponentTypeId();

// The id of a component class: drawn once, the first time the class asks,
// under the guarded initialisation of a function-local static, so two threads
// asking at once receive the same id. Ids depend on the order of first use
// and are never stored.
template <typename T>
int32_t componentTypeId() {
    static const int32_t id = nextComponentTypeId();
    return id;
}
