#pragma once

#include "world/level/storage/StorageStatus.h"
#include "world/level/storage/WorldSummary.h"

#include <memory>
#include <string>
#include <vector>

class LevelData;
class LevelStorage;

// The keeper of every saved world on the device: lists them, makes the
// storage of a world that is to be played, reads and writes a world's
// settings without opening its database, renames, deletes and copies
// worlds. Worlds are named by their id. Main thread only.
class LevelStorageSource {
public:
    virtual ~LevelStorageSource() = default;

    virtual std::string getName() const = 0;
    // Appends one entry per world whose settings can be read; entries already
    // in the list stay.
    virtual void getLevelList(std::vector<WorldSummary>& out) = 0;
    // The world's settings, or the defaults when they cannot be read.
    virtual LevelData getLevelData(const std::string& id) = 0;
    // Not Ok when the settings were not written.
    virtual StorageStatus saveLevelData(const std::string& id, const LevelData& data) = 0;
    // Always a storage; its state tells whether it opened. Owned by the
    // caller; it may outlive the source.
    virtual std::unique_ptr<LevelStorage> createLevelStorage(const std::string& id) = 0;
    virtual void deleteLevel(const std::string& id) = 0;
    // Stores the new name in the world's settings; not Ok when they cannot
    // be read or written. The world's id stays.
    virtual StorageStatus renameLevel(const std::string& id, const std::string& newName) = 0;
    // Replaces every world by the worlds found in the sub-folders of folder.
    virtual bool copyLevelsFrom(const std::string& folder) = 0;
    virtual std::string getBasePath() const = 0;
};
