#pragma once

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "support/RecordingChunkStorage.h"
#include "util/StringByteInput.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a MemoryLevelStorage keeps; it outlives the storages opened over it,
// as a world folder outlives its levels.
struct MemoryWorld {
    std::optional<LevelData> levelData;
    int32_t levelDataSaves = 0;
    std::map<std::string, std::string> records;
    std::map<std::string, std::string> players;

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
// players, written at once into a MemoryWorld. Its chunk storage is a
// RecordingChunkStorage over the generator, which keeps nothing.
class MemoryLevelStorage : public LevelStorage {
public:
    explicit MemoryLevelStorage(MemoryWorld& world) : world(&world) {}

    bool loadLevelData(LevelData& data) override {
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
        world->levelData = data;
        ++world->levelDataSaves;
        return true;
    }
    std::string getFullPath() const override { return "memory"; }
    void savePlayerData(const std::string& playerName, std::string value) override {
        world->players[playerName] = std::move(value);
    }
    void saveData(const std::string& key, std::string value) override {
        world->records[key] = std::move(value);
    }
    bool isCorrupted() const override { return false; }
    std::string loadData(const std::string& key) override {
        const auto it = world->records.find(key);
        return it != world->records.end() ? it->second : std::string();
    }
    LevelStorageResult getState() const override { return {LevelStorageState::Ok, "OK"}; }
    std::unique_ptr<CompoundTag> loadPlayerData(const std::string& playerName) override {
        const auto it = world->players.find(playerName);
        if (it == world->players.end()) {
            return nullptr;
        }
        StringByteInput in(it->second);
        return Tag::readRootCompound(in);
    }
    std::vector<std::string> getSavedPlayerNames() override {
        std::vector<std::string> names;
        for (const auto& [name, value] : world->players) {
            names.push_back(name);
        }
        return names;
    }

    MemoryWorld* world;
    // Not owned: the dimensions' chains own them.
    std::vector<RecordingChunkStorage*> chunkStorages;
    int32_t lastStorageVersion = 0;
};
