#pragma once

#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/LevelStorage.h"

#include <leveldb/options.h>
#include <leveldb/status.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace leveldb {
class Logger;
class Cache;
class DB;
class FilterPolicy;
class Status;
class WriteBatch;
class ZlibCompressor;
} // namespace leveldb

class DBKeyList;
class PosixEnv;
class RecordCount;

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
// open holding it is repaired and opened again at once, and so is one with a
// table that is not the size it was written with or whose footer, index
// block or a data block does not match its checksum (every open reads each
// table whole to check it). Any later failed
// write, of the database, of its key list or of "level.dat", sets Corrupted
// for good; the database is then repaired when the storage is destroyed.
//
// What a repair, a log cut short or a write that never reached the
// database lost is counted against the key list (DBKeyList: every key the
// database holds, noted ahead of every write), which says exactly which
// records are missing or back at an older version; getState().repairs then
// says so with the figures, and nothing when nothing was lost. A database
// without the list (an old world) is judged by what its damaged files and
// its save number tell, and a log of it cut short is told with its loss
// unknown. The whole blocks of a table whose index a repair could not read
// are put back where the key list says their records are held. Each save's
// synced write moves the log into a table, so that a log cut short never
// reaches what the save held.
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

    // What a repair found: its status, the lines it logged of damage (a
    // table or log that could not be read whole, the tables it set aside),
    // and the keys that the tables set aside still show, kept or not.
    struct RepairOutcome {
        leveldb::Status status;
        // Why it ran.
        std::string why;
        std::string damage;
        // It logged damage, and it set a table aside.
        bool damaged = false;
        bool archived = false;
        std::vector<std::string> candidates;
        // The newest values of the whole blocks of the tables set aside
        // that the repair could not keep (their index was lost): put back
        // where the key list says the record is held and the database
        // lacks it.
        std::vector<std::pair<std::string, std::string>> salvage;
        // Some of what the damaged files held could not be read.
        bool unknown = false;
    };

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
    void setLevelDataInBackground(bool inBackground) override;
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
    // rename) is reported. The log then goes into a synced table, and the
    // key list starts again. Once the write succeeded, "level.dat" (as the
    // last saveLevelData gave it) is written again with that number.
    //
    // "level.dat" only ever records a number that the database held for
    // certain when it was written, so a database that opens with an older
    // number, or none, lost writes it had once synced: the open counts what
    // it lacks, and says so in getState().repairs with the numbers.
    StorageStatus sync() override;
    // The synced write of the save's number, the move of the log and
    // "level.dat" with the number run as a job of the IO worker after the
    // jobs of a smaller priority (the saves and chunk writes); `done` follows
    // on the main thread. At once (sync) without an IO worker.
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

    // What the world's database lost, kept in the world folder's
    // kRepairReport until it has been shown: a repair on the way out (or a
    // kill before its message) is told at the next open. One line for each
    // loss: why (the repair and the damage it found, or the writes that did
    // not reach the database), the records lost and back at an older
    // version by kind (RecordCount), and the folder the damaged files went
    // to. Empty when there is none. A line that cannot be written (a full
    // disk) is kept in memory for this program, and logged.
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
    // The synced write of the save's number, then the move of the log into
    // a table; any thread.
    bool _writeSaveMarker(int64_t number);
    // After that write: the number is the database's, and "level.dat" is
    // written again with it. Any thread.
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
    // when it is damaged (openRepair then says how).
    leveldb::Status _open(const std::string& path);
    // leveldb's repair, under the database's lock; fails without repairing
    // when another open holds it.
    RepairOutcome _repair();
    // What is damaged of the tables the open database lists, or empty: a
    // table that is not the size it was written with, or whose footer,
    // index block or a data block does not match its checksum. Tables that
    // cannot be read are left to the reads in play.
    std::string _damagedTables(leveldb::DB& opened) const;
    // Puts back the repair's salvage that the key list holds and the
    // database lacks, in one synced write.
    void _salvage(const RepairOutcome& repair);
    // The repair of a storage that failed in play, as it closes: what it
    // lost, counted against the rebuilt database, goes to the report.
    void _repairOnClose();
    // What the open found lost (by the key list when there is one, else by
    // what the damaged files and the save numbers tell) goes to the report;
    // the key list then starts again.
    void _tellLossAtOpen(bool listed, int64_t expectedMarker);
    // Counts those of the keys the database does not hold.
    void _countUnheld(const std::vector<std::string>& keys, RecordCount& lost);
    // "it lost <lost>; <older> are back at an older version", the parts
    // that hold records.
    static std::string _lossText(const RecordCount& lost, const RecordCount& older);
    // The report's line of a repair; empty when it lost nothing (and, not
    // exact, nothing of the damaged files is unknown).
    std::string _describeRepair(const RepairOutcome& repair, const RecordCount& lost,
                                const RecordCount& older, bool exact) const;
    // The write of "level.dat" (saveLevelData's, on any thread).
    bool _writeLevelData(const LevelData& data);
    int64_t _nextSaveNumber();
    // Compares the save number of the database with the one "level.dat"
    // records (expected): why an older one is a loss, or empty.
    std::string _checkSaveMarker(int64_t expected);
    // Writes the batch, its keys noted in the key list first; under
    // writeMutex.
    leveldb::Status _commit(leveldb::WriteBatch& batch, bool synced);
    // After a save's synced write: the database moves its log into a table,
    // and the key list starts again, so that nothing the save held is left
    // in a log that a power cut could cut short.
    void _moveLogToTable();
    StorageStatus _importLegacyPlayer(const std::string& playerName, std::unique_ptr<CompoundTag>& out);
    StorageStatus _importLevelDatPlayer(std::unique_ptr<CompoundTag>& out);
    bool _putTag(const std::string& key, const CompoundTag& tag);
    void _setState(LevelStorageState newState, std::string newMessage);
    // Keeps the first failure since the last sync for it to report.
    void _keepFailure(const StorageStatus& failure);
    // Why a read of key failed (the file and the system's cause), when none
    // succeeded since; empty for a key that reads. Set, or cleared by empty.
    std::string _unreadableWhy(const std::string& key) const;
    void _setUnreadable(const std::string& key, const std::string& why);

    PosixEnv& env;
    // Every key the database holds; written ahead of every write.
    std::unique_ptr<DBKeyList> keyList;
    // Orders the writes with their notes in the key list, and with the move
    // of the log into a table.
    std::mutex writeMutex;
    // Of the open: the repair it ran, whether a log it needed was missing,
    // and what reading the logs back dropped.
    std::optional<RepairOutcome> openRepair;
    bool logMissing = false;
    // The logs it read back whose last record was cut short.
    std::string logsCutShort;
    std::vector<std::string> logDropped;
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
    LevelStorageState state = LevelStorageState::Unknown;           // guarded by stateMutex
    std::string message;                                            // guarded by stateMutex
    std::string repairs;                                            // set by the constructor
    StorageStatus failureSinceSync;                                 // guarded by stateMutex
    std::map<std::string, std::string, std::less<>> unreadableKeys; // why, by key; guarded by stateMutex
    // Why the world's "level.dat" could not be read, when no read succeeded
    // since; guarded by stateMutex.
    std::string levelDataUnreadable;
    // Saves queued and not yet written, and background syncs whose
    // completion has not run.
    std::atomic<int32_t> pendingSaves{0};
    // Orders the writes of "level.dat" (from the main thread and the IO
    // worker) and guards the two below.
    std::mutex levelDatMutex;
    // The number of the last save the database holds for certain.
    int64_t savedMarker = 0;
    // The settings of the last saveLevelData that was written, and the
    // save number it recorded.
    std::unique_ptr<LevelData> savedLevelData;
    // saveLevelData queues its write on the IO worker; main thread.
    bool levelDataInBackground = false;

    const std::string levelId;
    const std::string fullPath;
    // The buffer of loadData and loadTag; main thread only.
    std::string scratch;
};
