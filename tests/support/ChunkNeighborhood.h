#pragma once

#include "support/TestChunkSource.h"
#include "support/TestLevel.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <memory>

// A level with one dimension whose chunks -radius..radius in x and z exist in
// a chosen state, served by a TestChunkSource, and the dimension's public
// TileSource over them. Fills the registries (tiles, biomes, tile-entity
// types) on first use.
class ChunkNeighborhood {
public:
    struct Options {
        int radius = 1;
        ChunkState state = ChunkState::PostProcessed;
        int dimensionId = 0;
        bool noSky = false;
        bool clientLevel = false;
    };

    ChunkNeighborhood() : ChunkNeighborhood(Options()) {}
    explicit ChunkNeighborhood(const Options& options);
    ~ChunkNeighborhood();

    static void registerAll();

    LevelChunk& chunk(int chunkX, int chunkZ) { return *chunks.getExistingChunk(ChunkPos(chunkX, chunkZ)); }
    // Writes tiles straight into the chunks (no behaviour, light or
    // notification), over the inclusive box.
    void fill(const TilePos& min, const TilePos& max, FullTile tile);
    // Heights and the top sky light of every chunk, as after generation.
    void recalcHeightmaps();
    // Runs the queued light boxes until none is left, then gives the level
    // its immediate budget back, as the light job and the next tick would.
    void settleLight();
    // Another source over the same chunks.
    std::unique_ptr<TileSource> makeSource(bool publicSource, bool allowUnpopulatedChunks);

    TestLevel level;
    TestDimension dimension;
    TestChunkSource chunks;
    std::unique_ptr<TileSource> region;
};
