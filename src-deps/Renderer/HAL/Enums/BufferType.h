#pragma once

#include <cstdint>

namespace zge {

enum class BufferType : uint8_t {
    Vertex = 0,
    Index = 1,
    Empty = 3, // a buffer that holds nothing
};

// How a buffer is opened for an update. 2 has no meaning and is refused.
enum class MapType : uint8_t {
    Read = 0,
    Write = 1,
    WriteDiscard = 3,     // the old contents may go; no wait for draws that read them
    WriteNoOverwrite = 4, // the caller writes only where no queued draw reads
};

} // namespace zge
