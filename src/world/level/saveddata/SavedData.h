#pragma once

#include <string>

class CompoundTag;

// An object of the level that is not tied to a chunk but survives restarts:
// stored under its fixed id by the level's SavedDataStorage, which saves it
// whenever it is marked dirty. Main (user-interface) thread only.
class SavedData {
public:
    explicit SavedData(std::string id) : id(std::move(id)) {}
    virtual ~SavedData() = default;
    SavedData(const SavedData&) = delete;
    SavedData& operator=(const SavedData&) = delete;

    virtual void load(const CompoundTag& tag) = 0;
    virtual void save(CompoundTag& tag) = 0;

    void setDirty(bool value = true) { dirty = value; }
    bool isDirty() const { return dirty; }
    const std::string& getId() const { return id; }

    // The saved state changed since the last save.
    bool dirty = false;
    // The key it is stored under.
    std::string id;
};
