#pragma once

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "support/RecordingChunkStorage.h"
#include "util/StringByteInput.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/StorageStatus.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What a MemoryLevelStorage keeps; it outlives the storages opened over it,
// as a world folder outlives its levels. Its failure fields stand in for a
// damaged or failing disk.
struct MemoryWorld {
    std::optional<LevelData> levelData;
    int32_t levelDataSaves = 0;
    std::map<std::string, std::string> records;
    // By player name; the local player under "".
    std::map<std::string, std::string> players;

    // Reads of these fail with the status (Corrupt or IoError) while they
    // are listed.
    std::map<std::string, StorageStatus> unreadableRecords;
    std::map<std::string, StorageStatus> unreadablePlayers;
    std::optional<StorageStatus> unreadableLevelData;
    // While set, every write fails with it and changes nothing.
    std::optional<StorageStatus> failingWrites;

    // The "data" compound of a saved object's record, or null.
    std::unique_ptr<CompoundTag> savedData(const std::string& id) {
        const auto it = records.find(id);
        if (it == records.end() || it->second.empty()) {
            return nullptr;
        }
        const std::string& bytes = it->second;
        StringByteInput in(bytes);
        std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
        return root != nullptr ? root->getCompound("data").clone() : nullptr;
    }
};

// A world storage in memory: the level data, the named records and the
// players, written at once into a MemoryWorld, with the answers of the
// database storage: a missing or empty record is NotFound, a record or
// player that cannot be read is reported (the first failure sets the state)
// and never written over until a read of it succeeds, and sync reports the
// first failed or refused write since the last one. Its chunk storage is a
// RecordingChunkStorage over the generator, which keeps nothing.
class MemoryLevelStorage : public LevelStorage {
public:
    explicit MemoryLevelStorage(MemoryWorld& world) : world(&world) {}

    using LevelStorage::loadData;
    using LevelStorage::loadPlayerData;

    bool loadLevelData(LevelData& data) override {
        if (world->unreadableLevelData) {
            levelDataUnreadable = true;
            _noteReadFailure(*world->unreadableLevelData);
            return false;
        }
        levelDataUnreadable = false;
        if (!world->levelData) {
            return false;
        }
        data = *world->levelData;
        return true;
    }
    std::unique_ptr<ChunkSource> createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                    int32_t storageVersion) override {
        auto link = std::make_unique<RecordingChunkStorage>(std::move(generator));
        chunkStorages.push_back(link.get());
        lastStorageVersion = storageVersion;
        return link;
    }
    bool saveLevelData(const LevelData& data) override {
        if (levelDataUnreadable) {
            _keepFailure(StorageStatus::ioError("level.dat was not saved: it could not be read"));
            return false;
        }
        if (!_writable()) {
            return false;
        }
        world->levelData = data;
        ++world->levelDataSaves;
        return true;
    }
    std::string getFullPath() const override { return "memory"; }
    void savePlayerData(const std::string& playerName, std::string value) override {
        const std::string name = _playerName(playerName);
        if (unreadablePlayers.contains(name)) {
            _keepFailure(StorageStatus::ioError("player " + name + " was not saved: it could not be read"));
        } else if (_writable()) {
            world->players[name] = std::move(value);
        }
    }
    void saveData(const std::string& key, std::string value) override {
        if (unreadableRecords.contains(key)) {
            _keepFailure(StorageStatus::ioError(key + " was not saved: it could not be read"));
        } else if (_writable()) {
            world->records[key] = std::move(value);
        }
    }
    bool isCorrupted() const override { return state.state == LevelStorageState::Corrupted; }
    StorageStatus sync() override { return std::exchange(failureSinceSync, StorageStatus::ok()); }
    StorageStatus loadData(const std::string& key, std::string& value) override {
        value.clear();
        if (const auto failure = world->unreadableRecords.find(key);
            failure != world->unreadableRecords.end()) {
            unreadableRecords.insert(key);
            _noteReadFailure(failure->second);
            return failure->second;
        }
        unreadableRecords.erase(key);
        const auto it = world->records.find(key);
        if (it == world->records.end() || it->second.empty()) {
            return StorageStatus::notFound(key);
        }
        value = it->second;
        return StorageStatus::ok();
    }
    LevelStorageResult getState() const override { return state; }
    StorageStatus loadPlayerData(const std::string& playerName, std::unique_ptr<CompoundTag>& out) override {
        out.reset();
        const std::string name = _playerName(playerName);
        if (const auto failure = world->unreadablePlayers.find(name);
            failure != world->unreadablePlayers.end()) {
            unreadablePlayers.insert(name);
            _noteReadFailure(failure->second);
            return failure->second;
        }
        unreadablePlayers.erase(name);
        const auto it = world->players.find(name);
        if (it == world->players.end() || it->second.empty()) {
            return StorageStatus::notFound(name);
        }
        StringByteInput in(it->second);
        out = Tag::readRootCompound(in);
        if (out == nullptr) {
            unreadablePlayers.insert(name);
            const StorageStatus failure = StorageStatus::corrupt("player " + name + ": does not decode");
            _noteReadFailure(failure);
            return failure;
        }
        return StorageStatus::ok();
    }
    std::vector<std::string> getSavedPlayerNames() override {
        std::vector<std::string> names{"~local_player"};
        for (const auto& [name, value] : world->players) {
            if (!name.empty()) {
                names.push_back(name);
            }
        }
        return names;
    }

    MemoryWorld* world;
    // Not owned: the dimensions' chains own them.
    std::vector<RecordingChunkStorage*> chunkStorages;
    int32_t lastStorageVersion = 0;

private:
    static std::string _playerName(const std::string& name) { return name == "~local_player" ? "" : name; }

    bool _writable() {
        if (!world->failingWrites) {
            return true;
        }
        state = {LevelStorageState::Corrupted, world->failingWrites->message(), ""};
        _keepFailure(*world->failingWrites);
        return false;
    }
    void _noteReadFailure(const StorageStatus& failure) {
        if (state.state == LevelStorageState::Ok) {
            state = {failure.toState(), failure.message(), ""};
        }
    }
    void _keepFailure(const StorageStatus& failure) {
        if (failureSinceSync.isOk()) {
            failureSinceSync = failure;
        }
    }

    LevelStorageResult state{LevelStorageState::Ok, "OK", ""};
    StorageStatus failureSinceSync;
    std::set<std::string> unreadableRecords;
    std::set<std::string> unreadablePlayers;
    bool levelDataUnreadable = false;
};
