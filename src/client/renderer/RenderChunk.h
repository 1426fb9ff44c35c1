#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "Renderer/Mesh.h"
#include "world/level/Bounds.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class ChunkBuilder;
class MaterialPtr;
class PoolAllocator;

// The ten draw layers of the terrain. Each draws a contiguous range of the
// tile queues (0 to 7) that a chunk's mesh holds in order.
enum class TerrainLayer : int32_t {
    Opaque = 0,          // queue 2
    OpaqueSeasons = 1,   // queue 5
    DoubleSide = 2,      // queue 0
    Alpha = 3,           // queues 3 and 4
    AlphaSingleSide = 4, // queue 7
    AlphaSeasons = 5,    // queue 6
    Blend = 6,           // queue 1
    Far = 7,             // queues 1 to 3
    SeasonsFar = 8,      // queue 5
    SeasonsFarAlpha = 9, // queue 6
};
constexpr int32_t kTerrainLayerCount = 10;
constexpr int32_t kTileQueueCount = 8;

// (first index, index count) of one terrain layer in a chunk's mesh.
using LayerRange = std::pair<int32_t, int32_t>;
using LayerRanges = std::array<LayerRange, kTerrainLayerCount>;
// Byte e, bit f: face f can be reached from face e through the chunk's open
// cells. Faces -y, +y, -z, +z, -x, +x.
using Connectivity = std::array<uint8_t, 6>;

// One 16 x 16 x 16 cube of the terrain with the mesh of all its tiles. Its
// build state moves only by compare-exchange, so that the frame thread can
// cancel a build running on a worker; every other field belongs to the
// frame thread (a build writes only into its builder, and endBuild copies
// the results over).
//
// Chunks live in blocks of one process-wide pool; the grid refers to them
// through counted handles (RenderChunkHandle).
class RenderChunk {
public:
    enum BuildState : int32_t {
        Dirty = 0,
        Building = 1,
        Cancelled = 2,
        Empty = 3,
        Built = 4,
    };

    explicit RenderChunk(const TilePos& origin);
    ~RenderChunk();
    RenderChunk(const RenderChunk&) = delete;
    RenderChunk& operator=(const RenderChunk&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    static PoolAllocator& getPool();

    // Nothing when unchanged; else forgets what was built for the old place.
    void setOrigin(const TilePos& newOrigin);

    // Lends the builder to the chunk and points it at the chunk; true when
    // the chunk moved from dirty to building.
    bool startBuild(std::unique_ptr<ChunkBuilder> newBuilder);
    // Frame thread: installs (building) or discards (cancelled) the result
    // and hands the builder back.
    std::unique_ptr<ChunkBuilder> endBuild();
    // Nothing to draw: true when the chunk moved from dirty to empty.
    bool setEmpty();
    // Dirty, built or empty: dirty (urgent or-ed in), true. Building:
    // cancelled, false.
    bool setDirty(bool urgentBuild);

    bool tryChangeState(BuildState expected, BuildState desired) {
        int32_t from = expected;
        return state.compare_exchange_strong(from, desired, std::memory_order_acq_rel);
    }
    BuildState getState() const { return static_cast<BuildState>(state.load(std::memory_order_acquire)); }
    bool isCancelled() const { return getState() == Cancelled; }

    // Built (or made empty) and the mesh holds nothing to draw.
    bool isEmpty() const;
    // The mesh holds vertices of a real format.
    bool hasGeometry() const;

    // The material of a layer: the fade-in material for the far layers in
    // the first 1.2 s after the first build (writing the fade into the
    // current shader colour's red), else the fog or the plain one.
    const MaterialPtr& getMaterial(TerrainLayer layer, double now, bool fog) const;

    // Draws the layer's index range of the mesh (six indices a quad, 32-bit
    // past 65 535 vertices) with the material.
    void renderLayer(TerrainLayer layer, const MaterialPtr& material) const;

    // Resolves the terrain materials in the graphics-mode group.
    static void initMaterials();
    // The blend layer's materials for a camera under water or not.
    static void setUnderWater(bool underWater);

    // The entry face of the current visibility walk; -1 for none.
    int8_t entryFace = -1;
    TilePos origin{INT32_MAX, INT32_MAX, INT32_MAX};
    TilePos center{INT32_MAX, INT32_MAX, INT32_MAX};
    // The level chunks a build reads.
    Bounds chunkArea;
    AABB box;
    float distanceSq;
    zge::Mesh mesh;
    std::unique_ptr<ChunkBuilder> builder;
    bool hasBeenBuilt = false;
    std::atomic<int32_t> state{Dirty};
    bool urgent = false;
    Connectivity connectivity{};
    bool needsVisibility = true;
    std::array<Vec3, 6> faceCenters{};
    bool visible = false;
    uint32_t visitStamp = 0;
    bool skyLit = false;
    float skyLight = 0.0f;
    bool dark = false;
    double firstBuildTime = 0.0;
    LayerRanges layerRanges{};
    // The handles that refer to the chunk (RenderChunkHandle).
    std::atomic<int32_t> refCount{1};
};

// A counted reference to a render chunk; the last one frees the chunk.
class RenderChunkHandle {
public:
    RenderChunkHandle() = default;
    // Adopts a chunk that was just made (count 1).
    static RenderChunkHandle adopt(RenderChunk* chunk) { return RenderChunkHandle(chunk); }
    RenderChunkHandle(const RenderChunkHandle& other) : chunk(other.chunk) { _acquire(); }
    RenderChunkHandle(RenderChunkHandle&& other) noexcept : chunk(std::exchange(other.chunk, nullptr)) {}
    RenderChunkHandle& operator=(const RenderChunkHandle& other) {
        if (this != &other) {
            RenderChunkHandle copy(other);
            std::swap(chunk, copy.chunk);
        }
        return *this;
    }
    RenderChunkHandle& operator=(RenderChunkHandle&& other) noexcept {
        if (this != &other) {
            reset();
            chunk = std::exchange(other.chunk, nullptr);
        }
        return *this;
    }
    ~RenderChunkHandle() { reset(); }

    void reset();
    RenderChunk* get() const { return chunk; }
    RenderChunk* operator->() const { return chunk; }
    RenderChunk& operator*() const { return *chunk; }
    explicit operator bool() const { return chunk != nullptr; }

private:
    explicit RenderChunkHandle(RenderChunk* chunk) : chunk(chunk) {}
    void _acquire() {
        if (chunk != nullptr) {
            chunk->refCount.fetch_add(1, std::memory_order_relaxed);
        }
    }

    RenderChunk* chunk = nullptr;
};
