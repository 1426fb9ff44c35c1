#include "world/level/storage/DBStorage.h"

#include "Core/File/File.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Threading/WorkerPool.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "util/Util.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBChunkStorage.h"
#include "world/level/storage/LegacyChunkStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"

#include <leveldb/cache.h>
#include <leveldb/comparator.h>
#include <leveldb/db.h>
#include <leveldb/filter_policy.h>
#include <leveldb/iterator.h>
#include <leveldb/status.h>
#include <leveldb/write_batch.h>

#include <cstdio>

namespace {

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
    readOptions.verify_checksums = false;
    readOptions.fill_cache = true;
    writeOptions.sync = false;

    // A settings file that exists but does not decode must not be replaced
    // by the defaults of a new world.
    LevelData probe;
    if (_readLevelDatChecked(this->fullPath, probe) == LevelDatRead::Damaged) {
        levelDataDamaged = true;
        _setState(LevelStorageState::Corrupted,
                  "level.dat and level.dat_old of " + this->levelId + " cannot be read");
        return;
    }

    const std::string path = this->fullPath + "/db";
    File::createDirectories(path);

    const AppPlatform* platform = AppPlatform::instance();
    const MemoryBudget budget = chooseMemoryBudget(platform != nullptr ? platform->getAvailableMemory() : 0);
    filterPolicy.reset(leveldb::NewBloomFilterPolicy(kBloomBitsPerKey));
    cache.reset(leveldb::NewLRUCache(budget.blockCacheSize));
    compressor = std::make_unique<leveldb::ZlibCompressor>(kZlibDefaultLevel);

    options.comparator = leveldb::BytewiseComparator();
    options.create_if_missing = true;
    options.error_if_exists = false;
    options.paranoid_checks = false;
    options.env = &env;
    options.info_log = nullptr;
    options.write_buffer_size = budget.writeBufferSize;
    options.max_open_files = kMaxOpenFiles;
    options.block_cache = cache.get();
    options.block_size = kBlockSize;
    options.block_restart_interval = kBlockRestartInterval;
    options.blockCompressors[0] = compressor.get();
    options.filter_policy = filterPolicy.get();

    leveldb::DB* opened = nullptr;
    const leveldb::Status status = leveldb::DB::Open(options, path, &opened);
    if (status.ok()) {
        db.reset(opened);
    } else {
        _repair();
    }
    _setState(_stateOf(status), status.ToString());

    // The local player of an old world lives in "level.dat", which keeps it
    // only until the level first saves its settings: move it now.
    if (db != nullptr && !probe.playerTag.isEmpty() && !hasKey(kLocalPlayerKey)) {
        _putTag(kLocalPlayerKey, probe.playerTag);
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
    if (isCorrupted() && !levelDataDamaged) {
        _repair();
    }
}

void DBStorage::_repair() {
    // Repair takes no lock of its own: hold the database's, and leave a
    // database alone that another open holds.
    const std::string path = fullPath + "/db";
    leveldb::FileLock* lock = nullptr;
    if (!options.env->LockFile(path + "/LOCK", &lock).ok()) {
        return;
    }
    leveldb::RepairDB(path, options);
    options.env->UnlockFile(lock);
}

void DBStorage::_setState(LevelStorageState newState, std::string newMessage) {
    std::lock_guard lock(stateMutex);
    state = newState;
    message = std::move(newMessage);
}

bool DBStorage::loadLevelData(LevelData& data) {
    return _readLevelDat(fullPath, data);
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
    if (levelDataDamaged) {
        return false;
    }
    if (_writeLevelDat(fullPath, data, env)) {
        return true;
    }
    _setState(LevelStorageState::Corrupted, "level.dat of " + levelId + " could not be written");
    return false;
}

void DBStorage::savePlayerData(const std::string& playerName, std::string value) {
    _saveAsync(getPlayerKey(playerName), std::move(value));
}

void DBStorage::saveData(const std::string& key, std::string value) {
    _saveAsync(key, std::move(value));
}

bool DBStorage::isCorrupted() const {
    std::lock_guard lock(stateMutex);
    return state == LevelStorageState::Corrupted;
}

bool DBStorage::sync() {
    if (db == nullptr) {
        return false;
    }
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
            worker->sync();
        }
    }
    leveldb::WriteOptions synced;
    synced.sync = true;
    leveldb::WriteBatch nothing;
    return _checkStatus(db->Write(synced, &nothing)) && !isCorrupted();
}

std::string DBStorage::loadData(const std::string& key) {
    scratch.clear();
    _get(key, scratch);
    return scratch;
}

LevelStorageResult DBStorage::getState() const {
    std::lock_guard lock(stateMutex);
    return {state, message};
}

std::string DBStorage::getPlayerKey(std::string_view playerName) {
    if (playerName.empty() || playerName == kLocalPlayerKey) {
        return kLocalPlayerKey;
    }
    return kPlayerKeyPrefix + std::string(playerName);
}

std::unique_ptr<CompoundTag> DBStorage::loadPlayerData(const std::string& playerName) {
    if (db == nullptr) {
        return nullptr;
    }
    if (std::unique_ptr<CompoundTag> tag = loadTag(getPlayerKey(playerName))) {
        return tag;
    }
    return playerName.empty() ? _importLevelDatPlayer() : _importLegacyPlayer(playerName);
}

std::unique_ptr<CompoundTag> DBStorage::_importLegacyPlayer(const std::string& playerName) {
    // The name may come from a network login: only a plain name may become
    // part of a path that is read and deleted.
    if (!_isSafePlayerFileName(playerName)) {
        return nullptr;
    }
    const std::string folder = fullPath + "/players/";
    const std::string path = folder + Util::toLower(playerName) + ".dat";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    std::string header(kLegacyPlayerHeaderBytes, '\0');
    std::string bytes;
    bool complete = false;
    if (std::fread(header.data(), 1, header.size(), file) == header.size()) {
        StringByteInput in(header, 8);
        const int32_t length = in.readInt();
        if (length > 0 && length <= File::getFileSize(file)) {
            bytes.resize(static_cast<size_t>(length));
            complete = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        }
    }
    std::fclose(file);
    if (!complete) {
        return nullptr;
    }
    std::unique_ptr<CompoundTag> tag = _decodeRootCompound(bytes);
    if (tag == nullptr || !_putTag(getPlayerKey(playerName), *tag)) {
        return tag;
    }
    File::removePath(path);
    File::removePath(fullPath + "/players");
    return tag;
}

std::unique_ptr<CompoundTag> DBStorage::_importLevelDatPlayer() {
    LevelData data;
    if (!_readLevelDat(fullPath, data) || data.playerTag.isEmpty()) {
        return nullptr;
    }
    std::unique_ptr<CompoundTag> tag = data.playerTag.clone();
    _putTag(kLocalPlayerKey, *tag);
    return tag;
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
    return names;
}

bool DBStorage::_loadRecords(std::string_view prefix, DBChunkRecords& out, leveldb::Status* status) const {
    if (db == nullptr) {
        return false;
    }
    const leveldb::Slice start(prefix.data(), prefix.size());
    bool found = false;
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(readOptions));
    for (it->Seek(start); it->Valid() && it->key().starts_with(start); it->Next()) {
        const leveldb::Slice key = it->key();
        const leveldb::Slice value = it->value();
        DBChunkRecords::Entry entry;
        entry.tag.assign(key.data() + prefix.size(), key.size() - prefix.size());
        entry.start = static_cast<int32_t>(out.buffer.size());
        out.buffer.append(value.data(), value.size());
        entry.end = static_cast<int32_t>(out.buffer.size());
        out.entries.push_back(std::move(entry));
        found = true;
    }
    if (status != nullptr) {
        *status = it->status();
    }
    return found;
}

bool DBStorage::_get(std::string_view key, std::string& out) const {
    if (db == nullptr) {
        return false;
    }
    const leveldb::Status status = db->Get(readOptions, leveldb::Slice(key.data(), key.size()), &out);
    return status.ok() && !out.empty();
}

bool DBStorage::hasKey(std::string_view key) const {
    if (db == nullptr) {
        return false;
    }
    const leveldb::Slice wanted(key.data(), key.size());
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(readOptions));
    it->Seek(wanted);
    return it->Valid() && it->key() == wanted;
}

bool DBStorage::_put(std::string_view key, std::string_view value) {
    if (db == nullptr) {
        return false;
    }
    return _checkStatus(db->Put(writeOptions, leveldb::Slice(key.data(), key.size()),
                                leveldb::Slice(value.data(), value.size())));
}

bool DBStorage::_write(leveldb::WriteBatch& batch) {
    if (db == nullptr) {
        return false;
    }
    return _checkStatus(db->Write(writeOptions, &batch));
}

void DBStorage::_compactAll() {
    if (db != nullptr) {
        db->CompactRange(nullptr, nullptr);
    }
}

bool DBStorage::_checkStatus(const leveldb::Status& status) {
    if (status.ok()) {
        return true;
    }
    _setState(LevelStorageState::Corrupted, status.ToString());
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

std::unique_ptr<CompoundTag> DBStorage::loadTag(const std::string& key) {
    scratch.clear();
    if (!_get(key, scratch)) {
        return nullptr;
    }
    return _decodeRootCompound(scratch);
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
