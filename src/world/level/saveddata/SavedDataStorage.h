#pragma once

#include <string>
#include <unordered_map>

class LevelStorage;
class SavedData;

// Loads and saves a level's SavedData objects through its world storage.
// The value stored under an object's id is one root compound (empty name)
// holding the object's own compound under "data". The objects are not
// owned: their owners register them and take them out again before they go.
//
// Main (user-interface) thread only.
class SavedDataStorage {
public:
    // `storage` (not owned) may be null: nothing is then loaded or saved.
    explicit SavedDataStorage(LevelStorage* storage);
    virtual ~SavedDataStorage();
    SavedDataStorage(const SavedDataStorage&) = delete;
    SavedDataStorage& operator=(const SavedDataStorage&) = delete;

    // True at once when an object is registered under id already (`object`
    // is then neither loaded nor registered). Otherwise reads the value
    // stored under id: when it holds a compound, the object loads itself from
    // its "data", is registered and the answer is true. False without a
    // storage and when nothing that decodes is stored.
    virtual bool load(SavedData& object, const std::string& id);
    // Registers the object under id, replacing an earlier one; null is
    // ignored.
    virtual void set(const std::string& id, SavedData* object);
    // Writes every registered object marked dirty and clears its mark.
    virtual void save();
    // Takes the object out wherever it is registered.
    void forget(const SavedData& object);

    // Writes one object under its id (nothing without a storage).
    void _save(SavedData& object);

    LevelStorage* storage;
    std::unordered_map<std::string, SavedData*> objects;
};
