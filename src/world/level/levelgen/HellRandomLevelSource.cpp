#include "world/level/levelgen/HellRandomLevelSource.h"

#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"

namespace {

constexpr TileID kBedrock = 7;
constexpr TileID kNetherrack = 87;

} // namespace

HellRandomLevelSource::HellRandomLevelSource(Level& level, Dimension& dimension, uint32_t seed)
    : ChunkSource(&level, &dimension), seed(seed) {}

HellRandomLevelSource::~HellRandomLevelSource() = default;

LevelChunk* HellRandomLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void HellRandomLevelSource::loadChunk(LevelChunk& chunk) {
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            const int32_t base = LevelChunk::tileIndex(x, 0, z);
            for (int32_t y = 0; y < kChunkHeight; ++y) {
                TileID id = 0;
                if (y == 0 || y == kChunkHeight - 1) {
                    id = kBedrock;
                } else if (y <= kFloorHeight || y >= kCeilingBottom) {
                    id = kNetherrack;
                }
                chunk.tiles[static_cast<size_t>(base + y)] = id;
            }
        }
    }
    chunk.recalcHeightmap();
    chunk.generatorSource = this;
    chunk.tryChangeState(ChunkState::Loading, ChunkState::Generated);
}

bool HellRandomLevelSource::postProcess(ChunkViewSource& neighbourhood) {
    const ChunkPos centre(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    const ChunkPos handle = locks.tryLock(centre);
    if (handle == ChunkPos::INVALID) {
        return false;
    }
    locks.release(handle);
    return true;
}
