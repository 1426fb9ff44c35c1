#include "world/level/storage/ZlibCompressor.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

constinit leveldb::ZlibCompressor packetCompressor(7, leveldb::ZlibCompressor::Deflater::Zlib);

namespace leveldb {

namespace {

constexpr size_t kDeflateBufferSize = 128 * 1024;
constexpr int kZlibDefaultLevel = 6;
// A deflate stream inflates to at most 1032 times its size (a 258-byte match
// in two bits); the zlib wrapper only adds input bytes.
constexpr size_t kMaxInflateRatio = 1032;
// The first output buffer of an inflate on a thread that has inflated
// nothing larger yet, and the most that a thread's earlier inflates make it
// start with.
constexpr size_t kFirstInflateCapacity = 64 * 1024;
constexpr size_t kMaxInflateHint = 1024 * 1024;

int _effectiveLevel(int level) {
    return level == -1 ? kZlibDefaultLevel : level;
}

// The working state of libdeflate, one set per thread, freed when the
// thread ends.
struct LibdeflateState {
    std::array<libdeflate_compressor*, 10> compressors{}; // by level
    libdeflate_decompressor* decompressor = nullptr;
    // The largest inflated size seen on this thread: the next inflate starts
    // with room for it, so that blocks of one database rarely inflate twice.
    size_t inflatedSizeHint = kFirstInflateCapacity;

    LibdeflateState() = default;
    LibdeflateState(const LibdeflateState&) = delete;
    LibdeflateState& operator=(const LibdeflateState&) = delete;
    ~LibdeflateState() {
        for (libdeflate_compressor* compressor : compressors) {
            libdeflate_free_compressor(compressor);
        }
        libdeflate_free_decompressor(decompressor);
    }

    libdeflate_compressor* compressor(int level) {
        libdeflate_compressor*& slot = compressors[static_cast<size_t>(level)];
        if (slot == nullptr) {
            slot = libdeflate_alloc_compressor(level);
        }
        return slot;
    }
    libdeflate_decompressor* inflater() {
        if (decompressor == nullptr) {
            decompressor = libdeflate_alloc_decompressor();
        }
        return decompressor;
    }
};

LibdeflateState& _libdeflate() {
    thread_local LibdeflateState state;
    return state;
}

// zlib's second header byte for a level: the level class in the top two
// bits, no dictionary, and the check bits that make the header a multiple
// of 31.
uint8_t _zlibFlags(uint8_t method, int level) {
    const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const int flags = levelClass << 6;
    return static_cast<uint8_t>(flags + (31 - (method * 256 + flags) % 31));
}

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
    if (level < -1 || level > 9) {
        return;
    }
    if (deflater == Deflater::Zlib) {
        _deflateWithZlib(input, length, output);
    } else {
        _deflateWithLibdeflate(input, length, output);
    }
}

void ZlibCompressor::_deflateWithLibdeflate(const char* input, size_t length, std::string& output) const {
    const int effective = _effectiveLevel(level);
    if (length == 0) {
        // libdeflate stores an empty input as a stored block; zlib's form is
        // the shortest: one empty fixed-Huffman block and the Adler-32 of
        // nothing.
        const char stream[] = {
            '\x78', static_cast<char>(_zlibFlags(0x78, effective)), '\x03', '\x00', '\x00', '\x00', '\x00',
            '\x01'};
        output.append(stream, sizeof(stream));
        return;
    }
    libdeflate_compressor* compressor = _libdeflate().compressor(effective);
    if (compressor == nullptr) {
        return;
    }
    const size_t start = output.size();
    output.resize(start + libdeflate_zlib_compress_bound(compressor, length));
    const size_t written =
        libdeflate_zlib_compress(compressor, input, length, output.data() + start, output.size() - start);
    output.resize(start + written); // 0 (nothing kept) cannot happen with the bound's room
    if (written >= 2) {
        // libdeflate's header names its own level classes; zlib's are kept.
        output[start + 1] = static_cast<char>(_zlibFlags(static_cast<uint8_t>(output[start]), effective));
    }
}

void ZlibCompressor::_deflateWithZlib(const char* input, size_t length, std::string& output) const {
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
    LibdeflateState& state = _libdeflate();
    libdeflate_decompressor* inflater = state.inflater();
    if (inflater == nullptr) {
        return false;
    }
    // libdeflate inflates into a buffer of a given size: start with room for
    // the largest form seen on this thread and double it while it is short.
    const size_t ceiling = std::min(
        maxSize, length > (SIZE_MAX - 64) / kMaxInflateRatio ? SIZE_MAX : length * kMaxInflateRatio + 64);
    size_t capacity = std::min(ceiling, std::max(state.inflatedSizeHint, length * 4));
    const size_t start = output.size();
    for (;;) {
        output.resize(start + capacity);
        size_t produced = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress(inflater, input, length, output.data() + start, capacity, &produced);
        if (result == LIBDEFLATE_SUCCESS) {
            output.resize(start + produced);
            state.inflatedSizeHint = std::clamp(produced, state.inflatedSizeHint, kMaxInflateHint);
            return true;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || capacity >= ceiling) {
            output.resize(start);
            return false;
        }
        capacity = capacity > ceiling / 2 ? ceiling : std::max<size_t>(capacity * 2, 1);
    }
}

} // namespace leveldb
