// The terrain record loader over outside bytes: the blocks land in the
// chunk's arrays byte for byte, zeros where the record ran out, and exactly
// the record's bytes are consumed.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "util/StringByteInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2 * kTerrainBytes) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const InputBytes in{data, size};
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(ChunkPos(3, -5));
    StringByteInput input(bytes);
    chunk->loadTerrain(input);

    FUZZ_CHECK(static_cast<size_t>(input.numBytesLeft()) == size - std::min(size, kTerrainBytes));
    for (size_t i = 0; i < kTerrainTileBytes; ++i) {
        FUZZ_CHECK(chunk->tiles[i] == in[i]);
    }
    const NibbleArray* nibbles[] = {&chunk->data, &chunk->skyLight, &chunk->blockLight};
    for (size_t block = 0; block < 3; ++block) {
        const size_t at = kTerrainTileBytes + block * kTerrainNibbleBytes;
        for (size_t i = 0; i < kTerrainNibbleBytes; ++i) {
            FUZZ_CHECK(nibbles[block]->bytes[i] == in[at + i]);
        }
    }
    FUZZ_CHECK(heightsAndColumnsAsLoaded(*chunk, in));
    return 0;
}
