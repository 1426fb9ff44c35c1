// The old terrain record loader over outside bytes: tiles and nibbles stored
// y-major (y * 256 + z * 16 + x) land at the same tile of the chunk's own
// order, zeros where the record ran out, and exactly the record's bytes are
// consumed.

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
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(ChunkPos(-1, 0));
    StringByteInput input(bytes);
    chunk->loadLegacyTerrain(input);

    FUZZ_CHECK(static_cast<size_t>(input.numBytesLeft()) == size - std::min(size, kTerrainBytes));
    const NibbleArray* nibbles[] = {&chunk->data, &chunk->skyLight, &chunk->blockLight};
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            for (int y = 0; y < kChunkHeight; ++y) {
                const size_t stored = static_cast<size_t>(y << 8 | z << 4 | x);
                const int index = LevelChunk::tileIndex(x, y, z);
                FUZZ_CHECK(chunk->tiles[index] == in[stored]);
                for (size_t block = 0; block < 3; ++block) {
                    const uint8_t pair = in[kTerrainTileBytes + block * kTerrainNibbleBytes + (stored >> 1)];
                    const uint8_t nibble = (stored & 1) != 0 ? pair >> 4 : pair & 15;
                    FUZZ_CHECK(nibbles[block]->get(index) == nibble);
                }
            }
        }
    }
    FUZZ_CHECK(heightsAndColumnsAsLoaded(*chunk, in));
    return 0;
}
