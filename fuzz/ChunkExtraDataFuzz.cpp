// The extra-data record loader over outside bytes: a count, then pairs of a
// tile index and a value. Whatever the count says, the load reads no pair
// that is not all there, and keeps exactly the last non-zero value given to
// each index inside the chunk.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "util/StringByteInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr size_t kPairBytes = 6;

template <typename T>
T littleEndian(const uint8_t* at) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>(value | static_cast<T>(at[i]) << (8 * i));
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(ChunkPos(0, 0));
    StringByteInput input(bytes);
    chunk->loadExtraData(input);

    uint8_t countBytes[4] = {};
    std::memcpy(countBytes, data, std::min<size_t>(size, 4));
    const auto count = static_cast<int32_t>(littleEndian<uint32_t>(countBytes));
    std::unordered_map<int32_t, uint16_t> expected;
    size_t at = 4;
    for (int32_t i = 0; i < count && at + kPairBytes <= size; ++i, at += kPairBytes) {
        const auto index = static_cast<int32_t>(littleEndian<uint32_t>(data + at));
        const uint16_t value = littleEndian<uint16_t>(data + at + 4);
        if (index >= 0 && index < kChunkTileCount && value != 0) {
            expected[index] = value;
        }
    }
    FUZZ_CHECK(chunk->extraData == expected);
    return 0;
}
