#pragma once

#include "world/level/Bounds.h"
#include "world/level/chunk/ChunkSource.h"

#include <memory>
#include <vector>

// The top of a limited world's chain: 16 x 16 chunks around the world's
// origin, the origin's chunk the ninth in each direction. Inside, requests go
// to the parent; outside, every position answers with one border chunk of
// invisible walls, which counts no references. The 256 chunks of the limit
// are requested (not loaded) when the source is made and held until it is
// destroyed; views load them when they first cover them.
//
// Threads: main thread only.
class WorldLimitChunkSource : public ChunkSource {
public:
    // The tile id the border chunk is made of.
    static constexpr uint8_t kBorderTile = 95;

    WorldLimitChunkSource(std::unique_ptr<ChunkSource> parent, const TilePos& origin);
    // Releases the kept chunks, then destroys the border chunk and the chain.
    ~WorldLimitChunkSource() override;

    LevelChunk* getExistingChunk(const ChunkPos& pos) override;
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // False for the border chunk.
    bool releaseChunk(LevelChunk& chunk) override;

    bool isInside(const ChunkPos& pos) const;

    // The limit's chunks, cell side 16, flat.
    Bounds limitBounds;
    // One reference to each chunk of the limit.
    std::vector<LevelChunk*> keptChunks;
    // At ChunkPos::INVALID, PostProcessed.
    std::unique_ptr<LevelChunk> borderChunk;
};
