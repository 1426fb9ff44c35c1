#include "world/level/storage/ZlibCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

constinit leveldb::ZlibCompressor packetCompressor(7);

namespace leveldb {

namespace {

constexpr size_t kDeflateBufferSize = 128 * 1024;
constexpr size_t kInflateBufferSize = 64 * 1024;

// zlib counts input in uInt: hand it over in pieces it can count.
void _feed(z_stream& stream, const char*& next, size_t& remaining) {
    if (stream.avail_in == 0 && remaining > 0) {
        const size_t piece = std::min<size_t>(remaining, UINT_MAX);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
        stream.avail_in = static_cast<uInt>(piece);
        next += piece;
        remaining -= piece;
    }
}

} // namespace

void ZlibCompressor::compressInto(const char* input, size_t length, std::string& output) const {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return;
    }
    const size_t start = output.size();
    output.reserve(start + compressBound(length));

    Bytef buffer[kDeflateBufferSize];
    stream.next_out = buffer;
    stream.avail_out = kDeflateBufferSize;
    auto flushBuffer = [&] {
        if (stream.avail_out == 0) {
            output.append(reinterpret_cast<const char*>(buffer), kDeflateBufferSize);
            stream.next_out = buffer;
            stream.avail_out = kDeflateBufferSize;
        }
    };

    const char* next = input;
    size_t remaining = length;
    _feed(stream, next, remaining);
    while (stream.avail_in > 0) {
        flushBuffer();
        if (deflate(&stream, Z_NO_FLUSH) != Z_OK) {
            break;
        }
        _feed(stream, next, remaining);
    }
    int result;
    do {
        flushBuffer();
        result = deflate(&stream, Z_FINISH);
    } while (result == Z_OK);
    output.append(reinterpret_cast<const char*>(buffer), kDeflateBufferSize - stream.avail_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END || remaining > 0) {
        output.resize(start); // never leave a stream of part of the input behind
    }
}

bool ZlibCompressor::decompressInto(const char* input, size_t length, std::string& output) const {
    return decompressInto(input, length, output, kNoLimit);
}

bool ZlibCompressor::decompressInto(const char* input, size_t length, std::string& output,
                                    size_t maxSize) const {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    const size_t start = output.size();
    const char* next = input;
    size_t remaining = length;
    Bytef buffer[kInflateBufferSize];
    int result;
    do {
        _feed(stream, next, remaining);
        stream.next_out = buffer;
        stream.avail_out = kInflateBufferSize;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            // Z_BUF_ERROR here means the input ended before the stream did:
            // inflate can make no further progress.
            break;
        }
        const size_t produced = kInflateBufferSize - stream.avail_out;
        if (produced > maxSize - (output.size() - start)) {
            result = Z_BUF_ERROR;
            break;
        }
        output.append(reinterpret_cast<const char*>(buffer), produced);
    } while (result != Z_STREAM_END);
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        output.resize(start);
        return false;
    }
    return true;
}

} // namespace leveldb
