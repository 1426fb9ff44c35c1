#pragma once

#include "world/level/storage/LevelStorageSource.h"

// The worlds as folders under one worlds folder: storage root +
// "/games/com.lumeno/kubrinWorlds". A world's id is its folder's name; the
// folder holds "level.dat" (see LevelStorage) and the database folder "db".
// Holds no state but the path; every operation works on the files as they
// are at the call. Main thread only.
class ExternalFileLevelStorageSource final : public LevelStorageSource {
public:
    static constexpr const char* kWorldsFolder = "/games/com.lumeno/kubrinWorlds";

    // Creates the worlds folder when missing. A worlds folder that a copy
    // moved aside and did not put back is restored first.
    explicit ExternalFileLevelStorageSource(const std::string& storageRoot);

    std::string getName() const override;
    // Walks the worlds folder without descending: one entry per folder that
    // has a "level.dat" or "level.dat_old", in the order of the walk; one
    // whose settings cannot be read is marked damaged.
    void getLevelList(std::vector<WorldSummary>& out) override;
    LevelData getLevelData(const std::string& id) override;
    // The safe write of "level.dat". Settings that exist but cannot be read
    // are kept for whoever can mend them: refused (Corrupt or IoError).
    StorageStatus saveLevelData(const std::string& id, const LevelData& data) override;
    std::unique_ptr<LevelStorage> createLevelStorage(const std::string& id) override;
    // Deletes the world's folder with everything in it. An id that is not a
    // single folder name ("", ".", "..", or with a separator) deletes
    // nothing.
    void deleteLevel(const std::string& id) override;
    // Rewrites "level.dat" with the new name and replaces "levelname.txt";
    // the first of the read and the two writes that fails.
    StorageStatus renameLevel(const std::string& id, const std::string& newName) override;
    // Copies every file that lies in a sub-folder of folder (at any depth) to
    // the same place in a new worlds folder, and only once all of them are
    // copied puts it in place of the old one. A missing source, or any file
    // that cannot be copied, changes nothing and gives false.
    bool copyLevelsFrom(const std::string& folder) override;
    std::string getBasePath() const override { return basePath; }

private:
    std::string _worldFolder(const std::string& id) const { return basePath + "/" + id; }

    const std::string basePath;
};
