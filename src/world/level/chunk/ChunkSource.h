#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkViewGrid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ChunkViewSource;
class Dimension;
class Level;
class LevelChunk;
class Random;
class TileSource;
struct MobSpawnerData;

// The life of a chunk, kept in LevelChunk::state and moved only by
// compare-and-exchange.
enum class ChunkState : uint8_t {
    Unloaded = 0,       // made by a root source; holds nothing yet
    Loading = 1,        // claimed by a load job
    Generated = 2,      // terrain present, decoration to do
    PostProcessing = 3, // claimed by a decoration job
    PostProcessed = 4,  // complete: ready for ordinary sources, ticking and sending
};

// How requestChunk treats a chunk the chain does not hold.
enum class LoadMode : int32_t {
    None = 0,     // only an existing chunk is returned
    Deferred = 1, // the root makes an empty chunk; getOrLoadChunk loads it later
};

// A cached chunk and the number of requests that hold it.
struct ChunkRefCount {
    int32_t refCount = 0;
    std::unique_ptr<LevelChunk> chunk;

    ChunkRefCount();
    ChunkRefCount(int32_t refCount, std::unique_ptr<LevelChunk> chunk);
    ChunkRefCount(ChunkRefCount&&) noexcept;
    ChunkRefCount& operator=(ChunkRefCount&&) noexcept;
    ~ChunkRefCount();
};

using ChunkRefCountMap = std::unordered_map<ChunkPos, ChunkRefCount>;

// One link of the chain through which chunks reach a dimension: generators
// at the bottom, the storage and the cache above, views on top. A link made
// over a parent handle owns it, so destroying the top destroys the chain,
// top first; a view made over a parent reference does not own it.
//
// Every operation has a base behaviour (mostly: ask the parent) that the
// sources override. Which threads call what is each override's contract;
// the base behaviours keep no state of their own.
class ChunkSource {
public:
    // A root source: no parent.
    ChunkSource(Level* level, Dimension* dimension, int32_t chunkSide = 16);
    // A chain link that owns its parent; copies its side, level and dimension.
    explicit ChunkSource(std::unique_ptr<ChunkSource> parent);
    // A view over a parent it does not own; copies the same.
    explicit ChunkSource(ChunkSource& parent);
    ChunkSource(const ChunkSource&) = delete;
    ChunkSource& operator=(const ChunkSource&) = delete;

    // Destroys the owned parent.
    virtual ~ChunkSource();

    // The chunk at pos when this source holds it; takes no reference. Null
    // in the base.
    virtual LevelChunk* getExistingChunk(const ChunkPos& pos);
    // A referenced chunk; every non-null result is matched by one
    // releaseChunk. The parent's in the base; null without parent.
    virtual LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode);
    // Drops one reference; true when it was the last and the chunk left this
    // source. The parent's in the base; false without parent.
    virtual bool releaseChunk(LevelChunk& chunk);
    // Decorates the centre chunk of a 3 x 3 view; false asks for a retry.
    // True in the base.
    virtual bool postProcess(ChunkViewSource& neighbourhood);
    // Fills a chunk in ChunkState::Loading and moves it on (to Generated,
    // recording itself as the chunk's generatorSource, or to PostProcessed).
    // The parent's in the base; nothing without parent.
    virtual void loadChunk(LevelChunk& chunk);
    // Places the first mobs of the chunk whose lowest tile corner is (x, z).
    // The parent's in the base.
    virtual void postProcessMobsAt(TileSource& region, int32_t x, int32_t z, Random& random);
    // The creatures that may spawn at pos. The parent's in the base; a
    // shared empty list without parent.
    virtual const std::vector<MobSpawnerData>& getMobsAt(TileSource& region, MobCategory category,
                                                         const TilePos& pos);
    // Stores a chunk that stays loaded. The parent's in the base; false
    // without parent.
    virtual bool saveLiveChunk(LevelChunk& chunk);
    // Bracket a burst of releases. Forwarded to the parent in the base.
    virtual void hintDiscardBatchBegin();
    virtual void hintDiscardBatchEnd();
    // Offered a chunk whose last reference above was released; what is left
    // in the handle stays with the caller, which destroys it. Forwarded in
    // the base; without parent nothing is taken.
    virtual void acquireDiscarded(std::unique_ptr<LevelChunk>& chunk);
    // The loaded chunks of the cache beneath. Forwarded in the base; a shared
    // empty map without parent.
    virtual ChunkRefCountMap& getStoredChunks();
    // Asks the storage to compact itself. Forwarded in the base.
    virtual void compact();
    // Returns once the saves of discarded chunks are written. Forwarded in
    // the base.
    virtual void waitDiscardFinished();
    // Runs `start`, which queues the background load of the chunk at pos,
    // once no copy of that chunk waits to be written, so that no streaming
    // worker waits for the write: at once when none does. Forwarded in the
    // base; at once without parent. Main thread.
    virtual void startLoadAfterWrites(const ChunkPos& pos, std::function<void()> start);

    // Loading and decoration (ChunkSource_loading.cpp). Main thread only;
    // the jobs they queue run on the streaming workers and call loadChunk and
    // the filling source's postProcess there. A job refers to the source it
    // was queued by, which must outlive it: the level clears the workers
    // before its chain goes.
    //
    // A decoration writes through its 3 x 3 view, so it may change the eight
    // neighbours, some of which may already be PostProcessed and in use on
    // the main thread. That is by design: the neighbourhood lock keeps
    // decorations apart from one another, not from the main thread, and
    // decorators keep their writes to the centre chunk where they can.

    // requestChunk, and on a host the background load of a chunk the root
    // just made (mode Deferred, state Unloaded). The caller's reference stays
    // with the caller; the job holds one of its own until its completion.
    LevelChunk* getOrLoadChunk(const ChunkPos& pos, LoadMode mode);
    // A grid over the tile box min..max (y set to 0) whose cells are asked
    // from this source with getOrLoadChunk and given back with releaseChunk.
    ChunkViewGrid createViewArea(const TilePos& min, const TilePos& max, LoadMode mode, bool circle,
                                 ChunkViewGrid::CellCallback addCallback = {},
                                 ChunkViewGrid::CellCallback removeCallback = {});
    // A disc grid over centre - radius .. centre + radius. With a keep
    // margin the box is that much wider on every side, the disc of radius
    // tiles is filled and a cell is kept until it lies beyond radius +
    // keepMargin.
    ChunkViewGrid createViewAreaAround(const TilePos& centre, int32_t radius, LoadMode mode,
                                       ChunkViewGrid::CellCallback addCallback = {}, int32_t keepMargin = 0);

    // The steps of loading, exposed for the chain's own use. A loaded chunk
    // tells the level when it is ready and tries to decorate itself and its
    // eight neighbours.
    void _onChunkLoaded(LevelChunk& chunk);
    // Queues the decoration of a Generated chunk once its eight neighbours
    // are at least Generated; gives up otherwise (the missing neighbour tries
    // again when it loads). The chunk jobs go to the streaming workers'
    // shared queue (ChunkJobQueue): a decoration whose neighbourhood is
    // claimed waits there for the claim to be given back, and one that its
    // decorator refused runs again from there; its completion tells the
    // level.
    void _tryPostProcess(LevelChunk& chunk);
    // The decoration job (worker thread): decorates the chunk through the
    // source that filled it when it wins the claim Generated ->
    // PostProcessing. True when done (decorated, or the claim was lost);
    // false to run again later (the decorator could not start).
    bool _runPostProcess(ChunkViewSource& neighbourhood, LevelChunk& chunk);
    // From the chunk's lowest tile corner to the nearest player; 0 without a
    // level, the square root of the largest float without players.
    float _getNearestPlayerDistance(const LevelChunk& chunk) const;
    // A job priority: the nearest player's distance, clamped so that it
    // fits, plus `offset`; stays below the markers' priority.
    int32_t _jobPriority(const LevelChunk& chunk, int32_t offset) const;

    // createViewArea's grid with a keep margin.
    ChunkViewGrid _createViewArea(const TilePos& min, const TilePos& max, LoadMode mode, bool circle,
                                  ChunkViewGrid::CellCallback addCallback,
                                  ChunkViewGrid::CellCallback removeCallback, int32_t keepMargin);

    // What every root source's requestChunk does: null for LoadMode::None,
    // else a new chunk of this source's level and dimension, Unloaded, which
    // the caller owns (the cache above takes it). Null as well when the
    // source has no level or dimension to make a chunk for.
    LevelChunk* _newRootChunk(const ChunkPos& pos, LoadMode mode) const;

    // The steps shared by the sources that keep their chunks by reference
    // count in a map (the cache and a client's network source).
    // The stored chunk at pos, or null.
    static LevelChunk* _findStored(ChunkRefCountMap& stored, const ChunkPos& pos);
    // The stored chunk at pos with one reference more, or null.
    static LevelChunk* _acquireStored(ChunkRefCountMap& stored, const ChunkPos& pos);
    // Gives back one reference of a stored chunk; at the last, the level
    // forgets the chunk, the parent is offered it and the entry goes
    // (destroying the chunk unless the parent took it). True then.
    bool _releaseStored(ChunkRefCountMap& stored, LevelChunk& chunk);
    // A discarded chunk comes back: stored with one reference when its
    // position is free; one reference more, the handle emptied, when it is
    // the stored chunk itself; otherwise left with the caller.
    static void _takeBackStored(ChunkRefCountMap& stored, std::unique_ptr<LevelChunk>& chunk);

    // The side of a chunk in tiles.
    int32_t chunkSide = 16;
    // Not owned; null when converting worlds outside a level.
    Level* level = nullptr;
    Dimension* dimension = nullptr;
    // The source beneath; null at the bottom of a chain.
    ChunkSource* parent = nullptr;
    // Holds `parent` for chain links; empty for views and roots.
    std::unique_ptr<ChunkSource> ownedParent;
};
