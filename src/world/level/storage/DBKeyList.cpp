/*
 * Follows, in a file next to the database, which keys the database should hold and the CRC and
 * size of their values, so that lost and rolled-back records can be counted. load reads the file's
 * snapshot and replays the write records behind it; compare checks the result against the database
 * and takes over what it finds, while rebuild takes the database as it is. Only rewrite opens the
 * file for following, so noteWrite and syncWrites do nothing before it. From then on noteWrite
 * logs a batch to the file and applyWrite puts it into the maps. A failed write to the file
 * removes the list.
 */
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
// The length counts the payload alone, while the CRC covers the type byte too: a payload of 20
// bytes makes a record of 29 with 20 in its length field.
constexpr size_t kRecordHeader = 9; // length, CRC, type

// Writes the lowest byte first, the order DBCoding::fixed32 reads back, whatever the byte order of
// the machine.
void _putFixed32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// Seven bits to a byte, lowest first, with the top bit set on every byte but the last. 300 becomes
// 0xAC 0x02: the low seven bits 0x2C with 0x80 added, then the remaining 2.
void _putVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Zigzag, so that small negative coordinates stay short: 0, -1, 1, -2 become 0, 1, 2, 3, and -64
// to 63 fit one byte. Without it every negative number would take five bytes.
void _putSigned(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    _putVarint(out, (bits << 1) ^ static_cast<uint32_t>(value >> 31));
}

bool _signed(std::string_view& in, int32_t& value) {
    uint64_t bits = 0;
    // A varint can carry 64 bits; one above 32 is refused, since cutting it down would yield a
    // different coordinate.
    if (!DBCoding::varint(in, bits) || bits > UINT32_MAX) {
        return false;
    }
    const auto zigzag = static_cast<uint32_t>(bits);
    // The negated low bit is either all zeros or all ones, which undoes the flip: 1 gives 0 ^
    // 0xFFFFFFFF = -1, and 2 gives 1 ^ 0 = 1.
    value = static_cast<int32_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
    return true;
}

void _putBytes(std::string& out, std::string_view bytes) {
    _putVarint(out, bytes.size());
    out.append(bytes);
}

// The result is a view into the caller's buffer, not a copy, so it must be copied before that
// buffer goes. The size is checked against what is left before anything is cut off.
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
    // The tags from terrain to biome states are consecutive and take bits 0 to 5, so "3" has bit
    // 3; the version takes bit 6. All seven fit the one mask byte of the snapshot, which makes
    // this numbering part of the file format. _bitTag is the inverse.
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
    // Player keys are sorted out before parse sees them, so that none can be taken for a chunk
    // record because of its length.
    if (key == DBStorage::kLocalPlayerKey || key.starts_with(DBStorage::kPlayerKeyPrefix)) {
        return false;
    }
    ChunkPos pos;
    char tag = 0;
    // Only dimension, position and bit are kept of a chunk key, so a key that _keyOf would not
    // spell the same way must not pass here.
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
        // The value is reduced to its CRC and size at once; the entry holds nothing that points
        // into the batch.
        entries.push_back({key.ToString(), true, _crc({value.data(), value.size()}), value.size()});
    }
    void Delete(const leveldb::Slice& key) override { entries.push_back({key.ToString(), false, 0, 0}); }

    std::vector<Entry> entries;
};

} // namespace

size_t DBKeyList::ChunkIdHash::operator()(const ChunkId& id) const {
    // The arithmetic is unsigned, so large or negative coordinates wrap around instead of
    // overflowing.
    return static_cast<size_t>(static_cast<uint32_t>(id.x) * 522133279u ^ static_cast<uint32_t>(id.z)) ^
           static_cast<size_t>(id.dimension) << 1;
}

DBKeyList::DBKeyList(PosixEnv& env, std::string path) : env(env), path(std::move(path)) {}

DBKeyList::~DBKeyList() = default;

// The single place where keys enter or leave the maps. Chunk records share one entry per chunk,
// with a mask bit and a version for each; other keys are stored whole. Setting a key again
// replaces its version, and dropping one that is not held does nothing.
void DBKeyList::_hold(std::string_view key, bool held, Version version) {
    int32_t dimension = 0;
    int32_t x = 0;
    int32_t z = 0;
    int bit = 0;
    if (!_chunkKey(key, dimension, x, z, bit)) {
        if (held) {
            others.insert_or_assign(std::string(key), version);
        } else if (const auto it = others.find(key); it != others.end()) {
            others.erase(it);
        }
        return;
    }
    const ChunkId id{dimension, x, z};
    if (held) {
        ChunkRecords& records = chunks[id];
        records.mask |= static_cast<uint8_t>(1u << bit);
        records.versions[bit] = version;
        return;
    }
    if (const auto it = chunks.find(id); it != chunks.end()) {
        it->second.mask &= static_cast<uint8_t>(~(1u << bit));
        it->second.versions[bit] = {};
        // A chunk without records leaves the map, so that rewrite does not spend an entry on it.
        if (it->second.mask == 0) {
            chunks.erase(it);
        }
    }
}

// None means that the list does not have the key. That differs from a version whose known is
// false, where the key is held but its value was never read.
std::optional<DBKeyList::Version> DBKeyList::_versionOf(std::string_view key) const {
    int32_t dimension = 0;
    int32_t x = 0;
    int32_t z = 0;
    int bit = 0;
    if (!_chunkKey(key, dimension, x, z, bit)) {
        const auto it = others.find(key);
        return it != others.end() ? std::optional(it->second) : std::nullopt;
    }
    const auto it = chunks.find(ChunkId{dimension, x, z});
    if (it == chunks.end() || (it->second.mask & (1u << bit)) == 0) {
        return std::nullopt;
    }
    return it->second.versions[bit];
}

bool DBKeyList::holds(std::string_view key) const {
    return _versionOf(key).has_value();
}

// True only when a whole snapshot was read. The write records behind it are replayed in order, up
// to the first that is damaged. The file is not opened for appending here; rewrite does that.
bool DBKeyList::load() {
    chunks.clear();
    others.clear();
    writes.clear();
    // Looked up before anything can fail, so the mark is known even when there is no usable list.
    repairMarked = env.FileExists(path + kRepairMark);
    std::string bytes;
    if (!leveldb::ReadFileToString(&env, path + kFileName, &bytes).ok()) {
        return false;
    }
    const bool versioned = bytes.starts_with(kMagic);
    if (!versioned && !bytes.starts_with(kOldMagic)) {
        return false;
    }
    // A version as the snapshot has it: none in the old form.
    const auto readVersion = [versioned](std::string_view& in, Version& version) {
        if (!versioned) {
            return true;
        }
        if (in.size() < 4) {
            return false;
        }
        version.crc = DBCoding::fixed32(in.data());
        in.remove_prefix(4);
        uint64_t size = 0;
        if (!DBCoding::varint(in, size)) {
            return false;
        }
        version.known = size > 0;
        // The stored number is the size plus one, which keeps an empty value (1) apart from an
        // unknown version (0); a value of 83200 bytes is stored as 83201.
        version.size = version.known ? size - 1 : 0;
        return true;
    };
    bool snapshot = false;
    // Both forms of the file start their records at the same offset, so the two magics must be
    // equally long.
    for (size_t at = std::strlen(kMagic); bytes.size() - at >= kRecordHeader;) {
        const uint32_t length = DBCoding::fixed32(bytes.data() + at);
        const uint32_t crc = Crc32c::unmask(DBCoding::fixed32(bytes.data() + at + 4));
        // The length is checked first, because the CRC is taken over that many bytes. The loop
        // condition guarantees a whole header, so the subtraction cannot wrap.
        if (length > bytes.size() - at - kRecordHeader ||
            crc != Crc32c::extend(0, bytes.data() + at + 8, 1 + size_t(length))) {
            break; // cut short, or never whole
        }
        const auto type = static_cast<uint8_t>(bytes[at + 8]);
        std::string_view in(bytes.data() + at + kRecordHeader, length);
        at += kRecordHeader + length;
        if (!snapshot) {
            // Writes mean something only on top of a snapshot, so a file that begins with another
            // record is no list.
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
                ChunkRecords& records = chunks[id];
                records.mask = static_cast<uint8_t>(in.front());
                in.remove_prefix(1);
                for (int bit = 0; bit < 7; ++bit) {
                    // Versions follow the mask in bit order and only for the bits that are set,
                    // exactly as rewrite puts them.
                    if ((records.mask & (1u << bit)) != 0 && !readVersion(in, records.versions[bit])) {
                        return false;
                    }
                }
            }
            if (!DBCoding::varint(in, count)) {
                return false;
            }
            for (uint64_t i = 0; i < count; ++i) {
                std::string_view key;
                Version version;
                if (!_bytes(in, key) || !readVersion(in, version)) {
                    return false;
                }
                others.insert_or_assign(std::string(key), version);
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
        // Entries are applied in batch order, so a key put and then deleted in one batch ends up
        // deleted. A break here leaves only this record; the entries before it stay applied.
        for (uint64_t i = 0; i < count && !in.empty(); ++i) {
            const auto kind = static_cast<uint8_t>(in.front());
            in.remove_prefix(1);
            std::string_view key;
            if (!_bytes(in, key)) {
                break;
            }
            Version version;
            const bool put = kind == kPut;
            if (put) {
                if (in.size() < 4) {
                    break;
                }
                version.crc = DBCoding::fixed32(in.data());
                version.known = true;
                in.remove_prefix(4);
                // Here the size is stored plainly, without the snapshot's plus one, since a put
                // always has a known version.
                if (!DBCoding::varint(in, version.size)) {
                    break;
                }
            }
            // Deleted keys are remembered too: compare must also notice one that is back in the
            // database.
            writes.emplace(key);
            _hold(key, put, version);
        }
    }
    if (!snapshot) {
        chunks.clear();
        others.clear();
        writes.clear();
    }
    return snapshot;
}

// With everything set, the whole database is walked and each key checked; otherwise only the keys
// that load replayed from write records are looked up. lost counts listed keys the database does
// not have, older those whose value is not the listed one or that the list has as deleted or not
// at all. Afterwards the list matches what was read, so a second call does not count the same loss
// again.
void DBKeyList::compare(leveldb::DB& db, const leveldb::ReadOptions& options, bool everything,
                        RecordCount& lost, RecordCount& older) {
    leveldb::ReadOptions reading = options;
    // Reading every value once would otherwise push useful blocks out of the database's cache.
    reading.fill_cache = false;
    // Whether the database's value differs from the version the list has
    // (held is none when the list has the key deleted).
    const auto differs = [](const std::optional<Version>& held, std::string_view value) {
        // An unknown version never counts as different. The size is compared first, which spares
        // the CRC when it already differs.
        return !held.has_value() || (held->known && (held->size != value.size() || held->crc != _crc(value)));
    };
    if (everything) {
        // A second list that serves only for its maps; it never opens the file at the shared path.
        DBKeyList found(env, path);
        const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(reading));
        for (it->SeekToFirst(); it->Valid(); it->Next()) {
            const std::string_view key(it->key().data(), it->key().size());
            const std::string_view value(it->value().data(), it->value().size());
            const std::optional<Version> listed = _versionOf(key);
            if (differs(listed, value)) {
                older.add(key);
            }
            found._hold(key, true, Version{_crc(value), value.size(), true});
        }
        // An iterator also becomes invalid on a read error, so only its status tells the end of
        // the database from a failure. Keys not reached must not be counted as lost.
        if (it->status().ok()) {
            for (const auto& [id, records] : chunks) {
                const auto held = found.chunks.find(id);
                // The bits the list has and the database lacks: a listed mask of 1000011 against a
                // found one of 1000001 leaves 0000010, so the record with tag "1" is lost.
                const uint8_t missing =
                    held == found.chunks.end() ? records.mask : records.mask & ~held->second.mask;
                for (int bit = 0; bit < 7; ++bit) {
                    if ((missing & (1u << bit)) != 0) {
                        lost.add(_keyOf(id.dimension, id.x, id.z, bit));
                    }
                }
            }
            for (const auto& [key, version] : others) {
                if (!found.others.contains(key)) {
                    lost.add(key);
                }
            }
            chunks = std::move(found.chunks);
            others = std::move(found.others);
            writes.clear();
            return;
        }
        // A walk cut short by a failed read tells nothing of the keys after
        // it: the writes are looked up one by one instead.
    }
    std::string value;
    for (const std::string& key : writes) {
        const std::optional<Version> listed = _versionOf(key);
        const leveldb::Status read = db.Get(reading, key, &value);
        if (read.IsNotFound()) {
            // A key that the list has as deleted and the database does not hold is as it should
            // be.
            if (listed.has_value()) {
                lost.add(key);
                _hold(key, false, Version{});
            }
            continue;
        }
        if (!read.ok()) {
            continue; // what it holds is unknown
        }
        if (differs(listed, value)) {
            older.add(key);
        }
        _hold(key, true, Version{_crc(value), value.size(), true});
    }
    writes.clear();
}

// Takes the database's present content as the truth and counts nothing. When the walk fails, the
// maps hold only the keys before the failure, so the returned status has to be checked before the
// list is relied on.
leveldb::Status DBKeyList::rebuild(leveldb::DB& db, const leveldb::ReadOptions& options) {
    chunks.clear();
    others.clear();
    writes.clear();
    leveldb::ReadOptions reading = options;
    reading.fill_cache = false;
    const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(reading));
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        const std::string_view value(it->value().data(), it->value().size());
        _hold({it->key().data(), it->key().size()}, true, Version{_crc(value), value.size(), true});
    }
    return it->status();
}

// Writes the maps as a new snapshot and follows writes in that file from then on. The old log is
// replaced with it, which is what keeps the file from growing without end.
StorageStatus DBKeyList::rewrite() {
    file.reset();
    std::string payload;
    // The size is written plus one, 0 for a version that is unknown (a key
    // of an old snapshot that no walk has read since).
    const auto putVersion = [&payload](const Version& version) {
        _putFixed32(payload, version.known ? version.crc : 0);
        _putVarint(payload, version.known ? version.size + 1 : 0);
    };
    _putVarint(payload, chunks.size());
    for (const auto& [id, records] : chunks) {
        _putSigned(payload, id.dimension);
        _putSigned(payload, id.x);
        _putSigned(payload, id.z);
        payload.push_back(static_cast<char>(records.mask));
        for (int bit = 0; bit < 7; ++bit) {
            if ((records.mask & (1u << bit)) != 0) {
                putVersion(records.versions[bit]);
            }
        }
    }
    _putVarint(payload, others.size());
    for (const auto& [key, version] : others) {
        _putBytes(payload, key);
        putVersion(version);
    }
    const std::string name = path + kFileName;
    const std::string fresh = name + ".new";
    leveldb::WritableFile* opened = nullptr;
    leveldb::Status status = env.NewWritableFile(fresh, &opened);
    // Owned at once, so the file is closed on every path that does not hand it over to file.
    std::unique_ptr<leveldb::WritableFile> made(opened);
    if (status.ok()) {
        status = made->Append(kMagic);
    }
    if (status.ok()) {
        // _append writes to file, so the new file has to be in place before the snapshot goes out.
        file = std::move(made);
        const StorageStatus appended = _append(kSnapshot, payload, true);
        if (!appended.isOk()) {
            env.RemoveFile(fresh);
            return appended;
        }
        // The snapshot is synced before the rename, so the list's name never refers to a
        // half-written one. The open file keeps its identity through the rename, and later records
        // land behind the snapshot.
        status = env.RenameFile(fresh, name);
    }
    // The mark goes only once the new list is in place; if the process ends in between, the next
    // load still sees it.
    if (status.ok() && env.FileExists(path + kRepairMark)) {
        // What the repair lost was counted.
        status = env.RemoveFile(path + kRepairMark);
    }
    if (!status.ok()) {
        // The previous list goes as well: nothing would log the coming writes to it, and it would
        // soon be out of date.
        _stopFollowing();
        env.RemoveFile(fresh);
        return StorageStatus::fromLeveldb(status);
    }
    return StorageStatus::ok();
}

// Builds the whole record in memory and appends it in one call. If it reaches the disk only in
// part, its length or CRC does not fit and load stops there. Without an open file this succeeds,
// since not following is no error.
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
    // Stored masked, as leveldb does for CRCs kept beside their data; load unmasks before it
    // compares.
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

// Closes the file before removing it. The maps stay as they are, but the next load finds no list
// and returns false.
void DBKeyList::stopFollowing() {
    file.reset();
    env.RemoveFile(path + kFileName);
}

void DBKeyList::_stopFollowing() {
    // A list that missed a write would count it wrongly: none is better.
    stopFollowing();
}

// Logs the batch to the file only; the maps change in applyWrite. The record is not synced, so it
// may be lost in a system crash until syncWrites has run.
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

// Makes all records appended so far durable in one sync, so that noteWrite need not pay for one
// per batch.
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

// Updates the maps only, in batch order, so the last entry for a key decides. The keys are not
// added to writes, which holds just what load replayed.
void DBKeyList::applyWrite(const leveldb::WriteBatch& batch) {
    BatchEntries entries;
    (void)batch.Iterate(&entries);
    for (const BatchEntries::Entry& entry : entries.entries) {
        _hold(entry.key, entry.put, Version{entry.crc, entry.size, entry.put});
    }
}

// The mark is an empty file whose existence alone is the message: load reports it in repairMarked,
// and it stays until a rewrite succeeds.
StorageStatus DBKeyList::noteRepair() {
    leveldb::WritableFile* opened = nullptr;
    leveldb::Status status = env.NewWritableFile(path + kRepairMark, &opened);
    const std::unique_ptr<leveldb::WritableFile> mark(opened);
    if (status.ok()) {
        status = mark->Sync();
    }
    return StorageStatus::fromLeveldb(status);
}
