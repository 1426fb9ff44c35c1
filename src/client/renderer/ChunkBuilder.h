#pragma once

#include "Core/Math/TilePos.h"
#include "client/renderer/RenderChunk.h"

#include <array>
#include <cstdint>
#include <memory>

class ChunkSource;
class ChunkViewSource;
class RenderChunk;
class Tessellator;
class TileSource;
class TileTessellator;

// The positions of one chunk sorted by tile render layer: eight queues of
// up to 4096 positions, with what the tessellation wrote for each. One per
// thread, reused by every build on it.
struct TileQueue {
    static constexpr int32_t kCapacity = 4096;

    struct Queue {
        // kCapacity entries inside the queue's block.
        TilePos* positions = nullptr;
        int32_t count = 0;
        int32_t indexCount = 0;

        void push(const TilePos& pos) {
            if (count < kCapacity) {
                positions[count++] = pos;
            }
        }
    };

    TileQueue();
    void clear();

    std::array<Queue, kTileQueueCount> queues;

private:
    // All eight queues in one block.
    std::unique_ptr<TilePos[]> block;
};

// Which faces of a chunk its open cells join: flood fills over the 4096
// cells. One per thread.
class VisibilityExtimator {
public:
    enum Cell : uint8_t {
        Open = 0,
        Solid = 1,
        Visited = 2
    };

    void start(const TilePos& chunkOrigin);
    // x, y, z relative to the origin (0..15).
    void setSolid(int x, int y, int z);
    Connectivity computeConnectivity();

    static int index(int x, int y, int z) { return x * 256 + z * 16 + y; }

    TilePos origin;
    int32_t openCount = 4096;
    std::array<uint8_t, 4096> cells{};

private:
    // The faces one fill from `start` reaches, as bits.
    uint8_t _fill(int start);

    // Cell indices waiting in the current fill; each cell is queued at most
    // once per fill, so 4096 entries suffice.
    std::array<uint16_t, 4096> queue{};
};

// Turns the tiles of one render chunk into one mesh with an index range per
// terrain layer and the chunk's face connectivity. Made and destroyed on the
// frame thread; `build` runs on one thread at a time, anywhere.
class ChunkBuilder {
public:
    // Over the parent (a region's chunk source, which outlives the builder);
    // `shared` null: the builder makes a tessellator of its own.
    ChunkBuilder(ChunkSource& parent, Tessellator* shared, uint32_t generation = 0);
    ~ChunkBuilder();
    ChunkBuilder(const ChunkBuilder&) = delete;
    ChunkBuilder& operator=(const ChunkBuilder&) = delete;

    // Frame thread, from RenderChunk::startBuild: holds the chunks around
    // the chunk at `origin` and forgets those of the previous build.
    void prepare(const TilePos& origin);
    // Frame thread, from RenderChunk::endBuild: gives the chunks back.
    void release();
    // Any thread; stops at its check points once the chunk is cancelled.
    void build(RenderChunk& chunk, bool fancy);

    Tessellator& getTessellator() const { return *tessellator; }
    bool ownsTessellator() const { return ownTessellator != nullptr; }
    // Frame thread: gives back the own tessellator's vertex storage and
    // resets its batch; the tessellator and the tile tessellator stay.
    void releaseTessellatorStorage();

    // The level renderer's builder set this builder belongs to.
    const uint32_t generation;

    std::unique_ptr<ChunkViewSource> viewSource;
    // Made once over the view on the frame thread: a source made and
    // destroyed on a worker would touch the level's light queue there.
    std::unique_ptr<TileSource> region;
    std::unique_ptr<TileTessellator> tileTessellator;
    bool needsVisibility = false;
    bool dark = false;
    bool skyLit = false;
    float skyLight = 0.0f;
    Connectivity connectivity{};
    LayerRanges layerRanges{};
    TileQueue* tileQueue = nullptr;

    // The tile queue and extimator of the calling thread.
    static TileQueue& threadTileQueue();
    static VisibilityExtimator& threadExtimator();

    // With the queues' index counts c0..c7.
    static LayerRanges computeLayerRanges(const std::array<int32_t, kTileQueueCount>& indexCounts);

private:
    bool _containsSurface(const TilePos& origin);
    bool _scanCells(RenderChunk& chunk, VisibilityExtimator* extimator, bool fancy);
    void _probeLight(const TilePos& pos);
    bool _tessellate(RenderChunk& chunk);

    std::unique_ptr<Tessellator> ownTessellator;
    Tessellator* tessellator;
};
