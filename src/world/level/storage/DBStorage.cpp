#include "world/level/storage/DBStorage.h"

#include "Core/Debug/DebugUtils.h"
#include "Core/Debug/Log.h"
#include "Core/File/File.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/WorkerPool.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "util/Util.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/Crc32c.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkStorage.h"
#include "world/level/storage/DBCoding.h"
#include "world/level/storage/DBKeyList.h"
#include "world/level/storage/DamagedTable.h"
#include "world/level/storage/LegacyChunkStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/RecordCount.h"
#include "world/level/storage/ZlibCompressor.h"

#include <leveldb/cache.h>
#include <leveldb/comparator.h>
#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/filter_policy.h>
#include <leveldb/iterator.h>
#include <leveldb/status.h>
#include <leveldb/write_batch.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string _describeKey(std::string_view key);

// The database's own log: only what recovering a damaged log file dropped
// is kept. Any thread (compactions log too).
class RecoveryLog : public leveldb::Logger {
public:
    void Logv(const char* format, std::va_list arguments) override {
        if (std::strstr(format, "dropping") == nullptr) {
            return;
        }
        char line[1024];
        std::vsnprintf(line, sizeof line, format, arguments);
        std::lock_guard lock(mutex);
        if (dropped.size() < 16) {
            dropped.emplace_back(line);
        }
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(dropped, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> dropped;
};

constexpr int64_t kMiB = 1024 * 1024;
constexpr int64_t kMediumMemory = 241172480; // 230 MiB
constexpr int64_t kLargeMemory = 513802241;  // just above 490 MiB
constexpr int kBloomBitsPerKey = 10;
constexpr size_t kBlockSize = 163840;
constexpr int kBlockRestartInterval = 16;
constexpr int kMaxOpenFiles = 1000;
constexpr int kZlibDefaultLevel = -1;
constexpr int32_t kLegacyPlayerHeaderBytes = 12;

LevelStorageState _stateOf(const leveldb::Status& status) {
    if (status.ok()) {
        return LevelStorageState::Ok;
    }
    if (status.IsCorruption()) {
        return LevelStorageState::Corrupted;
    }
    if (status.IsNotFound()) {
        return LevelStorageState::NotFound;
    }
    if (status.IsIOError()) {
        return LevelStorageState::IOError;
    }
    if (status.IsNotSupportedError()) {
        return LevelStorageState::NotSupported;
    }
    if (status.IsInvalidArgument()) {
        return LevelStorageState::InvalidArgument;
    }
    return LevelStorageState::Unknown;
}

// Names that stay a single file name inside the players folder.
bool _isSafePlayerFileName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != ' ' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

std::unique_ptr<CompoundTag> _decodeRootCompound(const std::string& bytes) {
    StringByteInput in(bytes);
    return Tag::readRootCompound(in);
}

// "the record <key>", its bytes outside printable ASCII as \xNN.
std::string _describeKey(std::string_view key) {
    return "the record \"" + printableKey(key) + "\"";
}

// Why the folder at path could not be made: `error` (errno), or a file
// standing where a folder should.
std::string _folderError(const std::string& path, int error) {
    for (const std::string& prefix : File::getPathPrefixes(path)) {
        struct stat st;
        if (::stat(prefix.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            return "cannot make the folder " + path + ": " + prefix + " is a file, not a folder";
        }
    }
    return "cannot make the folder " + path + ": " + std::generic_category().message(error);
}

bool _manifestLogs(leveldb::Env& env, const std::string& manifest, uint64_t& log, uint64_t& previous,
                   int32_t* tables = nullptr);

// Whether the database folder holds anything a repair could rebuild from:
// a table, a log that is not empty, or a manifest that names a table; true
// when it cannot be listed, as nothing in it may then be taken for missing.
// A folder left by the making of a database that was cut short between its
// first manifest and CURRENT holds none of them.
bool _holdsDatabaseFiles(leveldb::Env& env, const std::string& path) {
    std::vector<std::string> children;
    if (!env.GetChildren(path, &children).ok()) {
        return true;
    }
    return std::any_of(children.begin(), children.end(), [&](const std::string& name) {
        uint64_t size = 0;
        if (name.ends_with(".ldb") || name.ends_with(".sst")) {
            return true;
        }
        if (name.ends_with(".log")) {
            return !env.GetFileSize(path + "/" + name, &size).ok() || size > 0;
        }
        if (name.starts_with("MANIFEST-")) {
            uint64_t log = 0;
            uint64_t previous = 0;
            int32_t tables = 0;
            return !_manifestLogs(env, path + "/" + name, log, previous, &tables) || tables > 0;
        }
        return false;
    });
}

bool _skipSlice(std::string_view& in) {
    uint64_t size = 0;
    if (!DBCoding::varint(in, size) || size > in.size()) {
        return false;
    }
    in.remove_prefix(size);
    return true;
}

// The logs a manifest names last (its log number and the previous one, 0
// for none), from its whole records: a record cut short or damaged ends the
// reading, as it ends leveldb's. False when there is no manifest to read or
// an edit does not decode. tables (when given) counts the tables its edits
// add.
bool _manifestLogs(leveldb::Env& env, const std::string& manifest, uint64_t& log, uint64_t& previous,
                   int32_t* tables) {
    std::string bytes;
    if (!leveldb::ReadFileToString(&env, manifest, &bytes).ok()) {
        return false;
    }
    constexpr size_t kBlock = 32768;
    constexpr size_t kHeader = 7;
    log = 0;
    previous = 0;
    std::string record;
    for (size_t at = 0; at < bytes.size();) {
        const size_t left = kBlock - at % kBlock;
        if (left < kHeader) {
            at += left;
            continue;
        }
        if (bytes.size() - at < kHeader) {
            break;
        }
        const auto* header = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        const size_t length = size_t(header[4]) | size_t(header[5]) << 8;
        const uint8_t type = header[6];
        if (type == 0 && length == 0) {
            at += left; // the rest of a block left empty
            continue;
        }
        if (kHeader + length > left || at + kHeader + length > bytes.size()) {
            break;
        }
        if (Crc32c::unmask(DBCoding::fixed32(header)) != Crc32c::extend(0, header + 6, 1 + length)) {
            break;
        }
        const std::string_view data(bytes.data() + at + kHeader, length);
        at += kHeader + length;
        if (type == 1 || type == 2) { // whole, or first part
            record.assign(data);
        } else if (type == 3 || type == 4) { // middle or last part
            record.append(data);
        }
        if (type != 1 && type != 4) {
            continue;
        }
        // One version edit: tagged fields.
        std::string_view in(record);
        while (!in.empty()) {
            uint64_t tag = 0;
            uint64_t number = 0;
            if (!DBCoding::varint(in, tag)) {
                return false;
            }
            bool read = true;
            // 1 comparator, 2 log number, 3 next file number, 4 last
            // sequence, 5 compact pointer (level, key), 6 deleted file
            // (level, number), 7 new file (level, number, size, smallest,
            // largest), 9 previous log number.
            switch (tag) {
            case 1: read = _skipSlice(in); break;
            case 2: read = DBCoding::varint(in, log); break;
            case 3:
            case 4: read = DBCoding::varint(in, number); break;
            case 5: read = DBCoding::varint(in, number) && _skipSlice(in); break;
            case 6: read = DBCoding::varint(in, number) && DBCoding::varint(in, number); break;
            case 7:
                read = DBCoding::varint(in, number) && DBCoding::varint(in, number) &&
                       DBCoding::varint(in, number) && _skipSlice(in) && _skipSlice(in);
                if (tables != nullptr) {
                    ++*tables;
                }
                break;
            case 9: read = DBCoding::varint(in, previous); break;
            default: return false;
            }
            if (!read) {
                return false;
            }
        }
    }
    return true;
}

// The log the manifest that CURRENT names records last; 0 when it cannot
// be read.
uint64_t _manifestLogNumber(leveldb::Env& env, const std::string& path) {
    std::string current;
    if (!leveldb::ReadFileToString(&env, path + "/CURRENT", &current).ok()) {
        return 0;
    }
    while (!current.empty() && (current.back() == '\n' || current.back() == '\r')) {
        current.pop_back();
    }
    uint64_t log = 0;
    uint64_t previous = 0;
    if (!current.starts_with("MANIFEST-") || current.find('/') != std::string::npos ||
        !_manifestLogs(env, path + "/" + current, log, previous)) {
        return 0;
    }
    return log;
}

// Whether a log of a database that was opened before is gone. Every open
// makes its log before the manifest that names it, and neither a clean
// close nor a memory-table flush removes it before a newer manifest names
// the next: a log the manifest names that is not there was deleted. (A
// folder without any log whose manifest is not the first, that of a
// database just made or rebuilt by a repair, lost its log too.) A log newer
// than the manifest's, which a flush cut short leaves, is named nowhere:
// that it was deleted cannot be told from a flush that never began.
bool _logDeleted(leveldb::Env& env, const std::string& path) {
    std::string current;
    if (!leveldb::ReadFileToString(&env, path + "/CURRENT", &current).ok()) {
        return false;
    }
    while (!current.empty() && (current.back() == '\n' || current.back() == '\r')) {
        current.pop_back();
    }
    std::vector<std::string> children;
    if (!current.starts_with("MANIFEST-") || current.find('/') != std::string::npos ||
        !env.GetChildren(path, &children).ok()) {
        return false;
    }
    uint64_t log = 0;
    uint64_t previous = 0;
    if (_manifestLogs(env, path + "/" + current, log, previous)) {
        for (const uint64_t named : {log, previous}) {
            char name[32];
            std::snprintf(name, sizeof name, "/%06llu.log", static_cast<unsigned long long>(named));
            if (named != 0 && !env.FileExists(path + name)) {
                return true;
            }
        }
    }
    return current != "MANIFEST-000001" &&
           std::none_of(children.begin(), children.end(),
                        [](const std::string& name) { return name.ends_with(".log"); });
}

// The log files the database reads back as it opens (those from the one
// the manifest names on) whose last record was cut short: its header says
// more bytes than the file holds, or a record begun in parts has no last
// part. The database reads such a file to its last whole record and tells
// nothing; "000012.log" for each, separated by ", ".
std::string _logsCutShort(leveldb::Env& env, const std::string& path) {
    const uint64_t named = _manifestLogNumber(env, path);
    std::vector<std::string> children;
    if (named == 0 || !env.GetChildren(path, &children).ok()) {
        return {};
    }
    std::sort(children.begin(), children.end());
    constexpr size_t kBlock = 32768;
    constexpr size_t kHeader = 7;
    std::string cut;
    for (const std::string& name : children) {
        unsigned long long number = 0;
        char extension[8] = {};
        if (std::sscanf(name.c_str(), "%llu.%7s", &number, extension) != 2 ||
            std::string_view(extension) != "log" || number < named) {
            continue;
        }
        std::string bytes;
        if (!leveldb::ReadFileToString(&env, path + "/" + name, &bytes).ok()) {
            continue;
        }
        bool inParts = false;
        bool short_ = false;
        for (size_t at = 0; at < bytes.size();) {
            const size_t left = kBlock - at % kBlock;
            if (left < kHeader) {
                at += left;
                continue;
            }
            if (bytes.size() - at < kHeader) {
                short_ = std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(),
                                     [](char c) { return c != 0; });
                break;
            }
            const auto* header = reinterpret_cast<const uint8_t*>(bytes.data() + at);
            const size_t length = size_t(header[4]) | size_t(header[5]) << 8;
            const uint8_t type = header[6];
            if (type == 0 && length == 0) {
                at += left; // the rest of a block left empty
                continue;
            }
            if (kHeader + length > left) {
                break; // damage, which the database reports itself
            }
            if (at + kHeader + length > bytes.size()) {
                short_ = true;
                break;
            }
            inParts = type == 2 || type == 3 ? true : type == 1 || type == 4 ? false : inParts;
            at += kHeader + length;
        }
        if (short_ || inParts) {
            cut += (cut.empty() ? "" : ", ") + name;
        }
    }
    return cut;
}

// Whether the database holds any record.
bool _holdsRecords(leveldb::DB& db) {
    leveldb::ReadOptions options;
    options.fill_cache = false;
    const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(options));
    it->SeekToFirst();
    return it->Valid() || !it->status().ok();
}

// A legacy player file: two ignored words, the length, then that many bytes
// of one tree. NotFound when there is none, Corrupt when it is short or its
// length is not positive, IoError when it cannot be read.
StorageStatus _readLegacyPlayerFile(PosixEnv& env, const std::string& path, std::string& bytes) {
    // Asked first: the environment makes the folders along a name it opens.
    if (struct stat st; ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return StorageStatus::notFound(path);
    }
    leveldb::SequentialFile* opened = nullptr;
    if (const leveldb::Status status = env.NewSequentialFile(path, &opened); !status.ok()) {
        return StorageStatus::fromLeveldb(status);
    }
    const std::unique_ptr<leveldb::SequentialFile> file(opened);
    uint64_t size = 0;
    if (const leveldb::Status sized = env.GetFileSize(path, &size); !sized.ok()) {
        return StorageStatus::fromLeveldb(sized);
    }
    std::string header(kLegacyPlayerHeaderBytes, '\0');
    leveldb::Slice got;
    if (const leveldb::Status read = file->Read(header.size(), &got, header.data()); !read.ok()) {
        return StorageStatus::fromLeveldb(read);
    }
    if (got.size() != header.size()) {
        return StorageStatus::corrupt(path + ": shorter than its header");
    }
    if (got.data() != header.data()) {
        header.assign(got.data(), got.size());
    }
    StringByteInput in(header, 8);
    const int32_t length = in.readInt();
    if (length <= 0 || static_cast<uint64_t>(length) > size - header.size()) {
        return StorageStatus::corrupt(path + ": its length does not fit the file");
    }
    bytes.resize(static_cast<size_t>(length));
    if (const leveldb::Status read = file->Read(bytes.size(), &got, bytes.data()); !read.ok()) {
        return StorageStatus::fromLeveldb(read);
    }
    if (got.size() != bytes.size()) {
        return StorageStatus::corrupt(path + ": shorter than its length");
    }
    if (got.data() != bytes.data()) {
        bytes.assign(got.data(), got.size());
    }
    return StorageStatus::ok();
}

} // namespace

DBStorage::MemoryBudget DBStorage::chooseMemoryBudget(int64_t availableMemory) {
    MemoryBudget budget{};
    budget.writeBufferSize = static_cast<size_t>(availableMemory > kMediumMemory ? 4 * kMiB : kMiB);
    if (availableMemory >= kLargeMemory) {
        budget.blockCacheSize = static_cast<size_t>(20 * kMiB);
    } else if (availableMemory > kMediumMemory) {
        budget.blockCacheSize = static_cast<size_t>(8 * kMiB);
    } else {
        budget.blockCacheSize = static_cast<size_t>(kMiB);
    }
    return budget;
}

DBStorage::DBStorage(std::string levelId, std::string fullPath)
    : DBStorage(std::move(levelId), std::move(fullPath), PosixEnv::getDefault()) {}

DBStorage::DBStorage(std::string levelId, std::string fullPath, PosixEnv& env)
    : env(env), levelId(std::move(levelId)), fullPath(std::move(fullPath)) {
    // A damaged block is refused, not read as other bytes; only blocks read
    // from the disk are checked, never those in the cache.
    readOptions.verify_checksums = true;
    readOptions.fill_cache = true;
    writeOptions.sync = false;

    // Settings that exist but cannot be read must not be replaced by the
    // defaults of a new world.
    LevelData probe;
    std::string fellBack;
    const StorageStatus settings = _readLevelDat(this->fullPath, probe, env, &fellBack);
    if (!settings.isReadable()) {
        levelDataUnreadable = settings.message().empty() ? "a read failed" : settings.message();
        _setState(settings.toState(), settings.message());
        return;
    }

    const std::string path = this->fullPath + "/db";
    if (!File::createDirectories(path)) {
        _setState(LevelStorageState::IOError, _folderError(path, errno));
        return;
    }

    const AppPlatform* platform = AppPlatform::instance();
    const MemoryBudget budget = chooseMemoryBudget(platform != nullptr ? platform->getAvailableMemory() : 0);
    filterPolicy.reset(leveldb::NewBloomFilterPolicy(kBloomBitsPerKey));
    cache.reset(leveldb::NewLRUCache(budget.blockCacheSize));
    compressor = std::make_unique<leveldb::ZlibCompressor>(kZlibDefaultLevel);

    options.comparator = leveldb::BytewiseComparator();
    options.create_if_missing = true;
    options.error_if_exists = false;
    // Compactions and table opens check every block they read, so that damage
    // is never copied into a new table as if whole.
    options.paranoid_checks = true;
    options.env = &env;
    recoveryLog = std::make_unique<RecoveryLog>();
    options.info_log = recoveryLog.get();
    options.write_buffer_size = budget.writeBufferSize;
    options.max_open_files = kMaxOpenFiles;
    options.block_cache = cache.get();
    options.block_size = kBlockSize;
    options.block_restart_interval = kBlockRestartInterval;
    options.blockCompressors[0] = compressor.get();
    options.filter_policy = filterPolicy.get();

    keyList = std::make_unique<DBKeyList>(env, path);
    const bool listed = keyList->load();
    const leveldb::Status status = _open(path);
    _setState(_stateOf(status), status.ToString());
    // A world that was saved once (its name is written beside its settings)
    // and whose database holds records, but without either level.dat, lost
    // its settings: it is not a new world, and is left as it is.
    if (db != nullptr && settings.isNotFound() && env.FileExists(this->fullPath + "/levelname.txt") &&
        _holdsRecords(*db)) {
        db.reset();
        everOpened = false;
        levelDataUnreadable = "level.dat and level.dat_old are missing";
        _setState(LevelStorageState::Corrupted,
                  "level.dat and level.dat_old of " + this->fullPath +
                      " are missing, but its database holds records: the world was left as it is");
        return;
    }
    if (db != nullptr) {
        _tellLossAtOpen(listed, probe.saveMarker);
    }
    for (const std::string& told : {fellBack, readRepairReport(this->fullPath)}) {
        if (!told.empty()) {
            repairs = repairs.empty() ? told : repairs + "; " + told;
        }
    }

    // The local player of an old world lives in "level.dat", which keeps it
    // only until the level first saves its settings: move it now.
    if (db != nullptr && !probe.playerTag.isEmpty() && hasKey(kLocalPlayerKey).isNotFound()) {
        _putTag(kLocalPlayerKey, probe.playerTag);
    }
}

leveldb::Status DBStorage::_open(const std::string& path) {
    // Without CURRENT leveldb would make a new database and delete every
    // table and log it does not list: a folder that holds any is damaged.
    if (!env.FileExists(path + "/CURRENT") && _holdsDatabaseFiles(env, path)) {
        RepairOutcome repaired = _repair();
        if (!repaired.status.ok()) {
            return repaired.status;
        }
        repaired.why = path + "/CURRENT was missing";
        openRepair = std::move(repaired);
        options.create_if_missing = false;
    }
    logMissing = !openRepair.has_value() && _logDeleted(env, path);
    logsCutShort = openRepair.has_value() ? std::string() : _logsCutShort(env, path);
    leveldb::DB* opened = nullptr;
    leveldb::Status status = leveldb::DB::Open(options, path, &opened);
    // Records after damage in a log file are dropped when it is read back.
    logDropped = static_cast<RecoveryLog&>(*recoveryLog).take();
    // A table that is not the size the database recorded, or whose blocks
    // do not match their checksums, was cut short, replaced or damaged, and
    // its records cannot all be read: repaired now, so that the loss is found
    // and told at the open, not by reads in play.
    std::string damagedTables;
    if (status.ok() && !openRepair.has_value()) {
        damagedTables = _damagedTables(*opened);
    }
    if (!damagedTables.empty()) {
        delete opened;
        opened = nullptr;
        RepairOutcome repaired = _repair();
        status = repaired.status;
        if (status.ok()) {
            options.create_if_missing = false;
            status = leveldb::DB::Open(options, path, &opened);
        }
        if (status.ok()) {
            repaired.why = damagedTables;
            openRepair = std::move(repaired);
        }
    }
    if (!status.ok() && !openRepair.has_value()) {
        RepairOutcome repaired = _repair();
        if (repaired.status.ok()) {
            options.create_if_missing = false;
            const leveldb::Status again = leveldb::DB::Open(options, path, &opened);
            if (again.ok()) {
                repaired.why = "it did not open: " + status.ToString();
                for (const std::string& entry : logDropped) {
                    repaired.why += "; " + entry;
                }
                openRepair = std::move(repaired);
            }
            status = again;
        }
    }
    if (status.ok()) {
        db.reset(opened);
        everOpened = true;
    }
    for (std::string& entry : static_cast<RecoveryLog&>(*recoveryLog).take()) {
        logDropped.push_back(std::move(entry));
    }
    return status;
}

std::string DBStorage::_checkSaveMarker(int64_t expected) {
    // Read apart from _get: a marker in a damaged block says nothing of
    // the world, whose records the repair at the close looks after; the
    // world opens as it would without the marker.
    std::string value;
    const leveldb::Status read = db->Get(readOptions, kSaveMarkerKey, &value);
    if (!read.ok() && !read.IsNotFound()) {
        return {};
    }
    int64_t held = 0;
    if (read.ok() && value.size() == sizeof(int64_t)) {
        StringByteInput in(value);
        held = in.readLongLong();
    }
    {
        std::lock_guard lock(levelDatMutex);
        savedMarker = held;
    }
    if (expected <= held) {
        return {};
    }
    // level.dat's next write records what the database holds, so the loss is
    // found once (an open killed before that write finds it again).
    return "does not hold the last save: level.dat records save " + std::to_string(expected) +
           ", but the database holds " +
           (held > 0 ? "only save " + std::to_string(held) + ", and what was saved after it is lost"
                     : std::string("no save, and what was saved is lost"));
}

DBStorage::~DBStorage() {
    if (pendingSaves.load() > 0) {
        if (WorkerPool* pool = WorkerPool::instance()) {
            for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
                worker->sync();
            }
        }
    }
    db.reset();
    if (everOpened && isCorrupted()) {
        _repairOnClose();
    }
}

void DBStorage::_setState(LevelStorageState newState, std::string newMessage) {
    std::lock_guard lock(stateMutex);
    state = newState;
    message = std::move(newMessage);
}

void DBStorage::_noteReadFailure(const StorageStatus& failure) {
    std::lock_guard lock(stateMutex);
    if (state == LevelStorageState::Ok) {
        state = failure.toState();
        message = failure.message();
    }
}

void DBStorage::_keepFailure(const StorageStatus& failure) {
    std::lock_guard lock(stateMutex);
    if (failureSinceSync.isOk()) {
        failureSinceSync = failure;
    }
}

std::string DBStorage::_unreadableWhy(const std::string& key) const {
    std::lock_guard lock(stateMutex);
    const auto it = unreadableKeys.find(key);
    return it != unreadableKeys.end() ? it->second : std::string();
}

void DBStorage::_setUnreadable(const std::string& key, const std::string& why) {
    std::lock_guard lock(stateMutex);
    if (!why.empty()) {
        unreadableKeys.insert_or_assign(key, why);
    } else {
        unreadableKeys.erase(key);
    }
}

bool DBStorage::loadLevelData(LevelData& data) {
    const StorageStatus read = _readLevelDat(fullPath, data, env);
    {
        std::lock_guard lock(stateMutex);
        levelDataUnreadable = read.isReadable()        ? std::string()
                              : read.message().empty() ? "a read failed"
                                                       : read.message();
    }
    if (!read.isReadable()) {
        _noteReadFailure(read);
    }
    return read.isOk();
}

std::unique_ptr<ChunkSource> DBStorage::createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                           int32_t storageVersion) {
    // The old world's files hold one dimension's chunks: the overworld's.
    const bool overworld = generator->dimension == nullptr || generator->dimension->id == 0;
    auto storage = std::make_unique<DBChunkStorage>(std::move(generator), *this);
    if (storageVersion > LegacyChunkStorage::kLastLegacyStorageVersion || !overworld) {
        return storage;
    }
    return std::make_unique<LegacyChunkStorage>(std::move(storage), *this, storageVersion);
}

bool DBStorage::saveLevelData(const LevelData& data) {
    WorkerPool* pool = WorkerPool::instance();
    if (!levelDataInBackground || db == nullptr || pool == nullptr ||
        pool->getWorkers(WorkerRole::IO).empty()) {
        return _writeLevelData(data);
    }
    pendingSaves.fetch_add(1);
    pool->pickWorker(WorkerRole::IO)
        .queue(
            [this, written = std::make_shared<LevelData>(data)] {
                (void)_writeLevelData(*written);
                pendingSaves.fetch_sub(1);
                return true;
            },
            nullptr, kSavePriority);
    return true;
}

bool DBStorage::_writeLevelData(const LevelData& data) {
    std::string unreadable;
    {
        std::lock_guard lock(stateMutex);
        unreadable = levelDataUnreadable;
    }
    if (!unreadable.empty()) {
        _keepFailure(StorageStatus::ioError("level.dat of " + fullPath +
                                            " was not saved: it could not be read (" + unreadable +
                                            "), and is kept as it is"));
        return false;
    }
    std::lock_guard lock(levelDatMutex);
    auto recorded = std::make_unique<LevelData>(data);
    if (db != nullptr) {
        recorded->saveMarker = savedMarker;
    }
    const StorageStatus written = _writeLevelDat(fullPath, *recorded, env);
    if (written.isOk()) {
        savedLevelData = std::move(recorded);
        return true;
    }
    _setState(LevelStorageState::Corrupted, written.message());
    _keepFailure(written);
    return false;
}

void DBStorage::savePlayerData(const std::string& playerName, std::string value) {
    _saveAsync(getPlayerKey(playerName), std::move(value));
}

void DBStorage::removePlayerData(const std::string& playerName) {
    _removeAsync(getPlayerKey(playerName));
}

void DBStorage::saveData(const std::string& key, std::string value) {
    _saveAsync(key, std::move(value));
}

bool DBStorage::isCorrupted() const {
    std::lock_guard lock(stateMutex);
    return state == LevelStorageState::Corrupted;
}

StorageStatus DBStorage::sync() {
    if (db == nullptr) {
        return StorageStatus::ioError("the world database of " + fullPath + " is not open");
    }
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
            worker->sync();
        }
    }
    if (const int64_t number = _nextSaveNumber(); _writeSaveMarker(number)) {
        _noteSaveMarker(number);
    }
    return _takeFailure();
}

int64_t DBStorage::_nextSaveNumber() {
    std::lock_guard lock(levelDatMutex);
    return savedMarker + 1;
}

static_assert(DBStorage::kBackgroundSyncPriority > DBChunkStorage::kDiscardPriority &&
              DBStorage::kBackgroundSyncPriority > DBChunkStorage::kLiveSavePriority);

void DBStorage::syncInBackground(std::function<void(StorageStatus)> done) {
    WorkerPool* pool = WorkerPool::instance();
    if (db == nullptr || pool == nullptr || pool->getWorkers(WorkerRole::IO).empty()) {
        done(sync());
        return;
    }
    // Counted until the completion ran: the destructor then waits for it.
    pendingSaves.fetch_add(1);
    const int64_t number = _nextSaveNumber();
    pool->pickWorker(WorkerRole::IO)
        .queue(
            [this, number] {
                // level.dat's write with the number too: nothing of it
                // holds the frame.
                if (_writeSaveMarker(number)) {
                    _noteSaveMarker(number);
                }
                return true;
            },
            [this, done = std::move(done)] {
                pendingSaves.fetch_sub(1);
                done(_takeFailure());
            },
            kBackgroundSyncPriority);
}

bool DBStorage::_writeSaveMarker(int64_t number) {
    leveldb::WriteBatch marker;
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeLongLong(number);
    marker.Put(kSaveMarkerKey, bytes);
    if (!_checkStatus(_commit(marker, true))) {
        return false;
    }
    _moveLogToTable();
    return true;
}

void DBStorage::_noteSaveMarker(int64_t number) {
    std::unique_ptr<LevelData> again;
    {
        std::lock_guard lock(levelDatMutex);
        // A blocking sync may have gone past a background one meanwhile.
        savedMarker = std::max(savedMarker, number);
        // Written again only when the database holds the save for certain.
        if (savedLevelData != nullptr && savedLevelData->saveMarker < savedMarker) {
            again = std::make_unique<LevelData>(*savedLevelData);
        }
    }
    if (again != nullptr) {
        (void)_writeLevelData(*again);
    }
}

void DBStorage::setLevelDataInBackground(bool inBackground) {
    levelDataInBackground = inBackground;
}

StorageStatus DBStorage::_takeFailure() {
    std::lock_guard lock(stateMutex);
    return std::exchange(failureSinceSync, StorageStatus::ok());
}

StorageStatus DBStorage::loadData(const std::string& key, std::string& value) {
    return _get(key, value);
}

LevelStorageResult DBStorage::getState() const {
    std::lock_guard lock(stateMutex);
    return {state, message, repairs};
}

std::string DBStorage::getPlayerKey(std::string_view playerName) {
    if (playerName.empty() || playerName == kLocalPlayerKey) {
        return kLocalPlayerKey;
    }
    return kPlayerKeyPrefix + std::string(playerName);
}

StorageStatus DBStorage::loadPlayerData(const std::string& playerName, std::unique_ptr<CompoundTag>& out) {
    out.reset();
    if (db == nullptr) {
        return StorageStatus::notFound(getPlayerKey(playerName));
    }
    const StorageStatus stored = loadTag(getPlayerKey(playerName), out);
    if (!stored.isNotFound()) {
        return stored; // found, or unreadable: nothing is imported over it
    }
    return playerName.empty() ? _importLevelDatPlayer(out) : _importLegacyPlayer(playerName, out);
}

StorageStatus DBStorage::_importLegacyPlayer(const std::string& playerName,
                                             std::unique_ptr<CompoundTag>& out) {
    const std::string key = getPlayerKey(playerName);
    // The name may come from a network login: only a plain name may become
    // part of a path that is read and deleted.
    if (!_isSafePlayerFileName(playerName)) {
        return StorageStatus::notFound(key);
    }
    const std::string path = fullPath + "/players/" + Util::toLower(playerName) + ".dat";
    std::string bytes;
    const StorageStatus read = _readLegacyPlayerFile(env, path, bytes);
    if (read.isIoError()) {
        // Its player may be in there: no new one is saved in its place.
        _noteReadFailure(read);
        _setUnreadable(key, read.message());
        return read;
    }
    if (!read.isOk()) {
        return StorageStatus::notFound(key); // none, or one that is short: it stays
    }
    std::unique_ptr<CompoundTag> tag = _decodeRootCompound(bytes);
    if (tag == nullptr) {
        return StorageStatus::notFound(key);
    }
    if (_putTag(key, *tag)) {
        File::removePath(path);
        File::removePath(fullPath + "/players");
    }
    out = std::move(tag);
    return StorageStatus::ok();
}

StorageStatus DBStorage::_importLevelDatPlayer(std::unique_ptr<CompoundTag>& out) {
    LevelData data;
    const StorageStatus read = _readLevelDat(fullPath, data, env);
    if (!read.isReadable()) {
        _noteReadFailure(read);
        _setUnreadable(kLocalPlayerKey, read.message());
        return read;
    }
    if (!read.isOk() || data.playerTag.isEmpty()) {
        return StorageStatus::notFound(kLocalPlayerKey);
    }
    out = data.playerTag.clone();
    _putTag(kLocalPlayerKey, *out);
    return StorageStatus::ok();
}

std::vector<std::string> DBStorage::getSavedPlayerNames() {
    std::vector<std::string> names{kLocalPlayerKey};
    if (db == nullptr) {
        return names;
    }
    const leveldb::Slice prefix(kPlayerKeyPrefix);
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(readOptions));
    for (it->Seek(prefix); it->Valid() && it->key().starts_with(prefix); it->Next()) {
        names.emplace_back(it->key().data() + prefix.size(), it->key().size() - prefix.size());
    }
    if (!it->status().ok()) {
        _noteReadFailure(StorageStatus::fromLeveldb(it->status()).withContext("the list of saved players"));
    }
    return names;
}

StorageStatus DBStorage::_loadRecords(std::string_view prefix, DBChunkRecords& out) const {
    if (db == nullptr) {
        return StorageStatus::notFound(_describeKey(prefix));
    }
    // One point read per known tag, in key order, from one snapshot: the
    // Bloom filters answer a missing tag without touching a table, where a
    // prefix seek visits a block of every level-0 file. Other tags are never
    // read, as no chunk reader knows them.
    static constexpr char kTags[] = {
        DBChunkKey::kTerrain,   DBChunkKey::kTileEntities, DBChunkKey::kEntities, DBChunkKey::kPendingTicks,
        DBChunkKey::kExtraData, DBChunkKey::kBiomeStates,  DBChunkKey::kVersion};
    static_assert(DBChunkKey::kBiomeStates < DBChunkKey::kVersion);
    char key[16];
    KUBRIN_ASSERT(prefix.size() < sizeof(key), "a chunk prefix is 8 or 12 bytes");
    std::memcpy(key, prefix.data(), prefix.size());
    leveldb::ReadOptions options = readOptions;
    const leveldb::Snapshot* snapshot = db->GetSnapshot();
    options.snapshot = snapshot;
    StorageStatus result = StorageStatus::notFound(_describeKey(prefix));
    std::string value;
    for (const char tag : kTags) {
        key[prefix.size()] = tag;
        const leveldb::Status status = db->Get(options, leveldb::Slice(key, prefix.size() + 1), &value);
        if (status.IsNotFound()) {
            continue;
        }
        if (!status.ok()) {
            result = StorageStatus::fromLeveldb(status).withContext(_describeKey(prefix));
            break;
        }
        DBChunkRecords::Entry entry;
        entry.tag.assign(1, tag);
        entry.start = static_cast<int32_t>(out.buffer.size());
        out.buffer.append(value);
        entry.end = static_cast<int32_t>(out.buffer.size());
        out.entries.push_back(std::move(entry));
        result = StorageStatus::ok();
    }
    db->ReleaseSnapshot(snapshot);
    return result;
}

StorageStatus DBStorage::_get(std::string_view key, std::string& out) {
    out.clear();
    const std::string name(key);
    if (db == nullptr) {
        return StorageStatus::notFound(_describeKey(key));
    }
    const leveldb::Status status = db->Get(readOptions, leveldb::Slice(key.data(), key.size()), &out);
    if (!status.ok() && !status.IsNotFound()) {
        out.clear();
        const StorageStatus why = StorageStatus::fromLeveldb(status);
        _noteReadFailure(why.withContext(_describeKey(key)));
        _setUnreadable(name, why.message());
        return why.withContext(_describeKey(key));
    }
    _setUnreadable(name, {});
    if (!status.ok() || out.empty()) {
        out.clear();
        return StorageStatus::notFound(_describeKey(key));
    }
    return StorageStatus::ok();
}

StorageStatus DBStorage::hasKey(std::string_view key) {
    if (db == nullptr) {
        return StorageStatus::notFound(_describeKey(key));
    }
    const leveldb::Slice wanted(key.data(), key.size());
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(readOptions));
    it->Seek(wanted);
    if (!it->status().ok()) {
        const StorageStatus why = StorageStatus::fromLeveldb(it->status());
        _noteReadFailure(why.withContext(_describeKey(key)));
        _setUnreadable(std::string(key), why.message());
        return why.withContext(_describeKey(key));
    }
    if (it->Valid() && it->key() == wanted) {
        return StorageStatus::ok();
    }
    return StorageStatus::notFound(_describeKey(key));
}

bool DBStorage::_put(std::string_view key, std::string_view value) {
    if (db == nullptr) {
        return false;
    }
    const std::string name(key);
    if (const std::string why = _unreadableWhy(name); !why.empty()) {
        _keepFailure(StorageStatus::ioError(_describeKey(key) + " was not saved: it could not be read (" +
                                            why + "), and is kept as it is"));
        return false;
    }
    leveldb::WriteBatch batch;
    batch.Put(leveldb::Slice(key.data(), key.size()), leveldb::Slice(value.data(), value.size()));
    return _checkStatus(_commit(batch, false), _describeKey(key));
}

bool DBStorage::_write(leveldb::WriteBatch& batch, const std::string& what) {
    if (db == nullptr) {
        return false;
    }
    return _checkStatus(_commit(batch, false), what);
}

leveldb::Status DBStorage::_commit(leveldb::WriteBatch& batch, bool synced) {
    std::lock_guard lock(writeMutex);
    // Noted first: an open after a power cut tells what the write lost. A
    // note that cannot be made stops the list, not the write, and fails the
    // storage as a failed write does (the same disk, the same folder).
    StorageStatus noted = keyList->noteWrite(batch);
    leveldb::WriteOptions writing = writeOptions;
    writing.sync = synced;
    const leveldb::Status status = db->Write(writing, &batch);
    // Synced after the write went: a process killed in between finds its
    // note and the write both there or both missing, and no write returns
    // before its note is on the disk.
    if (StorageStatus syncedNote = keyList->syncWrites(); noted.isOk()) {
        noted = std::move(syncedNote);
    }
    if (!noted.isOk()) {
        Log::write("the keys of the database are no longer followed: " + noted.message(), "DBStorage");
    }
    if (status.ok()) {
        keyList->applyWrite(batch);
        // The disk failed the database's folder: as a failed write of it.
        if (!noted.isOk()) {
            _setState(LevelStorageState::Corrupted, noted.message());
            _keepFailure(noted);
        }
    }
    return status;
}

void DBStorage::_moveLogToTable() {
    std::lock_guard lock(writeMutex);
    const std::string path = fullPath + "/db";
    const uint64_t before = _manifestLogNumber(env, path);
    // A range that no table overlaps: only the log's memory table is
    // written out, into a synced table that a synced manifest names.
    const leveldb::Slice none;
    db->CompactRange(&none, &none);
    // A failed flush leaves a background error, which the next write
    // answers with; a new log that could not be made leaves the manifest
    // naming the old one. Either way the list keeps the log's writes.
    leveldb::WriteBatch nothing;
    if (const leveldb::Status after = db->Write(writeOptions, &nothing); !after.ok()) {
        (void)_checkStatus(after, "the move of the database's log into a table");
        return;
    }
    const uint64_t after = _manifestLogNumber(env, path);
    if (before != 0 && after != 0 && after <= before) {
        (void)_checkStatus(leveldb::Status::IOError(path, "its log could not be moved into a table"));
        return;
    }
    // Without a manifest to tell, the list keeps the writes it follows.
    if (before == 0 || after == 0) {
        return;
    }
    if (const StorageStatus written = keyList->rewrite(); !written.isOk()) {
        Log::write("the keys of the database are not followed: " + written.message(), "DBStorage");
        _setState(LevelStorageState::Corrupted, written.message());
        _keepFailure(written);
    }
    // A folder sync that failed after a rename in the database's folder (the
    // list's, or one of the database's own) is the save's outcome.
    if (const leveldb::Status lost = env._takeLostSync(path); !lost.ok()) {
        (void)_checkStatus(lost, "the database's folder");
    }
}

void DBStorage::_compactAll() {
    if (db != nullptr) {
        db->CompactRange(nullptr, nullptr);
    }
}

bool DBStorage::_checkStatus(const leveldb::Status& status, const std::string& what) {
    if (status.ok()) {
        return true;
    }
    _setState(LevelStorageState::Corrupted, status.ToString());
    const StorageStatus failure = StorageStatus::fromLeveldb(status);
    _keepFailure(what.empty() ? failure : failure.withContext(what));
    return false;
}

void DBStorage::_saveAsync(std::string key, std::string value) {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr || pool->getWorkers(WorkerRole::IO).empty()) {
        _put(key, value);
        return;
    }
    pendingSaves.fetch_add(1);
    pool->pickWorker(WorkerRole::IO)
        .queue(
            [this, key = std::move(key), value = std::move(value)] {
                _put(key, value);
                pendingSaves.fetch_sub(1);
                return true;
            },
            nullptr, kSavePriority);
}

void DBStorage::_removeAsync(std::string key) {
    auto remove = [this](const std::string& name) {
        // Through the batch path, so that the key list hears of the removal.
        if (db != nullptr && _unreadableWhy(name).empty()) {
            leveldb::WriteBatch batch;
            batch.Delete(name);
            (void)_write(batch, _describeKey(name));
        }
    };
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr || pool->getWorkers(WorkerRole::IO).empty()) {
        remove(key);
        return;
    }
    pendingSaves.fetch_add(1);
    pool->pickWorker(WorkerRole::IO)
        .queue(
            [this, remove, key = std::move(key)] {
                remove(key);
                pendingSaves.fetch_sub(1);
                return true;
            },
            nullptr, kSavePriority);
}

StorageStatus DBStorage::loadTag(const std::string& key, std::unique_ptr<CompoundTag>& out) {
    out.reset();
    scratch.clear();
    if (StorageStatus read = _get(key, scratch); !read.isOk()) {
        return read;
    }
    out = _decodeRootCompound(scratch);
    if (out == nullptr) {
        const StorageStatus failure = StorageStatus::corrupt(_describeKey(key) + ": does not decode");
        _noteReadFailure(failure);
        _setUnreadable(key, "it does not decode");
        return failure;
    }
    return StorageStatus::ok();
}

void DBStorage::_saveTagAsync(std::string key, const CompoundTag& tag) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    _saveAsync(std::move(key), std::move(bytes));
}

bool DBStorage::_putTag(const std::string& key, const CompoundTag& tag) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    return _put(key, bytes);
}
