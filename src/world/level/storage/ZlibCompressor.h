#pragma once

#include <leveldb/compressor.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace leveldb {

// Compresses into one complete zlib stream (RFC 1950) at a fixed level. Keeps
// nothing between calls besides the counters, so one instance serves any
// number of threads at the same time.
class ZlibCompressor final : public Compressor {
public:
    static constexpr int8_t kId = 2;
    static constexpr size_t kNoLimit = SIZE_MAX;

    // level: -1 for zlib's default, or 0 to 9.
    explicit constexpr ZlibCompressor(int level) : Compressor(kId), level(level) {}

    void compressInto(const char* input, size_t length, std::string& output) const override;

    // Bytes after the end of the stream are ignored. Fails on a stream that is
    // damaged, asks for a preset dictionary or ends early.
    bool decompressInto(const char* input, size_t length, std::string& output) const override;

    // As above, and fails as soon as the inflated form grows past maxSize
    // bytes, so that untrusted input cannot make it allocate without bound.
    bool decompressInto(const char* input, size_t length, std::string& output, size_t maxSize) const;

    const int level;
};

} // namespace leveldb

// Level 7, for the payloads of network batches. Constant-initialised, so it
// is usable from any static initialiser.
extern leveldb::ZlibCompressor packetCompressor;
