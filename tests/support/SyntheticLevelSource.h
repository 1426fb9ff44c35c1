#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

// A stand-in terrain generator with the contract of the real ones: a root
// source whose requestChunk makes Unloaded chunks, whose loadChunk fills the
// terrain and leaves the chunk Generated (naming itself its generatorSource),
// and whose postProcess decorates the centre of a 3 x 3 view under the
// neighbourhood lock, through a tile source over the view, returning false
// when the lock is taken.
//
// The terrain is stone up to a height that varies with the column, with a
// grass top; a decoration plants a marker column with a 5 x 5 crown that may
// reach into the neighbours, so decorations overlap as real ones do.
//
// The cost of each step is tunable: every generation pass and every
// decoration pass works through all 32768 tiles of the chunk (the former on
// its data nibbles, the latter reading the tiles through the tile source),
// so a benchmark can make chunks cost what real terrain does.
//
// Threads: requestChunk on the main thread; loadChunk and postProcess on the
// workers. The counters may be read from any thread.
class SyntheticLevelSource : public ChunkSource {
public:
    struct Cost {
        int32_t generationPasses = 1;
        int32_t decorationPasses = 1;
    };

    static constexpr uint8_t kStoneTile = 1;
    static constexpr uint8_t kGrassTile = 2;
    static constexpr uint8_t kMarkerTile = 17;
    static constexpr uint8_t kCrownTile = 18;

    SyntheticLevelSource(Level& level, Dimension& dimension, Cost cost);
    SyntheticLevelSource(Level& level, Dimension& dimension);
    ~SyntheticLevelSource() override;

    // Null for LoadMode::None, else a new Unloaded chunk.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    void loadChunk(LevelChunk& chunk) override;
    bool postProcess(ChunkViewSource& neighbourhood) override;

    // The height of the grass top of column (x, z) in world tiles.
    static int32_t surfaceHeight(int32_t x, int32_t z);
    // Where a decoration of the chunk at pos plants its marker column.
    static TilePos markerPos(const ChunkPos& pos);

    // How often the chunk at pos was decorated.
    int32_t decorationsAt(const ChunkPos& pos) const;
    // Every decorated position with its count.
    std::unordered_map<ChunkPos, int32_t> decorations() const;

    Cost cost;
    // While above 0, postProcess returns false at once (and counts down), as
    // when the neighbourhood lock is taken.
    std::atomic<int32_t> refusals{0};
    std::atomic<int32_t> loads{0};
    std::atomic<int32_t> postProcessCalls{0};

private:
    mutable std::mutex decorationMutex;
    std::unordered_map<ChunkPos, int32_t> decorationCounts; // guarded by decorationMutex
};
