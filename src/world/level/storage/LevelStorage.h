#pragma once

#include "world/level/storage/LevelStorageState.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/StorageStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChunkSource;
class CompoundTag;
class LevelData;

// The storage of one world as the level sees it: its settings ("level.dat"),
// its players and the named records of the level's subsystems. The
// operations are called on the main thread unless an implementation says
// otherwise.
//
// "level.dat" in the world's folder: storage version (int32), payload length
// (int32), payload, little-endian. The payload is one named root compound
// (LevelData::save) under every header version from 2 on, and the old
// bit-stream form (LevelData::loadOld) under version 1. Files are written in
// the tag form only, under header version max(storage version, 2), so that a
// world whose legacy import has not finished reads back as written. After
// the payload come "CRC1" and the CRC-32 of header and payload (int32):
// readers that take only the header's length of bytes never see them, and a
// single damaged byte anywhere is told from a changed setting.
//
// Writes go to "level.dat_new", which is flushed to the device; then
// "level.dat" becomes "level.dat_old" and "level.dat_new" becomes "level.dat",
// and the folder is flushed. A crash at any step leaves the previous or the
// new data readable, since reading falls back to "level.dat_old" when
// "level.dat" is missing or does not decode; a "level.dat" that does not
// decode is therefore replaced without being moved aside. The files are
// read, written, synced and renamed through a PosixEnv
// (PosixEnv::getDefault() unless one is given), and so is "levelname.txt",
// which holds the level name without a line end; it is written when missing
// and on rename, and nothing reads it.
class LevelStorage {
public:
    virtual ~LevelStorage() = default;

    // Reads the world's settings into data; false when there are none that
    // can be read (data is then left as it was; the state tells why, unless
    // the world has none yet).
    virtual bool loadLevelData(LevelData& data) = 0;
    // The chunk storage of a dimension over its generator, for a world of
    // the given storage version. The base keeps no chunks and hands the
    // generator back.
    virtual std::unique_ptr<ChunkSource> createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                            int32_t storageVersion);
    // False when the settings were not written; the state tells why.
    virtual bool saveLevelData(const LevelData& data) = 0;
    // While on, saveLevelData may leave its write to the storage's worker
    // and answer true: a failure is then reported by the next sync (and
    // sets the state as any failed write does). For saves that must not
    // hold the frame. The base writes at once.
    virtual void setLevelDataInBackground(bool inBackground) { (void)inBackground; }
    // The world's folder.
    virtual std::string getFullPath() const = 0;
    // Stores a player's saved tree (a named root tag) under the player's key.
    virtual void savePlayerData(const std::string& playerName, std::string value) = 0;
    // Removes a player's record. The base stores an empty value, which
    // reads as none.
    virtual void removePlayerData(const std::string& playerName);
    // Stores a named record; the value may reach the storage later, so a
    // loadData right after may still see the old value.
    virtual void saveData(const std::string& key, std::string value) = 0;
    virtual bool isCorrupted() const = 0;
    // Brings everything saved so far to the disk, the saves still queued
    // included, so that a power cut loses none of it. Not Ok when that, or
    // any save since the last sync, failed or was refused: the first such
    // failure. The base answers Ok.
    virtual StorageStatus sync();
    // sync without holding the calling thread: `done` gets its outcome on
    // the main thread once the writes queued on the storage worker before
    // it are on the disk. The base runs sync at once.
    virtual void syncInBackground(std::function<void(StorageStatus)> done);
    // The value stored under key: NotFound when there is none or it is
    // empty; Corrupt or IoError when it cannot be read, and then nothing is
    // written over it until a read of it succeeds. The base finds nothing.
    virtual StorageStatus loadData(const std::string& key, std::string& value);
    virtual LevelStorageResult getState() const = 0;
    // A player's saved tree into out (null unless Ok), with loadData's
    // answers; a player that cannot be read is imported from nowhere and
    // never written over until a read of it succeeds.
    virtual StorageStatus loadPlayerData(const std::string& playerName,
                                         std::unique_ptr<CompoundTag>& out) = 0;
    virtual std::vector<std::string> getSavedPlayerNames() = 0;

    // The value under key; empty when there is none or it cannot be read.
    std::string loadData(const std::string& key);
    // A player's saved tree; null when there is none or it cannot be read.
    std::unique_ptr<CompoundTag> loadPlayerData(const std::string& playerName);
    // Stores the compound as a named root tag; null stores an empty value.
    void saveTag(const std::string& key, const CompoundTag* tag);
    void savePlayerTag(const std::string& playerName, const CompoundTag* tag);

    // Reads "level.dat" of the world folder, or "level.dat_old" when that is
    // missing or does not decode. NotFound when neither file exists (a new
    // world); Corrupt when one exists and neither decodes (a short header or
    // payload, an unknown header version, a payload without a compound);
    // IoError when a file could not be read, "level.dat" included: what it
    // holds is unknown, so its older copy is not taken instead. data changes
    // only when Ok. When the data came from "level.dat_old" because
    // "level.dat" does not decode, fellBack (when given) says so and why;
    // it is emptied otherwise.
    static StorageStatus _readLevelDat(const std::string& folder, LevelData& data,
                                       PosixEnv& env = PosixEnv::getDefault(),
                                       std::string* fellBack = nullptr);
    // The durable write described above. Not Ok when the world folder is
    // gone, when "level.dat_new" cannot be written (nothing else changed
    // then), or when a rename or the folder's sync after it fails.
    static StorageStatus _writeLevelDat(const std::string& folder, const LevelData& data,
                                        PosixEnv& env = PosixEnv::getDefault());
    // Replaces the text file's contents with the name.
    static StorageStatus _writeLevelName(const std::string& path, const std::string& name,
                                         PosixEnv& env = PosixEnv::getDefault());

    // The bytes of "level.dat" for data: header, payload and checksum.
    static std::string _encodeLevelDat(const LevelData& data);
    // Reads the bytes of a whole "level.dat" into data; false, data left as
    // it was and why (when given) said, when they are damaged: a short or
    // unknown header, a payload that is not one whole tree, a tree that
    // lacks a key LevelData::save writes or holds one of another type, a
    // checksum that does not match, or other bytes after the payload. A
    // file without a checksum (written before it existed) is judged by the
    // rest. fileSize, when not 0, is the size of the file the bytes were
    // read from (a read stops short when the header's length does not fit).
    static bool _decodeLevelDat(const std::string& bytes, LevelData& data, std::string* why = nullptr,
                                uint64_t fileSize = 0);
};
