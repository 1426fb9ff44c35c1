// The biome-state record loader over outside bytes: a one-byte count, then
// pairs of a biome id and a snow level. The load reads no pair that is not
// all there and keeps the last level given to each biome.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "util/StringByteInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(ChunkPos(0, 0));
    chunk->biomeStates[200] = 1; // cleared by the load
    StringByteInput input(bytes);
    chunk->loadBiomeStates(input);

    const size_t count = size > 0 ? data[0] : 0;
    std::unordered_map<uint8_t, uint8_t> expected;
    for (size_t i = 0, at = 1; i < count && at + 2 <= size; ++i, at += 2) {
        expected[data[at]] = data[at + 1];
    }
    FUZZ_CHECK(chunk->biomeStates == expected);
    return 0;
}
