#pragma once

#include "world/level/storage/RecordCount.h"
#include "world/level/storage/StorageStatus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace leveldb {
class DB;
struct ReadOptions;
class WritableFile;
class WriteBatch;
} // namespace leveldb

class PosixEnv;

// Every key the world database holds, and which version of its value (the
// value's CRC-32C and size), kept in a file beside its tables (kFileName in
// the database's folder), so that what the database lost (to a repair, a
// log cut short by a power cut, or a write that never reached it), and what
// it holds back at an older version, can be counted exactly at the next
// open, whatever is left of the database's own files.
//
// The file: kMagic, then records, each its payload's length (fixed32), the
// masked CRC-32C of its type and payload, its type (one byte), its payload.
// The first is a snapshot of every key the database held when it was
// written, each with its value's CRC-32C and its size plus one (0 for a
// version not known); chunk keys as their chunk and a mask of its tags,
// other keys whole. Each further one is a write:
// the keys of one batch, each a put with the CRC-32C and size of its value
// or a deletion, appended before the batch goes to the database and synced
// once it went (before the write returns), so that what any write that
// returned lost can be told. A record cut short or damaged ends the file: a
// write whose record is not whole was never made. A file of the first form
// (kOldMagic) has no versions in its snapshot: only the writes after it can
// be told older.
// An empty file beside it (kRepairMark) says that a repair began and what
// it lost was not counted yet. A new snapshot (a new file renamed over the
// old) starts the file again once the database's log is in its tables: when
// the database opened, and when a save moved its log into a table.
//
// One that cannot be written (a full disk) is removed, and the keys are
// followed again from the next snapshot on. A database without the file (an
// old world) is listed by a walk over it.
//
// Threads: any, one at a time (the storage's write lock).
class DBKeyList {
public:
    static constexpr const char* kFileName = "/KEYLIST";
    static constexpr const char* kRepairMark = "/KEYLIST-REPAIR";
    static constexpr const char* kMagic = "KEYLIST2";
    static constexpr const char* kOldMagic = "KEYLIST1";

    // Over the database folder at path, through env (which outlives it).
    DBKeyList(PosixEnv& env, std::string path);
    ~DBKeyList();
    DBKeyList(const DBKeyList&) = delete;
    DBKeyList& operator=(const DBKeyList&) = delete;

    // Reads the file: its snapshot with the writes after it applied. False,
    // holding nothing, when there is none or its snapshot does not read.
    bool load();
    // A repair began and the program stopped before what it lost was
    // counted (as loaded).
    bool repairBegan() const { return repairMarked; }
    // Of a loaded list: which keys the database does not hold as the list
    // has them. Only the keys of the writes after the snapshot are looked up,
    // or, with everything, every key (one walk over the database, which also
    // lists the keys again from what it holds): lost those it lacks; older
    // those it holds with another value than the list's, or holds though
    // the list has them deleted. The list then has the keys as the database
    // holds them.
    void compare(leveldb::DB& db, const leveldb::ReadOptions& options, bool everything, RecordCount& lost,
                 RecordCount& older);
    // Lists the keys from what the database holds (for a database without the
    // file).
    leveldb::Status rebuild(leveldb::DB& db, const leveldb::ReadOptions& options);
    // Writes the file anew as a snapshot of the keys held now; it is appended
    // to from then on.
    StorageStatus rewrite();

    // Before the batch goes to the database: its record is appended. A
    // failure removes the file (see above) and is returned.
    StorageStatus noteWrite(const leveldb::WriteBatch& batch);
    // After the batch went to the database: the records appended are
    // synced.
    StorageStatus syncWrites();
    // After the batch was written: its keys are held (or gone).
    void applyWrite(const leveldb::WriteBatch& batch);
    // Before a repair: the mark, synced. The next rewrite removes it.
    StorageStatus noteRepair();

    // Whether the list has a record under key.
    bool holds(std::string_view key) const;

    // Stops following the writes: the file goes (a list that may miss a key
    // would count it lost).
    void stopFollowing();
    // Whether the file follows the writes (a snapshot was written and no
    // append failed since).
    bool isFollowing() const { return file != nullptr; }

private:
    struct ChunkId {
        int32_t dimension;
        int32_t x;
        int32_t z;
        bool operator==(const ChunkId&) const = default;
    };
    struct ChunkIdHash {
        size_t operator()(const ChunkId& id) const;
    };
    // A value's CRC-32C and size; unknown for a key of an old snapshot.
    struct Version {
        uint32_t crc = 0;
        uint64_t size = 0;
        bool known = false;
        bool operator==(const Version&) const = default;
    };
    // The chunk's records held, by tag bit, and their versions.
    struct ChunkRecords {
        uint8_t mask = 0;
        Version versions[7];
    };

    // The list's version of the record under key; nullopt when it has none.
    std::optional<Version> _versionOf(std::string_view key) const;
    void _hold(std::string_view key, bool held, Version version);
    StorageStatus _append(uint8_t type, const std::string& payload, bool synced);
    void _stopFollowing();

    PosixEnv& env;
    const std::string path;
    std::unordered_map<ChunkId, ChunkRecords, ChunkIdHash> chunks;
    std::map<std::string, Version, std::less<>> others;
    // Of the file as loaded: the keys written after its snapshot.
    std::set<std::string, std::less<>> writes;
    bool repairMarked = false;
    // The file appended to; null when it does not follow the writes.
    std::unique_ptr<leveldb::WritableFile> file;
};
