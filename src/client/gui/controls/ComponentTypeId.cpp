/*
 * Hands out component type ids from one atomic counter.
 */
#include "client/gui/controls/ComponentTypeId.h"

#include <atomic>

int32_t nextComponentTypeId() {
    static std::atomic<int32_t> counter{0};
    return counter.fetch_add(1);
}
