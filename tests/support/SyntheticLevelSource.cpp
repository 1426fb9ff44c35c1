/*
 * Generates terrain and decorations whose places follow from position hashes alone, so a test can
 * work out heights and marker spots without running a worker. A chunk is made by requestChunk,
 * filled by loadChunk and later decorated by postProcess, which may write across chunk borders.
 * Workers share the atomic counters and the mutex-guarded map of decoration counts.
 */
#include "support/SyntheticLevelSource.h"

#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"

namespace {

// Each step is invertible, so distinct inputs stay distinct; 0 maps to 0, which gives chunk (0, 0)
// the seed 0.
uint32_t _mix(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return v;
}

uint32_t _seedOf(const ChunkPos& pos) {
    return _mix(static_cast<uint32_t>(pos.x) * 73856093u ^ static_cast<uint32_t>(pos.z) * 19349663u);
}

} // namespace

SyntheticLevelSource::SyntheticLevelSource(Level& level, Dimension& dimension, Cost cost)
    : ChunkSource(&level, &dimension), cost(cost) {}

SyntheticLevelSource::SyntheticLevelSource(Level& level, Dimension& dimension)
    : SyntheticLevelSource(level, dimension, Cost{}) {}

SyntheticLevelSource::~SyntheticLevelSource() = default;

LevelChunk* SyntheticLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

int32_t SyntheticLevelSource::surfaceHeight(int32_t x, int32_t z) {
    // Unsigned arithmetic keeps the remainder in 0..15 for negative columns too, so heights run
    // from 48 to 63; column (0, 0) hashes to 0 and gets 48.
    return 48 +
           static_cast<int32_t>(_mix(static_cast<uint32_t>(x) * 31u + static_cast<uint32_t>(z) * 977u) % 16u);
}

TilePos SyntheticLevelSource::markerPos(const ChunkPos& pos) {
    const uint32_t seed = _seedOf(pos);
    // Separate seed bits pick x and z, and the column stays inside the chunk: chunk x -1 spans
    // -16..-1. Chunk (0, 0) gets (0, 49, 0).
    const int32_t x = pos.x * 16 + static_cast<int32_t>(seed % 16u);
    const int32_t z = pos.z * 16 + static_cast<int32_t>((seed >> 4) % 16u);
    return {x, surfaceHeight(x, z) + 1, z};
}

void SyntheticLevelSource::loadChunk(LevelChunk& chunk) {
    ++loads;
    // The generation passes: noise-like work over the data nibbles, kept in
    // the chunk so that none of it can be optimised away.
    uint32_t state = _seedOf(chunk.position);
    for (int32_t pass = 0; pass < cost.generationPasses; ++pass) {
        for (uint8_t& b : chunk.data.bytes) {
            state = _mix(state + b);
            b = static_cast<uint8_t>(state);
        }
    }
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const int32_t top = surfaceHeight(chunk.min.x + x, chunk.min.z + z);
            for (int y = 0; y < 128; ++y) {
                const uint8_t id = y < top ? kStoneTile : (y == top ? kGrassTile : 0);
                chunk.tiles[static_cast<size_t>(LevelChunk::tileIndex(x, y, z))] = id;
            }
        }
    }
    // The state moves last, since Generated tells others that the terrain is complete.
    chunk.generatorSource = this;
    chunk.tryChangeState(ChunkState::Loading, ChunkState::Generated);
}

bool SyntheticLevelSource::postProcess(ChunkViewSource& neighbourhood) {
    // Counts refused attempts too, so it can exceed the sum of decorationCounts.
    ++postProcessCalls;
    if (refusals.load() > 0) {
        --refusals;
        return false;
    }
    // The view's lowest corner is one chunk before the centre on both axes: a minimum of (4, -2)
    // gives (5, -1).
    const ChunkPos centre(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    const ChunkPos handle = locks.tryLock(centre);
    if (handle == ChunkPos::INVALID) {
        return false;
    }

    TileSource region(*level, *dimension, neighbourhood, false, true);
    // The decoration passes read the centre chunk through the source, as
    // decorators probe the terrain before they place anything.
    uint32_t sum = 0;
    for (int32_t pass = 0; pass < cost.decorationPasses; ++pass) {
        for (int32_t x = 0; x < 16; ++x) {
            for (int32_t z = 0; z < 16; ++z) {
                for (int32_t y = 0; y < 128; ++y) {
                    sum = sum * 31u + region.getTile(centre.x * 16 + x, y, centre.z * 16 + z);
                }
            }
        }
    }
    const TilePos marker = markerPos(centre);
    for (int32_t dy = 0; dy < 4; ++dy) {
        region.setTile(marker.x, marker.y + dy, marker.z, kMarkerTile, 0);
    }
    // The crown reaches two tiles out, so a marker at local x 0 also writes at -2, in the
    // neighbour, which is why the lock must still be held here. The middle is skipped and gets its
    // tile below.
    for (int32_t dx = -2; dx <= 2; ++dx) {
        for (int32_t dz = -2; dz <= 2; ++dz) {
            if (dx != 0 || dz != 0) {
                region.setTile(marker.x + dx, marker.y + 4, marker.z + dz, kCrownTile, 0);
            }
        }
    }
    // Keeps the passes' result: the marker's data value.
    region.setTileAndData(marker.x, marker.y + 4, marker.z,
                          FullTile{kMarkerTile, static_cast<uint8_t>(sum & 15u)}, 0);
    {
        // The neighbourhood lock doesn't cover this map: workers on distant chunks can get here at
        // once.
        std::lock_guard lock(decorationMutex);
        ++decorationCounts[centre];
    }
    locks.release(handle);
    return true;
}

int32_t SyntheticLevelSource::decorationsAt(const ChunkPos& pos) const {
    std::lock_guard lock(decorationMutex);
    const auto it = decorationCounts.find(pos);
    return it != decorationCounts.end() ? it->second : 0;
}

std::unordered_map<ChunkPos, int32_t> SyntheticLevelSource::decorations() const {
    std::lock_guard lock(decorationMutex);
    return decorationCounts;
}
