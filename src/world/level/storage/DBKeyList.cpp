#include "world/level/storage/DBKeyList.h"

#include "world/level/ChunkPos.h"
#include "world/level/storage/Crc32c.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBCoding.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/PosixEnv.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/iterator.h>
#include <leveldb/options.h>
#include <leveldb/write_batch.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kSnapshot = 1;
constexpr uint8_t kWrite = 2;
constexpr uint8_t kDeleted = 0;
constexpr uint8_t kPut = 1;
constexpr size_t kRecordHeader = 9; // length, CRC, type

void _putFixed32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

void _putVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void _putSigned(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    _putVarint(out, (bits << 1) ^ static_cast<uint32_t>(value >> 31));
}

bool _signed(std::string_view& in, int32_t& value) {
    uint64_t bits = 0;
    if (!DBCoding::varint(in, bits) || bits > UINT32_MAX) {
        return false;
    }
    const auto zigzag = static_cast<uint32_t>(bits);
    value = static_cast<int32_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
    return true;
}

void _putBytes(std::string& out, std::string_view bytes) {
    _putVarint(out, bytes.size());
    out.append(bytes);
}

bool _bytes(std::string_view& in, std::string_view& bytes) {
    uint64_t size = 0;
    if (!DBCoding::varint(in, size) || size > in.size()) {
        return false;
    }
    bytes = in.substr(0, size);
    in.remove_prefix(size);
    return true;
}

uint32_t _crc(std::string_view bytes) {
    return Crc32c::extend(0, bytes.data(), bytes.size());
}

// The tag's bit in a chunk's mask; -1 for none.
int _tagBit(char tag) {
    if (tag >= DBChunkKey::kTerrain && tag <= DBChunkKey::kBiomeStates) {
        return tag - DBChunkKey::kTerrain;
    }
    return tag == DBChunkKey::kVersion ? 6 : -1;
}

char _bitTag(int bit) {
    return bit == 6 ? DBChunkKey::kVersion : static_cast<char>(DBChunkKey::kTerrain + bit);
}

// Whether key is a chunk record's, written back from its parts as it is:
// player keys and 13-byte keys of dimension 0 are kept whole.
bool _chunkKey(std::string_view key, int32_t& dimension, int32_t& x, int32_t& z, int& bit) {
    if (key == DBStorage::kLocalPlayerKey || key.starts_with(DBStorage::kPlayerKeyPrefix)) {
        return false;
    }
    ChunkPos pos;
    char tag = 0;
    if (!DBChunkKey::parse(key, pos, dimension, tag) || (key.size() == 13 && dimension == 0)) {
        return false;
    }
    x = pos.x;
    z = pos.z;
    bit = _tagBit(tag);
    return bit >= 0;
}

std::string _keyOf(int32_t dimension, int32_t x, int32_t z, int bit) {
    DBChunkKey key(ChunkPos(x, z), dimension);
    return std::string(key.key(_bitTag(bit)));
}

// The entries of a write batch, in order.
class BatchEntries : public leveldb::WriteBatch::Handler {
public:
    struct Entry {
        std::string key;
        bool put;
        uint32_t crc;
        uint64_t size;
    };
    void Put(const leveldb::Slice& key, const leveldb::Slice& value) override {
        entries.push_back({key.ToString(), true, _crc({value.data(), value.size()}), value.size()});
    }
    void Delete(const leveldb::Slice& key) override { entries.push_back({key.ToString(), false, 0, 0}); }

    std::vector<Entry> entries;
};

} // namespace

size_t DBKeyList::ChunkIdHash::operator()(const ChunkId& id) const {
    return static_cast<size_t>(static_cast<uint32_t>(id.x) * 522133279u ^ static_cast<uint32_t>(id.z)) ^
           static_cast<size_t>(id.dimension) << 1;
}

DBKeyList::DBKeyList(PosixEnv& env, std::string path) : env(env), path(std::move(path)) {}

DBKeyList::~DBKeyList() = default;

void DBKeyList::_hold(std::string_view key, bool held) {
    int32_t dimension = 0;
    int32_t x = 0;
    int32_t z = 0;
    int bit = 0;
    if (!_chunkKey(key, dimension, x, z, bit)) {
        if (held) {
            others.emplace(key);
        } else if (const auto it = others.find(key); it != others.end()) {
            others.erase(it);
        }
        return;
    }
    const ChunkId id{dimension, x, z};
    if (held) {
        chunks[id] |= static_cast<uint8_t>(1u << bit);
        return;
    }
    if (const auto it = chunks.find(id); it != chunks.end()) {
        it->second &= static_cast<uint8_t>(~(1u << bit));
        if (it->second == 0) {
            chunks.erase(it);
        }
    }
}

bool DBKeyList::load() {
    chunks.clear();
    others.clear();
    writes.clear();
    repairMarked = env.FileExists(path + kRepairMark);
    std::string bytes;
    if (!leveldb::ReadFileToString(&env, path + kFileName, &bytes).ok() || !bytes.starts_with(kMagic)) {
        return false;
    }
    bool snapshot = false;
    for (size_t at = std::strlen(kMagic); bytes.size() - at >= kRecordHeader;) {
        const uint32_t length = DBCoding::fixed32(bytes.data() + at);
        const uint32_t crc = Crc32c::unmask(DBCoding::fixed32(bytes.data() + at + 4));
        if (length > bytes.size() - at - kRecordHeader ||
            crc != Crc32c::extend(0, bytes.data() + at + 8, 1 + size_t(length))) {
            break; // cut short, or never whole
        }
        const auto type = static_cast<uint8_t>(bytes[at + 8]);
        std::string_view in(bytes.data() + at + kRecordHeader, length);
        at += kRecordHeader + length;
        if (!snapshot) {
            if (type != kSnapshot) {
                return false;
            }
            snapshot = true;
            uint64_t count = 0;
            if (!DBCoding::varint(in, count)) {
                return false;
            }
            for (uint64_t i = 0; i < count; ++i) {
                ChunkId id{};
                if (!_signed(in, id.dimension) || !_signed(in, id.x) || !_signed(in, id.z) || in.empty()) {
                    return false;
                }
                chunks[id] = static_cast<uint8_t>(in.front());
                in.remove_prefix(1);
            }
            if (!DBCoding::varint(in, count)) {
                return false;
            }
            for (uint64_t i = 0; i < count; ++i) {
                std::string_view key;
                if (!_bytes(in, key)) {
                    return false;
                }
                others.emplace(key);
            }
            continue;
        }
        if (type != kWrite) {
            break;
        }
        uint64_t count = 0;
        if (!DBCoding::varint(in, count)) {
            break;
        }
        for (uint64_t i = 0; i < count && !in.empty(); ++i) {
            const auto kind = static_cast<uint8_t>(in.front());
            in.remove_prefix(1);
            std::string_view key;
            if (!_bytes(in, key)) {
                break;
            }
            Written written;
            written.put = kind == kPut;
            if (written.put) {
                if (in.size() < 4) {
                    break;
                }
                written.crc = DBCoding::fixed32(in.data());
                in.remove_prefix(4);
                if (!DBCoding::varint(in, written.size)) {
                    break;
                }
            }
            writes.insert_or_assign(std::string(key), written);
            _hold(key, written.put);
        }
    }
    if (!snapshot) {
        chunks.clear();
        others.clear();
        writes.clear();
    }
    return snapshot;
}

void DBKeyList::compare(leveldb::DB& db, const leveldb::ReadOptions& options, bool everything,
                        RecordCount& lost, RecordCount& older) {
    leveldb::ReadOptions reading = options;
    reading.fill_cache = false;
    if (everything) {
        std::unordered_map<ChunkId, uint8_t, ChunkIdHash> heldChunks;
        std::set<std::string, std::less<>> heldOthers;
        const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(reading));
        for (it->SeekToFirst(); it->Valid(); it->Next()) {
            const std::string_view key(it->key().data(), it->key().size());
            int32_t dimension = 0;
            int32_t x = 0;
            int32_t z = 0;
            int bit = 0;
            if (_chunkKey(key, dimension, x, z, bit)) {
                heldChunks[ChunkId{dimension, x, z}] |= static_cast<uint8_t>(1u << bit);
            } else {
                heldOthers.emplace(key);
            }
            if (const auto written = writes.find(key); written != writes.end()) {
                const leveldb::Slice value = it->value();
                if (!written->second.put || written->second.size != value.size() ||
                    written->second.crc != _crc({value.data(), value.size()})) {
                    older.add(key);
                }
            }
        }
        if (it->status().ok()) {
            for (const auto& [id, mask] : chunks) {
                const auto held = heldChunks.find(id);
                const uint8_t missing = held == heldChunks.end() ? mask : mask & ~held->second;
                for (int bit = 0; bit < 7; ++bit) {
                    if ((missing & (1u << bit)) != 0) {
                        lost.add(_keyOf(id.dimension, id.x, id.z, bit));
                    }
                }
            }
            for (const std::string& key : others) {
                if (!heldOthers.contains(key)) {
                    lost.add(key);
                }
            }
            chunks = std::move(heldChunks);
            others = std::move(heldOthers);
            writes.clear();
            return;
        }
        // A walk cut short by a failed read tells nothing of the keys after
        // it: the writes are looked up one by one instead.
    }
    std::string value;
    for (const auto& [key, written] : writes) {
        const leveldb::Status read = db.Get(reading, key, &value);
        if (read.IsNotFound()) {
            if (written.put) {
                lost.add(key);
                _hold(key, false);
            }
            continue;
        }
        if (!read.ok()) {
            continue; // what it holds is unknown
        }
        if (!written.put || written.size != value.size() || written.crc != _crc(value)) {
            older.add(key);
            _hold(key, true);
        }
    }
    writes.clear();
}

leveldb::Status DBKeyList::rebuild(leveldb::DB& db, const leveldb::ReadOptions& options) {
    chunks.clear();
    others.clear();
    writes.clear();
    leveldb::ReadOptions reading = options;
    reading.fill_cache = false;
    const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(reading));
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        _hold({it->key().data(), it->key().size()}, true);
    }
    return it->status();
}

StorageStatus DBKeyList::rewrite() {
    file.reset();
    std::string payload;
    _putVarint(payload, chunks.size());
    for (const auto& [id, mask] : chunks) {
        _putSigned(payload, id.dimension);
        _putSigned(payload, id.x);
        _putSigned(payload, id.z);
        payload.push_back(static_cast<char>(mask));
    }
    _putVarint(payload, others.size());
    for (const std::string& key : others) {
        _putBytes(payload, key);
    }
    const std::string name = path + kFileName;
    const std::string fresh = name + ".new";
    leveldb::WritableFile* opened = nullptr;
    leveldb::Status status = env.NewWritableFile(fresh, &opened);
    std::unique_ptr<leveldb::WritableFile> made(opened);
    if (status.ok()) {
        status = made->Append(kMagic);
    }
    if (status.ok()) {
        file = std::move(made);
        const StorageStatus appended = _append(kSnapshot, payload, true);
        if (!appended.isOk()) {
            env.RemoveFile(fresh);
            return appended;
        }
        status = env.RenameFile(fresh, name);
    }
    if (status.ok() && env.FileExists(path + kRepairMark)) {
        // What the repair lost was counted.
        status = env.RemoveFile(path + kRepairMark);
    }
    if (!status.ok()) {
        _stopFollowing();
        env.RemoveFile(fresh);
        return StorageStatus::fromLeveldb(status);
    }
    return StorageStatus::ok();
}

StorageStatus DBKeyList::_append(uint8_t type, const std::string& payload, bool synced) {
    if (file == nullptr) {
        return StorageStatus::ok();
    }
    std::string record;
    record.reserve(kRecordHeader + payload.size());
    _putFixed32(record, static_cast<uint32_t>(payload.size()));
    std::string typed(1, static_cast<char>(type));
    uint32_t crc = Crc32c::extend(0, typed.data(), 1);
    crc = Crc32c::extend(crc, payload.data(), payload.size());
    _putFixed32(record, Crc32c::mask(crc));
    record += typed;
    record += payload;
    leveldb::Status status = file->Append(record);
    if (status.ok() && synced) {
        status = file->Sync();
    }
    if (!status.ok()) {
        _stopFollowing();
        return StorageStatus::fromLeveldb(status).withContext("the key list of the database in " + path);
    }
    return StorageStatus::ok();
}

void DBKeyList::stopFollowing() {
    file.reset();
    env.RemoveFile(path + kFileName);
}

void DBKeyList::_stopFollowing() {
    // A list that missed a write would count it wrongly: none is better.
    stopFollowing();
}

StorageStatus DBKeyList::noteWrite(const leveldb::WriteBatch& batch) {
    if (file == nullptr) {
        return StorageStatus::ok();
    }
    BatchEntries entries;
    (void)batch.Iterate(&entries);
    std::string payload;
    _putVarint(payload, entries.entries.size());
    for (const BatchEntries::Entry& entry : entries.entries) {
        payload.push_back(static_cast<char>(entry.put ? kPut : kDeleted));
        _putBytes(payload, entry.key);
        if (entry.put) {
            _putFixed32(payload, entry.crc);
            _putVarint(payload, entry.size);
        }
    }
    return _append(kWrite, payload, false);
}

StorageStatus DBKeyList::syncWrites() {
    if (file == nullptr) {
        return StorageStatus::ok();
    }
    if (const leveldb::Status status = file->Sync(); !status.ok()) {
        _stopFollowing();
        return StorageStatus::fromLeveldb(status).withContext("the key list of the database in " + path);
    }
    return StorageStatus::ok();
}

void DBKeyList::applyWrite(const leveldb::WriteBatch& batch) {
    BatchEntries entries;
    (void)batch.Iterate(&entries);
    for (const BatchEntries::Entry& entry : entries.entries) {
        _hold(entry.key, entry.put);
    }
}

StorageStatus DBKeyList::noteRepair() {
    leveldb::WritableFile* opened = nullptr;
    leveldb::Status status = env.NewWritableFile(path + kRepairMark, &opened);
    const std::unique_ptr<leveldb::WritableFile> mark(opened);
    if (status.ok()) {
        status = mark->Sync();
    }
    return StorageStatus::fromLeveldb(status);
}
