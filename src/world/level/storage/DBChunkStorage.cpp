/*
 * Loads chunks from the world database and writes them back, on the IO workers when there are any,
 * asking the parent source for those not stored. A save turns chunks into a write batch and counts
 * their positions as pending until it is written; loads of those positions wait or are held until
 * then. A chunk discarded while its live save is under way is parked and queued for writing
 * afterwards. The pending counts, damage sets and written callback are shared between threads
 * under mutexes; parked, inFlight and heldLoads are used without a lock.
 */
#include "world/level/storage/DBChunkStorage.h"

#include "Core/Debug/Log.h"
#include "Core/Threading/ThreadLocal.h"
#include "Core/Threading/WorkerPool.h"
#include "util/Random.h"
#include "util/StringByteOutput.h"
#include "world/level/BiomeColors.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <leveldb/status.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace {

// The bytes of one record value at a time, per thread.
struct RecordBuffer {
    std::string bytes;
    // Atomic because getStats reads it for every thread's buffer while the owning thread may be at
    // work; bytes itself is touched by its own thread only.
    std::atomic<size_t> reserved{0};
};

ThreadLocal<RecordBuffer>& recordBuffers() {
    static ThreadLocal<RecordBuffer> buffers;
    return buffers;
}

ThreadLocal<DBChunkStorage::TrackedBatch>& discardBatches() {
    static ThreadLocal<DBChunkStorage::TrackedBatch> batches;
    return batches;
}

// Made during static initialisation, so that no worker races to make them.
[[maybe_unused]] ThreadLocal<RecordBuffer>& gRecordBuffers = recordBuffers();
[[maybe_unused]] ThreadLocal<DBChunkStorage::TrackedBatch>& gDiscardBatches = discardBatches();

leveldb::Slice slice(std::string_view bytes) {
    return {bytes.data(), bytes.size()};
}

// The IO workers, or null when there are none to run jobs (no pool).
BackgroundWorker* pickIoWorker() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr || pool->getWorkers(WorkerRole::IO).empty()) {
        return nullptr;
    }
    return &pool->pickWorker(WorkerRole::IO);
}

int32_t clampToInt32(size_t value) {
    return static_cast<int32_t>(std::min<size_t>(value, INT32_MAX));
}

// Two and a half bytes per tile and five per column; loadChunk rejects a terrain record of any
// other length.
static_assert(DBChunkStorage::kTerrainBytes == kChunkTileCount * 5 / 2 + kChunkColumnCount * 5);

} // namespace

void DBChunkStorage::TrackedBatch::noteSize() {
    const size_t size = batch.ApproximateSize();
    if (size > reserved.load(std::memory_order_relaxed)) {
        reserved.store(size, std::memory_order_relaxed);
    }
}

void DBChunkStorage::PendingWrites::add(const std::vector<ChunkPos>& positions) {
    std::lock_guard lock(mutex);
    for (const ChunkPos& pos : positions) {
        // A count rather than a flag: with two writes of one chunk queued, the position stays
        // pending until both are done.
        ++counts[pos];
    }
}

void DBChunkStorage::PendingWrites::remove(const std::vector<ChunkPos>& positions) {
    {
        std::lock_guard lock(mutex);
        for (const ChunkPos& pos : positions) {
            const auto it = counts.find(pos);
            // Waiters test whether the position is present at all, so the entry must go at zero.
            if (it != counts.end() && --it->second <= 0) {
                counts.erase(it);
            }
        }
    }
    changed.notify_all();
}

// The pending-write entries of one write: taken when the write is queued,
// given back when it is done, or when its job is dropped unrun.
class DBChunkStorage::WriteTicket {
public:
    WriteTicket(PendingWrites& pending, std::vector<ChunkPos> positions)
        : pending(&pending), positions(std::move(positions)) {
        pending.add(this->positions);
    }
    ~WriteTicket() { release(); }
    WriteTicket(const WriteTicket&) = delete;
    WriteTicket& operator=(const WriteTicket&) = delete;

    // Clearing the pointer makes a second call do nothing, so the destructor after an explicit
    // release does not lower the counts twice.
    void release() {
        if (pending != nullptr) {
            pending->remove(positions);
            pending = nullptr;
        }
    }

    PendingWrites* pending;
    const std::vector<ChunkPos> positions;
};

// What a discard job owns: its chunks and the ticket for their writes.
struct DBChunkStorage::DiscardJob {
    // chunks must stay declared before ticket: members are initialised in declaration order, and
    // the ticket takes its positions from the filled list.
    DiscardJob(PendingWrites& pending, std::vector<std::unique_ptr<LevelChunk>> taken)
        : chunks(std::move(taken)), ticket(pending, positionsOf(chunks)) {}

    static std::vector<ChunkPos> positionsOf(const std::vector<std::unique_ptr<LevelChunk>>& chunks) {
        std::vector<ChunkPos> positions;
        positions.reserve(chunks.size());
        for (const std::unique_ptr<LevelChunk>& chunk : chunks) {
            positions.push_back(chunk->position);
        }
        return positions;
    }

    std::vector<std::unique_ptr<LevelChunk>> chunks;
    WriteTicket ticket;
};

DBChunkStorage::DBChunkStorage(std::unique_ptr<ChunkSource> parent, DBStorage& storage)
    : ChunkSource(std::move(parent)), MemoryTracker("DBChunkStorage"), storage(&storage) {
    LevelData data;
    if (storage.loadLevelData(data)) {
        generatorType = data.generator;
    }
}

DBChunkStorage::~DBChunkStorage() {
    // The level stopped its chunk jobs: no held load may start now.
    heldLoads.clear();
    // Queued jobs hold a plain pointer to this object, so the last discards are written and the
    // workers drained before members are destroyed.
    waitDiscardFinished();
    parked.clear();
    discarded.clear();
    batchPool.clear();
}

// Before a load may start, a changed chunk given up earlier but not yet handed to a worker is
// queued for writing. Building the job marks its position as pending, so loadChunk waits and reads
// the newest records instead of stale ones.
LevelChunk* DBChunkStorage::requestChunk(const ChunkPos& pos, LoadMode mode) {
    if (mode != LoadMode::None) {
        if (const auto it = parked.find(pos); it != parked.end()) {
            std::unique_ptr<LevelChunk> chunk = std::move(it->second);
            parked.erase(it);
            _queueOrFree(std::move(chunk));
        }
        const bool queued =
            std::any_of(discarded.begin(), discarded.end(),
                        [&](const std::unique_ptr<LevelChunk>& c) { return c->position == pos; });
        if (queued) {
            _flushDiscarded();
        }
    }
    return ChunkSource::requestChunk(pos, mode);
}

bool DBChunkStorage::postProcess(ChunkViewSource& neighbourhood) {
    // One chunk in from the grid's lowest corner on both axes: bounds starting at (4, 7) give (5,
    // 8).
    const ChunkPos centre(neighbourhood.grid.bounds.min.x + 1, neighbourhood.grid.bounds.min.z + 1);
    LevelChunk* chunk = neighbourhood.getExistingChunk(centre);
    if (chunk == nullptr || chunk->version >= kChunkVersion) {
        return true;
    }
    if (generatorType == GeneratorType::Flat) {
        for (int x = 0; x < kChunkWidth; ++x) {
            for (int z = 0; z < kChunkWidth; ++z) {
                chunk->setBiome(*Biome::plains, x, z);
            }
        }
        // Stored again as version 2, the columns must be stored with it.
        LevelChunk::markDirty(chunk->terrainAge);
    }
    // Only chunks below version 1 go on to get new grass colours; version 1 is done after the
    // flat-world step.
    if (chunk->version >= 1) {
        return true;
    }
    const TilePos& min = chunk->min;
    // Seeded from the position alone, so the same chunk draws the same numbers each time. The
    // unsigned casts let the products wrap without undefined behaviour.
    Random random(static_cast<uint32_t>(min.y) * 981131u + static_cast<uint32_t>(min.x) * 8976890u +
                  static_cast<uint32_t>(min.z));
    {
        TileSource region(*neighbourhood.level, *neighbourhood.dimension, neighbourhood, false, true);
        // The last column of the farthest chunks keeps its colour rather than
        // overflow the bound.
        const TilePos to(min.x <= INT32_MAX - kChunkWidth ? min.x + kChunkWidth : INT32_MAX, kChunkHeight,
                         min.z <= INT32_MAX - kChunkWidth ? min.z + kChunkWidth : INT32_MAX);
        BiomeColors::updateGrassColors(min, to, region, random);
    }
    // All parts are marked changed, so the next save stores the whole chunk beside the current
    // version number.
    chunk->setAllAges(LevelChunk::kAgeSaveNow);
    return true;
}

void DBChunkStorage::loadChunk(LevelChunk& chunk) {
    waitForPendingWrite(chunk.position);
    DBChunkKey key(chunk.position, chunk.dimension->id);
    DBChunkRecords records;
    const StorageStatus status = storage->_loadRecords(key.prefix(), records);
    if (!status.isReadable()) {
        // Some records may be missing: a stand-in is generated, and never
        // written over what is stored.
        storage->_noteReadFailure(status);
        {
            std::lock_guard lock(damageMutex);
            unreadableChunks.emplace(chunk.position.x, chunk.position.z, chunk.dimension->id);
        }
        _reportDamage(chunk, "records cannot be read (" + status.message() +
                                 "), a stand-in is generated and not saved");
        ChunkSource::loadChunk(chunk);
        return;
    }
    {
        // A stand-in made before is gone, its writes done (waited for above).
        std::lock_guard lock(damageMutex);
        unreadableChunks.erase({chunk.position.x, chunk.position.z, chunk.dimension->id});
    }
    const auto terrain = std::find_if(records.entries.begin(), records.entries.end(), [](const auto& entry) {
        return entry.tag.size() == 1 && entry.tag[0] == DBChunkKey::kTerrain;
    });
    // Without a terrain record the chunk counts as new and comes from the parent, even if other
    // records exist under its prefix.
    if (terrain == records.entries.end()) {
        ChunkSource::loadChunk(chunk);
        return;
    }
    if (terrain->end - terrain->start != kTerrainBytes) {
        _reportDamage(chunk, "terrain of " + std::to_string(terrain->end - terrain->start) +
                                 " bytes, the chunk is generated again");
        ChunkSource::loadChunk(chunk);
        return;
    }
    const StorageStatus damage = chunk.deserialize(records);
    if (!damage.isOk()) {
        // A sound version record is exactly one byte; at any other length the version cannot be
        // relied on.
        const bool versionDamaged =
            std::any_of(records.entries.begin(), records.entries.end(), [](const auto& entry) {
                return entry.tag.size() == 1 && entry.tag[0] == DBChunkKey::kVersion &&
                       entry.end - entry.start != 1;
            });
        if (versionDamaged) {
            // Taken as current, so that no upgrade rewrites the records.
            chunk.version = kChunkVersion;
        }
        _reportDamage(chunk, damage.message() + ", what is readable is loaded");
    }
    chunk.firstTickPhase = 1;
    chunk.setAllAges(LevelChunk::kAgeClean);
    chunk.generatorSource = this;
    // An older chunk stops at Generated so that postProcess can upgrade it. Until it is
    // PostProcessed, discarding it saves nothing, as acquireDiscarded and _queueOrFree test for
    // that state.
    chunk.tryChangeState(ChunkState::Loading,
                         chunk.version < kChunkVersion ? ChunkState::Generated : ChunkState::PostProcessed);
}

void DBChunkStorage::_reportDamage(const LevelChunk& chunk, const std::string& what) {
    {
        std::lock_guard lock(damageMutex);
        // The set serves twice: a failed insert means the chunk was reported before, and
        // _serializeChunk looks here to spare damaged records.
        if (!damagedChunks.emplace(chunk.position.x, chunk.position.z, chunk.dimension->id).second) {
            return;
        }
    }
    Log::write("chunk (" + std::to_string(chunk.position.x) + ", " + std::to_string(chunk.position.z) +
                   ") of dimension " + std::to_string(chunk.dimension->id) + ": " + what,
               "DBChunkStorage");
}

bool DBChunkStorage::saveLiveChunk(LevelChunk& chunk) {
    const ChunkPos pos = chunk.position;
    // At most one live save per chunk is under way; on false the chunk keeps its change marks and
    // can be tried again later.
    if (inFlight.contains(pos)) {
        return false;
    }
    std::shared_ptr<TrackedBatch> batch;
    if (!batchPool.empty()) {
        batch = std::move(batchPool.back());
        batchPool.pop_back();
        batch->batch.Clear();
    } else {
        batch = std::make_shared<TrackedBatch>();
    }
    // Serialised here, on the calling thread, so the worker gets bytes only and the chunk may go
    // on changing.
    _serializeChunk(chunk, batch->batch);
    batch->noteSize();
    // Clean from here: what changes while the write is on its way is dirty
    // again and goes with a later save.
    chunk.setAllAges(LevelChunk::kAgeClean);

    BackgroundWorker* worker = pickIoWorker();
    if (worker == nullptr) {
        _writeBatch(batch->batch, {pos});
        _pool(std::move(batch));
        return true;
    }
    inFlight.insert(pos);
    auto ticket = std::make_shared<WriteTicket>(pending, std::vector<ChunkPos>{pos});
    worker->queue(
        [this, batch, ticket] {
            _writeBatch(batch->batch, ticket->positions);
            // Released by hand because the job may outlive its run; the completion would otherwise
            // find the write still pending and leave the held loads waiting.
            ticket->release();
            return true;
        },
        [this, pos, batch] { _completeLiveSave(pos, batch); }, kLiveSavePriority);
    return true;
}

void DBChunkStorage::_pool(std::shared_ptr<TrackedBatch> batch) {
    if (batchPool.size() < kMaxPooledBatches) {
        batchPool.push_back(std::move(batch));
    }
}

void DBChunkStorage::_completeLiveSave(const ChunkPos& pos, std::shared_ptr<TrackedBatch> batch) {
    _pool(std::move(batch));
    inFlight.erase(pos);
    // The chunk was discarded while the save was under way; what changed since its bytes were
    // taken still has to be stored.
    if (const auto it = parked.find(pos); it != parked.end()) {
        std::unique_ptr<LevelChunk> chunk = std::move(it->second);
        parked.erase(it);
        _queueOrFree(std::move(chunk));
    }
    // Comes last because the parked chunk may have been queued just above, making the position
    // pending again. Its loads then stay held until that write completes.
    _startHeldLoads({pos});
}

void DBChunkStorage::hintDiscardBatchBegin() {
    batching = true;
}

void DBChunkStorage::hintDiscardBatchEnd() {
    batching = false;
    if (!discarded.empty()) {
        _flushDiscarded();
    }
}

// Ownership is taken only when the chunk is parked or handed on; otherwise one that is not yet
// PostProcessed stays in the caller's pointer.
void DBChunkStorage::acquireDiscarded(std::unique_ptr<LevelChunk>& chunk) {
    if (chunk == nullptr) {
        return;
    }
    const ChunkPos pos = chunk->position;
    if (inFlight.contains(pos)) {
        parked[pos] = std::move(chunk); // frees a chunk parked there before
        return;
    }
    if (chunk->getState() != ChunkState::PostProcessed) {
        return;
    }
    _queueOrFree(std::move(chunk));
}

void DBChunkStorage::_queueOrFree(std::unique_ptr<LevelChunk> chunk) {
    if (chunk->getState() != ChunkState::PostProcessed || !chunk->hasUnsavedChanges()) {
        return; // freed here
    }
    discarded.push_back(std::move(chunk));
    // Even inside a batch the queue is flushed once it passes the limit, which bounds how many
    // chunks wait in it.
    if (!batching || discarded.size() > kMaxQueuedDiscards) {
        _flushDiscarded();
    }
}

void DBChunkStorage::_flushDiscarded() {
    // The job's ticket marks the positions as pending right here, before any worker runs, so no
    // later load can slip in ahead of the write.
    auto job = std::make_shared<DiscardJob>(pending, std::move(discarded));
    discarded.clear();
    const auto run = [this, job] {
        TrackedBatch& batch = discardBatches().get();
        batch.batch.Clear();
        while (!job->chunks.empty()) {
            _serializeChunk(*job->chunks.back(), batch.batch);
            // Each chunk is freed as soon as its bytes are in the batch; the ticket keeps the
            // positions for the steps below.
            job->chunks.pop_back();
        }
        batch.noteSize();
        _writeBatch(batch.batch, job->ticket.positions);
        job->ticket.release();
        return true;
    };
    if (BackgroundWorker* worker = pickIoWorker()) {
        worker->queue(
            run, [this, positions = job->ticket.positions] { _startHeldLoads(positions); }, kDiscardPriority);
    } else {
        run();
    }
}

void DBChunkStorage::_writeBatch(leveldb::WriteBatch& batch, const std::vector<ChunkPos>& positions) {
    const std::string what = positions.size() == 1 ? "the chunk (" + std::to_string(positions[0].x) + ", " +
                                                         std::to_string(positions[0].z) + ")"
                                                   : std::to_string(positions.size()) + " chunks";
    if (!storage->_write(batch, what)) {
        return;
    }
    // Reached only when the write succeeded. The lock is held through the call, so
    // setWrittenCallback does not return while the old callback is running on another thread.
    std::lock_guard lock(callbackMutex);
    if (writtenCallback) {
        writtenCallback(positions);
    }
}

void DBChunkStorage::compact() {
    const auto run = [this] {
        storage->_compactAll();
        ChunkSource::compact();
        return true;
    };
    if (BackgroundWorker* worker = pickIoWorker()) {
        worker->queue(run, nullptr, kCompactPriority);
    } else {
        run();
    }
}

void DBChunkStorage::waitDiscardFinished() {
    if (!discarded.empty()) {
        _flushDiscarded();
    }
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
            worker->sync();
        }
    }
}

void DBChunkStorage::onLowMemory() {
    batchPool.clear();
}

std::pair<int32_t, int32_t> DBChunkStorage::getStats() const {
    size_t bytes = 0;
    size_t count = batchPool.size();
    // Only recorded sizes are read, since worker threads may be using the per-thread buffers at
    // this moment. Batches of live saves under way are not in the pool and so not counted. With
    // three pooled batches, two discard batches and four record buffers the count is 9.
    for (const std::shared_ptr<TrackedBatch>& batch : batchPool) {
        bytes += batch->reserved.load(std::memory_order_relaxed);
    }
    discardBatches().forEach([&](const TrackedBatch& batch) {
        bytes += batch.reserved.load(std::memory_order_relaxed);
        ++count;
    });
    recordBuffers().forEach([&](const RecordBuffer& buffer) {
        bytes += buffer.reserved.load(std::memory_order_relaxed);
        ++count;
    });
    return {clampToInt32(bytes), clampToInt32(count)};
}

void DBChunkStorage::waitForPendingWrite(const ChunkPos& pos) const {
    std::unique_lock lock(pending.mutex);
    // Each removal wakes all waiters, and the test sends those of other chunks back to sleep. A
    // thread that still has to run the awaited write itself must not wait here.
    pending.changed.wait(lock, [&] { return !pending.counts.contains(pos); });
}

bool DBChunkStorage::_isWritePending(const ChunkPos& pos) const {
    std::lock_guard lock(pending.mutex);
    return pending.counts.contains(pos);
}

void DBChunkStorage::startLoadAfterWrites(const ChunkPos& pos, std::function<void()> start) {
    if (_isWritePending(pos)) {
        // Holding the start keeps the load from blocking a thread in waitForPendingWrite; the
        // completion of the write calls it.
        heldLoads[pos].push_back(std::move(start));
    } else {
        start();
    }
}

void DBChunkStorage::_startHeldLoads(const std::vector<ChunkPos>& positions) {
    for (const ChunkPos& pos : positions) {
        const auto it = heldLoads.find(pos);
        // Another write of the same chunk may still be queued; its own completion comes back for
        // these loads.
        if (it == heldLoads.end() || _isWritePending(pos)) {
            continue;
        }
        // Moved out and erased before the calls, as a start could reach startLoadAfterWrites again
        // and change the map.
        std::vector<std::function<void()>> starts = std::move(it->second);
        heldLoads.erase(it);
        for (std::function<void()>& start : starts) {
            start();
        }
    }
}

void DBChunkStorage::setWrittenCallback(WrittenCallback callback) {
    std::lock_guard lock(callbackMutex);
    writtenCallback = std::move(callback);
}

void DBChunkStorage::_serializeChunk(LevelChunk& chunk, leveldb::WriteBatch& batch) {
    // Per thread, because live saves serialise on the calling thread while discard jobs can do so
    // on workers.
    RecordBuffer& buffer = recordBuffers().get();
    bool damaged = false;
    {
        const std::tuple<int32_t, int32_t, int32_t> id(chunk.position.x, chunk.position.z,
                                                       chunk.dimension->id);
        std::lock_guard lock(damageMutex);
        // Nothing is put in the batch, so the stored records of a chunk that could not be read
        // stay untouched.
        if (unreadableChunks.contains(id)) {
            return;
        }
        damaged = damagedChunks.contains(id);
    }
    DBChunkKey key(chunk.position, chunk.dimension->id);
    // A chunk whose records were found damaged and that changed nothing
    // writes nothing, not even its version: damaged records are rewritten
    // only by saves of what they hold.
    // A terrain record that cannot be read is written again from the chunk.
    const bool writesTerrain =
        chunk.terrainAge >= 0 || !storage->hasKey(key.key(DBChunkKey::kTerrain)).isOk();
    // With only entitiesAge at 0 and terrain readable, a damaged chunk goes on to write its
    // version and entities and leaves its other records as stored.
    if (damaged && !writesTerrain && chunk.entitiesAge < 0 && chunk.tileEntitiesAge < 0 &&
        chunk.extraDataAge < 0 && chunk.biomeStatesAge < 0 && chunk.tickQueueAge < 0) {
        return;
    }
    const char version = static_cast<char>(kChunkVersion);
    // The batch copies key and value, so the local byte and the key object's shared buffer can be
    // reused at once.
    batch.Put(slice(key.key(DBChunkKey::kVersion)), leveldb::Slice(&version, 1));

    // Writes one record from what `serialize` puts into the buffer, or
    // deletes it when `empty`.
    const auto record = [&](char tag, bool empty, const auto& serialize) {
        // A part that became empty must have its old record deleted, or the next load would bring
        // the former contents back.
        if (empty) {
            batch.Delete(slice(key.key(tag)));
            return;
        }
        buffer.bytes.clear();
        StringByteOutput out(buffer.bytes);
        serialize(out);
        batch.Put(slice(key.key(tag)), leveldb::Slice(buffer.bytes));
    };

    if (writesTerrain) {
        record(DBChunkKey::kTerrain, false, [&](StringByteOutput& out) { chunk.serializeTerrain(out); });
    }
    // A negative age means the part has no unsaved change, and its stored record is left as it is.
    if (chunk.entitiesAge >= 0) {
        record(DBChunkKey::kEntities, chunk.hasNoEntities(),
               [&](StringByteOutput& out) { chunk.serializeEntities(out); });
    }
    if (chunk.tileEntitiesAge >= 0) {
        record(DBChunkKey::kTileEntities, chunk.tileEntities.empty(),
               [&](StringByteOutput& out) { chunk.serializeTileEntities(out); });
    }
    if (chunk.extraDataAge >= 0) {
        record(DBChunkKey::kExtraData, chunk.extraData.empty(),
               [&](StringByteOutput& out) { chunk.serializeExtraData(out); });
    }
    if (chunk.biomeStatesAge >= 0) {
        record(DBChunkKey::kBiomeStates, chunk.biomeStates.empty(),
               [&](StringByteOutput& out) { chunk.serializeBiomeStates(out); });
    }
    if (chunk.tickQueueAge >= 0) {
        record(DBChunkKey::kPendingTicks, chunk.tickQueue.isEmpty(),
               [&](StringByteOutput& out) { chunk.serializeTicks(out); });
    }
    buffer.reserved.store(buffer.bytes.capacity(), std::memory_order_relaxed);
}
