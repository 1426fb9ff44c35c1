#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

// Lets a debugging tool ask a large object how much memory it holds. There is
// no registry; the name is for the reader of the code.
class MemoryTracker {
public:
    explicit MemoryTracker(std::string_view /*name*/) {}
    virtual ~MemoryTracker() = default;

    // (bytes in use, number of items those bytes are spread over)
    virtual std::pair<int32_t, int32_t> getStats() const = 0;
};
