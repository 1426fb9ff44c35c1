#include "world/level/storage/DBStorage.h"

#include "Core/Debug/DebugUtils.h"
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
#include "world/level/storage/DamagedTable.h"
#include "world/level/storage/LegacyChunkStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/PosixEnv.h"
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
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string _describeKey(std::string_view key);

bool _readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[65536];
    for (size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

// How many chunk, player and other records the table set aside held that
// the repair did not keep, and which chunks, as far as its bytes tell.
std::string _describeLoss(const std::string& name, const DamagedTable& table) {
    constexpr size_t kChunksNamed = 20;
    std::set<std::tuple<int32_t, int32_t, int32_t>> chunks;
    int32_t chunkRecords = 0;
    std::vector<std::string> players;
    std::vector<std::string> others;
    for (const std::string& key : table.lostKeys) {
        ChunkPos pos;
        int32_t dimension = 0;
        char tag = 0;
        if (DBChunkKey::parse(key, pos, dimension, tag)) {
            ++chunkRecords;
            chunks.emplace(dimension, pos.x, pos.z);
        } else if (key == DBStorage::kLocalPlayerKey || key.starts_with(DBStorage::kPlayerKeyPrefix)) {
            players.push_back(key);
        } else {
            others.push_back(key);
        }
    }
    std::string text = "of table " + name + " the repair could not keep " + std::to_string(chunkRecords) +
                       " chunk record" + (chunkRecords == 1 ? "" : "s") + " of " +
                       std::to_string(chunks.size()) + " chunk" + (chunks.size() == 1 ? "" : "s");
    size_t named = 0;
    for (const auto& [dimension, x, z] : chunks) {
        if (named == kChunksNamed) {
            text += " and " + std::to_string(chunks.size() - kChunksNamed) + " more";
            break;
        }
        text += std::string(named == 0 ? " at" : ",") + " (" + std::to_string(x) + ", " + std::to_string(z) +
                (dimension == 0 ? std::string() : " in dimension " + std::to_string(dimension)) + ")";
        ++named;
    }
    const auto list = [](const std::vector<std::string>& keys) {
        std::string names;
        for (const std::string& key : keys) {
            names += (names.empty() ? " (" : ", ") + _describeKey(key).substr(11);
        }
        return names.empty() ? names : names + ")";
    };
    text += ", " + std::to_string(players.size()) + " player record" + (players.size() == 1 ? "" : "s") +
            list(players) + " and " + std::to_string(others.size()) + " other record" +
            (others.size() == 1 ? "" : "s") + list(others);
    if (table.blocksReadInPart > 0) {
        text += table.blocksReadInPart == 1
                    ? "; one of its blocks could be read only in part, and what else it held is unknown"
                    : "; " + std::to_string(table.blocksReadInPart) +
                          " of its blocks could be read only in part, and what else they held is unknown";
    }
    if (table.stoppedShort) {
        text += "; it could be read only up to a damaged or missing part, and what followed is unknown";
    }
    return text;
}

// The lines a repair logs, and from them what it lost.
class RepairLog : public leveldb::Logger {
public:
    void Logv(const char* format, std::va_list arguments) override {
        char line[1024];
        std::vsnprintf(line, sizeof line, format, arguments);
        std::string text = line;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        lines.push_back(std::move(text));
    }

    // The lines that tell of damage: a table or log that could not be read
    // whole, what the tables set aside held that was not kept, and where the
    // damaged files went; empty when the repair lost nothing.
    std::string lossSummary(const std::string& path) const {
        std::string summary;
        bool lost = false;
        std::string counted;
        for (const std::string& line : lines) {
            if (const std::string table = _archivedTable(line); !table.empty()) {
                const size_t slash = table.rfind('/');
                const std::string name = table.substr(slash + 1);
                const std::string aside = table.substr(0, slash) + "/lost/" + name;
                if (std::string bytes; _readWholeFile(aside, bytes)) {
                    counted += "; " + _describeLoss(name, DamagedTable::read(bytes));
                }
            }
        }
        for (const std::string& line : lines) {
            const bool damage = line.find("Corruption") != std::string::npos ||
                                line.find("ignoring") != std::string::npos ||
                                line.find("unparsable") != std::string::npos ||
                                line.find("conversion failed") != std::string::npos ||
                                line.find("entries repaired") != std::string::npos;
            const bool archivedTable =
                line.starts_with("Archiving ") &&
                (line.find(".ldb:") != std::string::npos || line.find(".sst:") != std::string::npos);
            if (damage || archivedTable) {
                summary += (summary.empty() ? "" : "; ") + line;
                lost = lost || damage;
            }
        }
        if (!lost) {
            return {};
        }
        return "the database in " + path + " was repaired: " + summary + counted +
               "; the damaged files were moved to " + path + "/lost";
    }

private:
    // The table a line "Archiving <path>: OK" moved aside; empty for any
    // other line.
    static std::string _archivedTable(const std::string& line) {
        static constexpr std::string_view kStart = "Archiving ";
        static constexpr std::string_view kEnd = ": OK";
        if (!line.starts_with(kStart) || !line.ends_with(kEnd)) {
            return {};
        }
        std::string path = line.substr(kStart.size(), line.size() - kStart.size() - kEnd.size());
        return path.ends_with(".ldb") || path.ends_with(".sst") ? path : std::string();
    }

    std::vector<std::string> lines;
};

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

// Whether every table the database lists is there at the size it recorded.
bool _tablesWhole(leveldb::Env& env, leveldb::DB& db, const std::string& path) {
    std::string listed;
    if (!db.GetProperty("leveldb.sstables", &listed)) {
        return true;
    }
    // Lines " <number>:<size>[<smallest> .. <largest>]" under "--- level n ---".
    size_t at = 0;
    while (at < listed.size()) {
        size_t end = listed.find('\n', at);
        if (end == std::string::npos) {
            end = listed.size();
        }
        const std::string line = listed.substr(at, end - at);
        at = end + 1;
        unsigned long long number = 0;
        unsigned long long size = 0;
        if (line.empty() || line[0] != ' ' || std::sscanf(line.c_str(), " %llu:%llu[", &number, &size) != 2) {
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/%06llu", number);
        // A table a compaction has just replaced may be gone: only one that
        // is there at another size counts.
        uint64_t actual = 0;
        if ((env.GetFileSize(path + name + ".ldb", &actual).ok() ||
             env.GetFileSize(path + name + ".sst", &actual).ok()) &&
            actual != size) {
            return false;
        }
    }
    return true;
}

void _appendRepairReport(const std::string& folder, const std::string& line) {
    if (std::FILE* file = std::fopen((folder + DBStorage::kRepairReport).c_str(), "ab")) {
        const std::string text = line + "\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
        ::fsync(fileno(file));
        std::fclose(file);
    }
}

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
    std::string text = "the record \"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            text += c;
        } else {
            constexpr const char* kHex = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text + "\"";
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
        levelDataUnreadable = true;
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

    const leveldb::Status status = _open(path);
    _setState(_stateOf(status), status.ToString());
    // A world that was saved once (its name is written beside its settings)
    // and whose database holds records, but without either level.dat, lost
    // its settings: it is not a new world, and is left as it is.
    if (db != nullptr && settings.isNotFound() && env.FileExists(this->fullPath + "/levelname.txt") &&
        _holdsRecords(*db)) {
        db.reset();
        everOpened = false;
        levelDataUnreadable = true;
        _setState(LevelStorageState::Corrupted,
                  "level.dat and level.dat_old of " + this->fullPath +
                      " are missing, but its database holds records: the world was left as it is");
        return;
    }
    if (db != nullptr) {
        _checkSaveMarker(probe.saveMarker);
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
        const leveldb::Status repaired = _repair();
        if (!repaired.ok()) {
            return repaired;
        }
        repairs = path + "/CURRENT was missing: the database was rebuilt from its tables and logs";
        options.create_if_missing = false;
    }
    if (repairs.empty() && _logDeleted(env, path)) {
        _appendRepairReport(fullPath, "the log of the database in " + path +
                                          " is missing: what was written to it since its last table is lost");
    }
    leveldb::DB* opened = nullptr;
    leveldb::Status status = leveldb::DB::Open(options, path, &opened);
    // A table that is not the size the database recorded was cut short or
    // replaced, and its records cannot all be read: repaired now, so that
    // the loss is found and told at the open, not by reads in play.
    if (status.ok() && repairs.empty() && !_tablesWhole(env, *opened, path)) {
        delete opened;
        opened = nullptr;
        status = _repair();
        if (status.ok()) {
            options.create_if_missing = false;
            status = leveldb::DB::Open(options, path, &opened);
        }
        if (status.ok()) {
            repairs = "a table of the database in " + path + " was not whole, and the database was repaired";
        }
    }
    if (!status.ok() && repairs.empty() && _repair().ok()) {
        options.create_if_missing = false;
        const leveldb::Status again = leveldb::DB::Open(options, path, &opened);
        if (again.ok()) {
            repairs = "the database did not open (" + status.ToString() + ") and was repaired";
        }
        status = again;
    }
    if (status.ok()) {
        db.reset(opened);
        everOpened = true;
    }
    // Records after damage in a log file are dropped when it is read back:
    // lost, and told.
    if (const std::vector<std::string> dropped = static_cast<RecoveryLog&>(*recoveryLog).take();
        !dropped.empty()) {
        std::string line =
            "a log of the database in " + path + " was damaged, and what followed the damage is lost:";
        for (const std::string& entry : dropped) {
            line += " " + entry + ";";
        }
        line.pop_back();
        _appendRepairReport(fullPath, line);
    }
    return status;
}

void DBStorage::_checkSaveMarker(int64_t expected) {
    // Read apart from _get: a marker in a damaged block says nothing of
    // the world, whose records the repair at the close looks after; the
    // world opens as it would without the marker.
    std::string value;
    const leveldb::Status read = db->Get(readOptions, kSaveMarkerKey, &value);
    if (!read.ok() && !read.IsNotFound()) {
        return;
    }
    int64_t held = 0;
    if (read.ok() && value.size() == sizeof(int64_t)) {
        StringByteInput in(value);
        held = in.readLongLong();
    }
    savedMarker = held;
    if (expected <= held) {
        return;
    }
    // Told until it is shown; level.dat's next write records what the
    // database holds, so the loss is found once (an open killed before that
    // write finds it again, and tells it once).
    const std::string line =
        "the world database in " + fullPath + "/db does not hold the last save: level.dat records save " +
        std::to_string(expected) + ", but the database holds " +
        (held > 0 ? "only save " + std::to_string(held) + ", and what was saved after it is lost"
                  : std::string("no save, and what was saved is lost"));
    if (readRepairReport(fullPath).find(line) == std::string::npos) {
        _appendRepairReport(fullPath, line);
    }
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
        (void)_repair();
    }
}

leveldb::Status DBStorage::_repair() {
    // Repair takes no lock of its own: hold the database's, and leave a
    // database alone that another open holds.
    const std::string path = fullPath + "/db";
    leveldb::FileLock* lock = nullptr;
    if (const leveldb::Status locked = options.env->LockFile(path + "/LOCK", &lock); !locked.ok()) {
        return locked;
    }
    RepairLog log;
    leveldb::Options repairing = options;
    repairing.info_log = &log;
    // Checks every block it reads: a damaged one is left out and its table
    // moved to lost, never copied on as if whole.
    repairing.paranoid_checks = true;
    const leveldb::Status repaired = leveldb::RepairDB(path, repairing);
    options.env->UnlockFile(lock);
    if (const std::string lost = log.lossSummary(path); !lost.empty()) {
        _appendRepairReport(fullPath, lost);
    }
    return repaired;
}

std::string DBStorage::readRepairReport(const std::string& folder) {
    std::string text;
    if (std::FILE* file = std::fopen((folder + kRepairReport).c_str(), "rb")) {
        char chunk[4096];
        for (size_t got = 0;
             (got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < (1u << 16);) {
            text.append(chunk, got);
        }
        std::fclose(file);
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void DBStorage::clearRepairReport(const std::string& folder) {
    (void)std::remove((folder + kRepairReport).c_str());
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

bool DBStorage::_isUnreadable(const std::string& key) const {
    std::lock_guard lock(stateMutex);
    return unreadableKeys.contains(key);
}

void DBStorage::_setUnreadable(const std::string& key, bool unreadable) {
    std::lock_guard lock(stateMutex);
    if (unreadable) {
        unreadableKeys.insert(key);
    } else {
        unreadableKeys.erase(key);
    }
}

bool DBStorage::loadLevelData(LevelData& data) {
    const StorageStatus read = _readLevelDat(fullPath, data, env);
    {
        std::lock_guard lock(stateMutex);
        levelDataUnreadable = !read.isReadable();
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
    bool unreadable = false;
    {
        std::lock_guard lock(stateMutex);
        unreadable = levelDataUnreadable;
    }
    if (unreadable) {
        _keepFailure(StorageStatus::ioError("level.dat of " + fullPath +
                                            " was not saved: it could not be read, and is kept as it is"));
        return false;
    }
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
    const int64_t number = savedMarker + 1;
    if (_writeSaveMarker(number)) {
        _noteSaveMarker(number);
    }
    return _takeFailure();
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
    const int64_t number = savedMarker + 1;
    auto written = std::make_shared<std::atomic<bool>>(false);
    pool->pickWorker(WorkerRole::IO)
        .queue(
            [this, number, written] {
                written->store(_writeSaveMarker(number));
                return true;
            },
            [this, number, written, done = std::move(done)] {
                if (written->load()) {
                    _noteSaveMarker(number);
                }
                pendingSaves.fetch_sub(1);
                done(_takeFailure());
            },
            kBackgroundSyncPriority);
}

bool DBStorage::_writeSaveMarker(int64_t number) {
    leveldb::WriteOptions synced;
    synced.sync = true;
    leveldb::WriteBatch marker;
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeLongLong(number);
    marker.Put(kSaveMarkerKey, bytes);
    return _checkStatus(db->Write(synced, &marker));
}

void DBStorage::_noteSaveMarker(int64_t number) {
    // A blocking sync may have gone past a background one meanwhile.
    savedMarker = std::max(savedMarker, number);
    // Written again only when the database holds the save for certain.
    if (savedLevelData != nullptr && savedLevelData->saveMarker < savedMarker) {
        (void)saveLevelData(LevelData(*savedLevelData));
    }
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
        _setUnreadable(key, true);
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
        _setUnreadable(kLocalPlayerKey, true);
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
        const StorageStatus failure = StorageStatus::fromLeveldb(status).withContext(_describeKey(key));
        _noteReadFailure(failure);
        _setUnreadable(name, true);
        return failure;
    }
    _setUnreadable(name, false);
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
        const StorageStatus failure = StorageStatus::fromLeveldb(it->status()).withContext(_describeKey(key));
        _noteReadFailure(failure);
        _setUnreadable(std::string(key), true);
        return failure;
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
    if (_isUnreadable(name)) {
        _keepFailure(StorageStatus::ioError(_describeKey(key) +
                                            " was not saved: it could not be read, and is kept as it is"));
        return false;
    }
    return _checkStatus(db->Put(writeOptions, leveldb::Slice(key.data(), key.size()),
                                leveldb::Slice(value.data(), value.size())),
                        _describeKey(key));
}

bool DBStorage::_write(leveldb::WriteBatch& batch, const std::string& what) {
    if (db == nullptr) {
        return false;
    }
    return _checkStatus(db->Write(writeOptions, &batch), what);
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
        if (db != nullptr && !_isUnreadable(name)) {
            (void)_checkStatus(db->Delete(writeOptions, name), _describeKey(name));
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
        _setUnreadable(key, true);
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
