#pragma once

#include "world/level/storage/LevelStorageState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChunkSource;
class CompoundTag;
class LevelData;
class PosixEnv;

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
// world whose legacy import has not finished reads back as written.
//
// Writes go to "level.dat_new", which is flushed to the device; then
// "level.dat" becomes "level.dat_old" and "level.dat_new" becomes "level.dat",
// and the folder is flushed. A crash at any step leaves the previous or the
// new data readable, since reading falls back to "level.dat_old" when
// "level.dat" is missing or does not decode; a "level.dat" that does not
// decode is therefore replaced without being moved aside. The files are
// written, synced and renamed through a PosixEnv (PosixEnv::getDefault()
// unless one is given). "levelname.txt" holds the level
// name without a line end; it is written when missing and on rename, and
// nothing reads it.
class LevelStorage {
public:
    // What reading a world's "level.dat" found.
    enum class LevelDatRead {
        Loaded,  // "level.dat", else "level.dat_old", decoded
        Missing, // neither file exists: a new world
        Damaged, // a file exists, but neither decodes
    };

    virtual ~LevelStorage() = default;

    // Reads the world's settings into data; false when there are none that
    // decode (data is then left as it was).
    virtual bool loadLevelData(LevelData& data) = 0;
    // The chunk storage of a dimension over its generator, for a world of
    // the given storage version. The base keeps no chunks and hands the
    // generator back.
    virtual std::unique_ptr<ChunkSource> createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                            int32_t storageVersion);
    virtual bool saveLevelData(const LevelData& data) = 0;
    // The world's folder.
    virtual std::string getFullPath() const = 0;
    // Stores a player's saved tree (a named root tag) under the player's key.
    virtual void savePlayerData(const std::string& playerName, std::string value) = 0;
    // Stores a named record; the value may reach the storage later, so a
    // loadData right after may still see the old value.
    virtual void saveData(const std::string& key, std::string value) = 0;
    virtual bool isCorrupted() const = 0;
    // Brings everything saved so far to the disk, the saves still queued
    // included, so that a power cut loses none of it; false when that or any
    // save before it failed (the state says why). The base only answers
    // !isCorrupted().
    virtual bool sync();
    // The value stored under key; empty when there is none.
    virtual std::string loadData(const std::string& key);
    virtual LevelStorageResult getState() const = 0;
    // A player's saved tree, or null.
    virtual std::unique_ptr<CompoundTag> loadPlayerData(const std::string& playerName) = 0;
    virtual std::vector<std::string> getSavedPlayerNames() = 0;

    // Stores the compound as a named root tag; null stores an empty value.
    void saveTag(const std::string& key, const CompoundTag* tag);
    void savePlayerTag(const std::string& playerName, const CompoundTag* tag);

    // Reads "level.dat" of the world folder, or "level.dat_old" when that is
    // missing or does not decode. A short header or payload, an unknown
    // header version and a payload without a compound do not decode.
    static bool _readLevelDat(const std::string& folder, LevelData& data);
    static LevelDatRead _readLevelDatChecked(const std::string& folder, LevelData& data);
    // The durable write described above; false when "level.dat_new" cannot be
    // written (nothing else changed then), a rename fails or the folder
    // cannot be synced after them.
    static bool _writeLevelDat(const std::string& folder, const LevelData& data);
    static bool _writeLevelDat(const std::string& folder, const LevelData& data, PosixEnv& env);
    static bool _writeLevelDatSafely(const std::string& folder, const LevelData& data);
    static bool _writeLevelDatSafely(const std::string& folder, const LevelData& data, PosixEnv& env);
    // Replaces the text file's contents with the name.
    static bool _writeLevelName(const std::string& path, const std::string& name);

    // The bytes of "level.dat" for data: header and payload.
    static std::string _encodeLevelDat(const LevelData& data);
    // Reads the bytes of a whole "level.dat" into data; false, data left as
    // it was, when they do not decode (bytes after the payload are ignored).
    static bool _decodeLevelDat(const std::string& bytes, LevelData& data);
};
