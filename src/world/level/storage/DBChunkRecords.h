#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of one chunk as a prefix read of the world database gives
// them: in key order, each its tag (the key bytes after the chunk's prefix)
// and where its value lies in the shared buffer.
struct DBChunkRecords {
    struct Entry {
        std::string tag;
        int32_t start = 0; // offset of the value in buffer
        int32_t end = 0;   // one past its last byte
    };

    std::vector<Entry> entries;
    std::string buffer;

    void clear() {
        entries.clear();
        buffer.clear();
    }
};
