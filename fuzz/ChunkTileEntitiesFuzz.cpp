// The tile-entity record loader over outside bytes, into a chunk whose tiles
// mix chests and stone: whatever the record says, a tile entity is kept only
// at a tile of this chunk that carries one, under its own position, and what
// the load holds stays in proportion to the record.

#include "AllocationMeter.h"
#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "util/StringByteInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const ChunkPos kChunk(1, -1);
constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(kChunk);
    for (int i = 0; i < kChunkTileCount; ++i) {
        chunk->tiles[i] = static_cast<TileID>(i % 3 == 0 ? Tile::stone->id : Tile::chest->id);
    }
    {
        AllocationMeter meter;
        StringByteInput input(bytes);
        chunk->loadTileEntities(input);
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    for (const auto& [key, tileEntity] : chunk->tileEntities) {
        const TilePos& pos = tileEntity->pos;
        FUZZ_CHECK((pos.x >> 4) == kChunk.x && (pos.z >> 4) == kChunk.z);
        FUZZ_CHECK(pos.y >= 0 && pos.y < kChunkHeight);
        FUZZ_CHECK(key == ChunkTilePos(pos));
        const Tile* tile = Tile::tiles[chunk->getTile(key)];
        FUZZ_CHECK(tile != nullptr && tile->tileEntityType != 0);
    }
    return 0;
}
