#pragma once

#include <leveldb/compressor.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace leveldb {

// Compresses into one complete zlib stream (RFC 1950) at a fixed level, and
// inflates any zlib stream, whichever library made it. Keeps nothing between
// calls besides the counters (the libraries' working state is per thread),
// so one instance serves any number of threads at the same time.
class ZlibCompressor final : public Compressor {
public:
    static constexpr int8_t kId = 2;
    static constexpr size_t kNoLimit = SIZE_MAX;

    // The library that makes the streams. Both make zlib streams at the
    // level given; libdeflate's are made about twice as fast, zlib's are the
    // bytes zlib itself gives for the input (what peers that compare bytes
    // expect). Streams are always inflated by libdeflate: the result is the
    // same whichever library made them.
    enum class Deflater : uint8_t {
        Libdeflate,
        Zlib
    };

    // level: -1 for zlib's default (6), or 0 to 9.
    explicit constexpr ZlibCompressor(int level, Deflater deflater = Deflater::Libdeflate)
        : Compressor(kId), level(level), deflater(deflater) {}

    // Appends nothing when the level is not one of the above.
    void compressInto(const char* input, size_t length, std::string& output) const override;

    // Bytes after the end of the stream are ignored. Fails on a stream that is
    // damaged, asks for a preset dictionary or ends early.
    bool decompressInto(const char* input, size_t length, std::string& output) const override;

    // As above, and fails when the inflated form grows past maxSize bytes,
    // so that untrusted input cannot make it allocate without bound.
    bool decompressInto(const char* input, size_t length, std::string& output, size_t maxSize) const;

    const int level;
    const Deflater deflater;

private:
    void _deflateWithZlib(const char* input, size_t length, std::string& output) const;
    void _deflateWithLibdeflate(const char* input, size_t length, std::string& output) const;
};

} // namespace leveldb

// Level 7, for the payloads of network batches; zlib makes its streams, so
// a batch's bytes are what zlib gives. Constant-initialised, so it is usable
// from any static initialiser.
extern leveldb::ZlibCompressor packetCompressor;
