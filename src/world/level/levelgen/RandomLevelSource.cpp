#include "world/level/levelgen/RandomLevelSource.h"

#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"

namespace {

constexpr TileID kBedrock = 7;
constexpr TileID kStone = 1;
constexpr TileID kDirt = 3;
constexpr TileID kGrass = 2;

} // namespace

RandomLevelSource::RandomLevelSource(Level& level, Dimension& dimension, uint32_t seed, bool limited)
    : ChunkSource(&level, &dimension), seed(seed), limited(limited) {}

RandomLevelSource::~RandomLevelSource() = default;

LevelChunk* RandomLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void RandomLevelSource::loadChunk(LevelChunk& chunk) {
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            const int32_t base = LevelChunk::tileIndex(x, 0, z);
            chunk.tiles[static_cast<size_t>(base)] = kBedrock;
            for (int32_t y = 1; y <= kSurfaceHeight; ++y) {
                const TileID id = y < kSurfaceHeight - 3 ? kStone : (y < kSurfaceHeight ? kDirt : kGrass);
                chunk.tiles[static_cast<size_t>(base + y)] = id;
            }
            if (Biome::plains != nullptr) {
                chunk.setBiome(*Biome::plains, x, z);
            }
        }
    }
    chunk.recalcHeightmap();
    chunk.generatorSource = this;
    chunk.tryChangeState(ChunkState::Loading, ChunkState::Generated);
}

bool RandomLevelSource::postProcess(ChunkViewSource& neighbourhood) {
    const ChunkPos centre(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    const ChunkPos handle = locks.tryLock(centre);
    if (handle == ChunkPos::INVALID) {
        return false;
    }
    locks.release(handle);
    return true;
}
