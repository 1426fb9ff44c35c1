#pragma once

#include "Core/Debug/MemoryTracker.h"
#include "Core/Platform/AppPlatformListener.h"
#include "world/level/ChunkPos.h"
#include "world/level/GeneratorType.h"
#include "world/level/chunk/ChunkSource.h"

#include <leveldb/write_batch.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DBStorage;
class LevelChunk;

// The chunk source that keeps a dimension's chunks in the world database.
// It sits right above the terrain generator (its parent): a chunk the
// database holds is built from its records, any other goes to the generator.
//
// Records of a chunk (all under its DBChunkKey prefix): "v" the format
// version (written as 2), "0" terrain (83200 bytes), "1" tile entities, "2"
// entities, "3" pending ticks, "4" extra data, "5" biome states. Only the
// records whose unsaved age counts are rewritten, and terrain also when the
// database has none yet; an empty list deletes its record.
//
// Chunks are written two ways, both through write batches on an IO worker:
// - saveLiveChunk, for chunks that stay loaded: serialised at once on the
//   calling thread, whose ages are then clean again (changes made while the
//   write is on its way mark them dirty anew); written at priority 60.
// - acquireDiscarded, for chunks the cache lets go: dirty ones are queued
//   and written, many to a batch, by a discard job at priority 70. A chunk
//   discarded while its live save is in flight is parked until that save
//   completes, then queued like any other if it changed meanwhile.
// A chunk that is asked for again while a copy of it waits to be written is
// read back only after that write: requestChunk sends the waiting copy to
// the IO worker, and its load is queued once every write of the chunk still
// on its way is done (startLoadAfterWrites), so that no streaming worker
// waits on the IO worker; loadChunk still waits for any such write.
//
// Threads: requestChunk, saveLiveChunk, acquireDiscarded, the batch hints,
// compact, waitDiscardFinished, onLowMemory and the destructor belong to the
// main thread, and so do batchPool, discarded, inFlight, parked, heldLoads
// and batching. loadChunk and postProcess run on streaming workers and touch
// none of those. The writes run on IO workers. The destructor waits for the
// IO workers; it must not run while they are paused.
class DBChunkStorage : public ChunkSource, public AppPlatformListener, public MemoryTracker {
public:
    static constexpr uint8_t kChunkVersion = 2;
    static constexpr int32_t kCompactPriority = 10;
    static constexpr int32_t kLiveSavePriority = 60;
    static constexpr int32_t kDiscardPriority = 70;
    // While batching, the discard queue is written once it holds more.
    static constexpr size_t kMaxQueuedDiscards = 20;
    // Finished live saves keep at most this many batches for the next ones:
    // a save of every loaded chunk would otherwise keep one for each.
    static constexpr size_t kMaxPooledBatches = 16;

    // Told, on the thread that wrote them, the positions of the chunks whose
    // records a write put into the database successfully.
    using WrittenCallback = std::function<void(const std::vector<ChunkPos>& positions)>;

    // A write batch and the most memory it has held (its buffer never
    // shrinks), which any thread may read.
    struct TrackedBatch {
        leveldb::WriteBatch batch;
        std::atomic<size_t> reserved{0};

        void noteSize();
    };

    // The storage's level data (read here, once) tells whether the world is
    // flat.
    DBChunkStorage(std::unique_ptr<ChunkSource> parent, DBStorage& storage);
    // Writes what is queued and waits for the IO workers; what is left
    // (parked chunks, batches) is freed without writing.
    ~DBChunkStorage() override;

    // Any waiting copy of the chunk goes to the IO worker first (modes other
    // than None), then the parent's answer.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Finishes a stored chunk of an older format: version 0 and 1 of a flat
    // world get Plains in every column; version 0 also gets its grass tints
    // and is saved at the next chance. Always true.
    bool postProcess(ChunkViewSource& neighbourhood) override;
    // Fills the chunk from its records when they hold terrain, else lets the
    // parent generate it (leaving any records as they are). Damaged records
    // load what is readable (LevelChunk::deserialize); a terrain record of
    // the wrong size counts as none. When the records cannot be read, the
    // storage reports the failure and the generated stand-in is never
    // written. The damage is logged once per chunk.
    void loadChunk(LevelChunk& chunk) override;
    // Queues a write of the chunk's changed records; false, writing nothing,
    // while a live save of the chunk is in flight.
    bool saveLiveChunk(LevelChunk& chunk) override;
    void hintDiscardBatchBegin() override;
    void hintDiscardBatchEnd() override;
    // Takes a finished chunk with unsaved terrain, tile entities, entities
    // or ticks to write it; frees other finished chunks; leaves unfinished
    // ones with the caller.
    void acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) override;
    // Queues a compaction of the whole database, then of the parent.
    void compact() override;
    // Writes the discard queue and returns once every IO worker ran what was
    // queued before, completions included.
    void waitDiscardFinished() override;

    // Drops the pooled write batches.
    void onLowMemory() override;
    // The memory of the pooled batches and of every thread's discard batch
    // and record buffer, and how many buffers that is.
    std::pair<int32_t, int32_t> getStats() const override;

    // Returns once no write of the chunk at pos is queued or running. Any
    // thread but an IO worker's.
    void waitForPendingWrite(const ChunkPos& pos) const;
    // Holds `start` back while a write of the chunk at pos is queued or
    // running; the write's completion runs it.
    void startLoadAfterWrites(const ChunkPos& pos, std::function<void()> start) override;
    // Replaces the callback; main thread. It is never called after this
    // returns with a different one.
    void setWrittenCallback(WrittenCallback callback);

    // Puts the chunk's changed records into the batch; leaves its ages alone.
    void _serializeChunk(LevelChunk& chunk, leveldb::WriteBatch& batch);
    // Hands the discard queue to a discard job.
    void _flushDiscarded();

    // Not owned; outlives the chain.
    DBStorage* storage;
    // Batches of finished live saves, ready for the next ones.
    std::vector<std::shared_ptr<TrackedBatch>> batchPool;
    // Discarded chunks waiting for the next discard job.
    std::vector<std::unique_ptr<LevelChunk>> discarded;
    // Chunks whose live save is queued and not yet completed.
    std::unordered_set<ChunkPos> inFlight;
    // Discarded chunks whose live save is in flight.
    std::unordered_map<ChunkPos, std::unique_ptr<LevelChunk>> parked;
    // Loads held back until the writes of their chunk are done.
    std::unordered_map<ChunkPos, std::vector<std::function<void()>>> heldLoads;
    // Between hintDiscardBatchBegin and hintDiscardBatchEnd.
    bool batching = false;
    // The world's generator, from its level data.
    GeneratorType generatorType = GeneratorType::Infinite;

    // The size of a terrain record (LevelChunk::serializeTerrain); one of
    // another size is unreadable.
    static constexpr int32_t kTerrainBytes = 83200;

private:
    // Counts of the writes of each chunk that are queued or running.
    struct PendingWrites {
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        std::unordered_map<ChunkPos, int32_t> counts; // guarded by mutex

        void add(const std::vector<ChunkPos>& positions);
        void remove(const std::vector<ChunkPos>& positions);
    };
    class WriteTicket;
    struct DiscardJob;

    // A discarded chunk (or a parked one whose save completed): queued when
    // it is finished and has unsaved changes, freed otherwise.
    void _queueOrFree(std::unique_ptr<LevelChunk> chunk);
    // The write of a batch on the IO worker: the status check, then the
    // callback when it succeeded.
    void _writeBatch(leveldb::WriteBatch& batch, const std::vector<ChunkPos>& positions);
    void _completeLiveSave(const ChunkPos& pos, std::shared_ptr<TrackedBatch> batch);
    // After writes of these chunks completed: starts the loads held back for
    // those of them with no write left on its way.
    void _startHeldLoads(const std::vector<ChunkPos>& positions);
    bool _isWritePending(const ChunkPos& pos) const;
    // Keeps the batch for the next live save while the pool has room.
    void _pool(std::shared_ptr<TrackedBatch> batch);

    // Logs the damage found in the chunk's records, once per chunk.
    void _reportDamage(const LevelChunk& chunk, const std::string& what);

    PendingWrites pending;
    std::mutex damageMutex;
    // (x, z, dimension id) of the chunks whose damage was logged, and of
    // those whose records could not be read, which are never written;
    // guarded by damageMutex.
    std::set<std::tuple<int32_t, int32_t, int32_t>> damagedChunks;
    std::set<std::tuple<int32_t, int32_t, int32_t>> unreadableChunks;
    std::mutex callbackMutex;
    WrittenCallback writtenCallback; // guarded by callbackMutex
};
