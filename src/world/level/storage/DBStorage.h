#pragma once

#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/LevelStorage.h"

#include <leveldb/options.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace leveldb {
class Logger;
class Cache;
class DB;
class FilterPolicy;
class Status;
class WriteBatch;
class ZlibCompressor;
} // namespace leveldb

class PosixEnv;

// A world's storage: "level.dat" in the world's folder and everything else in
// the world database, a leveldb database in its "db" folder (zlib blocks,
// PosixEnv). The database's LOCK is held while the storage lives, so a second
// storage on the same world reports IOError instead of opening it.
//
// The outcome of opening is the state: Ok, or the failure that stopped it.
// Nothing is opened when the world's "level.dat" cannot be read (Corrupted
// when neither it nor "level.dat_old" decodes, IOError when a read failed),
// so nothing is written over it. Nor is a world that has "levelname.txt"
// and records in its database but neither "level.dat" (Corrupted; the
// database is closed again untouched but for leveldb's own recovery of its
// log): its settings were lost, and it must not be taken for a new world.
// A "db" folder without CURRENT that holds
// tables or logs is a damaged database, never a new one: it is repaired
// before it opens. A database that fails to open for any reason but another
// open holding it is repaired and opened again at once; getState().repairs
// then says what was repaired and why. Any later failed write, of the
// database or of "level.dat", sets Corrupted for good; the database is then
// repaired when the storage is destroyed.
//
// Reads tell a missing record (NotFound) from one that cannot be read
// (Corrupt, IoError). The first failed read sets the state (Corrupted or
// IOError) and message unless a failure set them before, and the record is
// then never written over (saves of it are refused and reported by sync)
// until a read of it succeeds. The same holds for "level.dat".
//
// The local player of an old world, the "Player" compound of its
// "level.dat", is written to the database when the storage opens, before any
// save of the settings drops it from the file.
//
// A storage whose open failed has no database: use only getState,
// isCorrupted, getFullPath, loadLevelData, saveLevelData and destruction
// (the others answer as if nothing were stored).
//
// Threads: the LevelStorage operations belong to the main thread, and so
// does scratch. _loadRecords, hasKey and _get may be called from any thread.
// Saves run as jobs on an IO worker (WorkerPool::pickWorker, priority 1), or
// at once when there is no worker pool. The state, message, unreadable keys
// and the failure kept for sync are written on whichever thread a read or
// write fails and read on the main thread, under stateMutex. The destructor
// waits for the IO workers, so every save queued before it reaches the
// database; it must not run while the IO worker is paused.
class DBStorage final : public LevelStorage {
public:
    static constexpr const char* kLocalPlayerKey = "~local_player";
    static constexpr const char* kPlayerKeyPrefix = "player_";
    // The number of the last save (int64, little-endian): see sync.
    static constexpr const char* kSaveMarkerKey = "~last_save";
    static constexpr int32_t kSavePriority = 1;
    // After the chunk writes (DBChunkStorage's priorities).
    static constexpr int32_t kBackgroundSyncPriority = 80;

    // The database's memory by the bytes still available to the app.
    struct MemoryBudget {
        size_t writeBufferSize; // 4 MiB above 230 MiB, else 1 MiB
        size_t blockCacheSize;  // 20 MiB above 490 MiB, 8 MiB above 230 MiB, else 1 MiB
    };
    static MemoryBudget chooseMemoryBudget(int64_t availableMemory);

    // Opens the world at fullPath (its folder), creating its "db" folder when
    // missing. levelId is the folder's name. The database and "level.dat"
    // are read and written through env (PosixEnv::getDefault() when none is
    // given), which must outlive the storage.
    DBStorage(std::string levelId, std::string fullPath);
    DBStorage(std::string levelId, std::string fullPath, PosixEnv& env);
    ~DBStorage() override;
    DBStorage(const DBStorage&) = delete;
    DBStorage& operator=(const DBStorage&) = delete;

    using LevelStorage::loadData;
    using LevelStorage::loadPlayerData;

    bool loadLevelData(LevelData& data) override;
    // A DBChunkStorage over the generator; for a world of storage version 3
    // or less, in the overworld (or outside a dimension), wrapped in a
    // LegacyChunkStorage that imports the old world's files.
    std::unique_ptr<ChunkSource> createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                    int32_t storageVersion) override;
    // Refused (false) while the world's "level.dat" cannot be read. A write
    // that fails sets Corrupted, as a failed database write does.
    bool saveLevelData(const LevelData& data) override;
    std::string getFullPath() const override { return fullPath; }
    void savePlayerData(const std::string& playerName, std::string value) override;
    // Deleted by the IO worker after the saves queued before it.
    void removePlayerData(const std::string& playerName) override;
    void saveData(const std::string& key, std::string value) override;
    bool isCorrupted() const override;
    // Waits for the IO workers (main thread), then writes one synced batch
    // that holds the save's number under kSaveMarkerKey: the log, and with
    // it every write before it, reaches the disk, and a sync that failed
    // earlier where no caller heard of it (a destroyed log, a folder after a
    // rename) is reported. Once that write succeeded, "level.dat" (as the
    // last saveLevelData gave it) is written again with that number.
    //
    // "level.dat" only ever records a number that the database held for
    // certain when it was written, so a database that opens with an older
    // number, or none, lost writes it had once synced (a log cut short,
    // which leveldb takes for a crash in mid-write): the open says so in
    // getState().repairs, with the numbers.
    StorageStatus sync() override;
    // The synced write of the save's number runs as a job of the IO worker
    // after the jobs of a smaller priority (the saves and chunk writes); the
    // rest of sync, "level.dat" included, follows on the main thread. At
    // once (sync) without an IO worker.
    void syncInBackground(std::function<void(StorageStatus)> done) override;
    StorageStatus loadData(const std::string& key, std::string& value) override;
    LevelStorageResult getState() const override;
    // The record under the player's key. Only when there is none (never
    // when it cannot be read): for the empty name, the "Player" compound of
    // an old "level.dat"; for another name, the legacy file
    // "players/<name in lower case>.dat", only when the name is made of
    // letters, digits, space, '_' and '-'. An imported player is written to
    // the database at once, and its legacy file deleted only after that
    // write succeeded; a file that is short or does not decode stays where
    // it is.
    StorageStatus loadPlayerData(const std::string& playerName, std::unique_ptr<CompoundTag>& out) override;
    // "~local_player" first, then the names of every "player_" key in key
    // order. A read that fails part way gives the names before it and sets
    // the state as a failed _get does.
    std::vector<std::string> getSavedPlayerNames() override;

    // "~local_player" for the empty name and for "~local_player" itself,
    // else "player_" + the name, case kept.
    static std::string getPlayerKey(std::string_view playerName);

    // What repairs of the world's database lost, kept in the world folder's
    // kRepairReport until it has been shown: a repair on the way out (or a
    // kill before its message) is told at the next open. One line per
    // repair that found damage: the files, how many records were read from
    // each, and the folder the damaged files went to. Empty when there is
    // none.
    static constexpr const char* kRepairReport = "/repairs.txt";
    static std::string readRepairReport(const std::string& folder);
    // Once the report has been shown.
    static void clearRepairReport(const std::string& folder);

    // Appends the chunk records under prefix (a DBChunkKey prefix) with the
    // tags DBChunkKey names, in key order, as read at one moment: the tag,
    // and the value to out's buffer. NotFound when there is none. A read
    // that fails part way leaves out holding only some of the records.
    // Sets no state: the chunk storage answers for its chunks.
    StorageStatus _loadRecords(std::string_view prefix, DBChunkRecords& out) const;
    // The value under key: NotFound when there is none or it is empty.
    // A failure sets the state as described above.
    StorageStatus _get(std::string_view key, std::string& out);
    // Ok when a record is stored under key exactly, NotFound when none is;
    // a read that fails sets the state as _get's does, and the key is then
    // never written over until a read of it succeeds.
    StorageStatus hasKey(std::string_view key);
    // Writes at once; false (and Corrupted) when the write fails, or when
    // the key cannot be read.
    bool _put(std::string_view key, std::string_view value);
    // Writes the batch at once; false (and Corrupted) when the write fails,
    // which sync then reports with what the batch held (when given).
    bool _write(leveldb::WriteBatch& batch, const std::string& what = {});
    // Compacts the whole key range.
    void _compactAll();
    // The database's block compressor, whose counters tell how many bytes the
    // database compressed; null when the world did not open.
    const leveldb::ZlibCompressor* _blockCompressor() const { return compressor.get(); }
    // True for OK; any other status sets Corrupted and its text as the
    // message, and is kept for the next sync, after what (when given).
    bool _checkStatus(const leveldb::Status& status, const std::string& what = {});
    // The synced write of the save's number; any thread.
    bool _writeSaveMarker(int64_t number);
    // After that write: the number is the database's, and "level.dat" is
    // written again with it. Main thread.
    void _noteSaveMarker(int64_t number);
    // The first failure since the last sync, cleared.
    StorageStatus _takeFailure();
    // A read of `what` that failed (Corrupt or IoError): sets the state and
    // message when they are Ok.
    void _noteReadFailure(const StorageStatus& status);
    // Queues _put(key, value) on an IO worker; takes the value. Refused,
    // writing nothing, for a key that cannot be read.
    void _saveAsync(std::string key, std::string value);
    void _removeAsync(std::string key);
    // The compound of the record under key into out: _get's answers, and
    // Corrupt when the bytes do not decode.
    StorageStatus loadTag(const std::string& key, std::unique_ptr<CompoundTag>& out);
    void _saveTagAsync(std::string key, const CompoundTag& tag);

private:
    // Opens the database at path, repairing it first or after a failed open
    // when it is damaged.
    leveldb::Status _open(const std::string& path);
    // leveldb's repair, under the database's lock; fails without repairing
    // when another open holds it.
    leveldb::Status _repair();
    // Compares the save number of the database with the one "level.dat"
    // records (expected), and reports a database that holds an older one.
    void _checkSaveMarker(int64_t expected);
    StorageStatus _importLegacyPlayer(const std::string& playerName, std::unique_ptr<CompoundTag>& out);
    StorageStatus _importLevelDatPlayer(std::unique_ptr<CompoundTag>& out);
    bool _putTag(const std::string& key, const CompoundTag& tag);
    void _setState(LevelStorageState newState, std::string newMessage);
    // Keeps the first failure since the last sync for it to report.
    void _keepFailure(const StorageStatus& failure);
    // Whether a read of key failed and none succeeded since; marks or clears.
    bool _isUnreadable(const std::string& key) const;
    void _setUnreadable(const std::string& key, bool unreadable);

    PosixEnv& env;
    // Declared before db: they outlive it.
    std::unique_ptr<leveldb::Cache> cache;
    std::unique_ptr<const leveldb::FilterPolicy> filterPolicy;
    std::unique_ptr<leveldb::ZlibCompressor> compressor;
    // The database's log, kept only for the damage its recovery drops.
    std::unique_ptr<leveldb::Logger> recoveryLog;
    leveldb::Options options;
    leveldb::ReadOptions readOptions;
    leveldb::WriteOptions writeOptions;
    // Null when opening failed. Set only by the constructor.
    std::unique_ptr<leveldb::DB> db;
    // The constructor opened the database.
    bool everOpened = false;

    mutable std::mutex stateMutex;
    LevelStorageState state = LevelStorageState::Unknown; // guarded by stateMutex
    std::string message;                                  // guarded by stateMutex
    std::string repairs;                                  // set by the constructor
    StorageStatus failureSinceSync;                       // guarded by stateMutex
    std::set<std::string, std::less<>> unreadableKeys;    // guarded by stateMutex
    // The world's "level.dat" could not be read, and no read succeeded
    // since; guarded by stateMutex.
    bool levelDataUnreadable = false;
    // Saves queued and not yet written, and background syncs whose
    // completion has not run.
    std::atomic<int32_t> pendingSaves{0};
    // The number of the last save the database holds for certain; main
    // thread.
    int64_t savedMarker = 0;
    // The settings of the last saveLevelData that was written, and the
    // save number it recorded; main thread.
    std::unique_ptr<LevelData> savedLevelData;

    const std::string levelId;
    const std::string fullPath;
    // The buffer of loadData and loadTag; main thread only.
    std::string scratch;
};
