#pragma once

#include "support/FaultInjectionEnv.h"
#include "support/PumpUntil.h"
#include "support/TestLevel.h"

#include "Core/Threading/WorkerPool.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/saveddata/SavedData.h"
#include "world/level/saveddata/SavedDataStorage.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A flat world saved the way the level saves it, for the fault tests of
// the save path. Each save writes one number, the save's, into the level's
// settings ("Time"), a saved-data object and the terrain of some of four
// chunks (four data nibbles of a row of stone), and read back what a world
// on disk holds of each. Main thread; needs the worker pool.
namespace SavingLevel {

constexpr int32_t kChunks = 4;
const std::array<ChunkPos, kChunks> kTracked = {ChunkPos(0, 0), ChunkPos(1, 0), ChunkPos(0, 1),
                                                ChunkPos(1, 1)};
constexpr const char* kDataId = "SaveCounter";
constexpr int32_t kNibbles = 4;
constexpr uint8_t kRowY = 100;

// A saved-data object holding the number.
class Counter : public SavedData {
public:
    Counter() : SavedData(kDataId) {}
    void load(const CompoundTag& tag) override { value = tag.getInt("n"); }
    void save(CompoundTag& tag) override { tag.putInt("n", value); }

    int32_t value = -1;
};

// What a world holds: the number in each chunk, the settings and the saved
// data; -1 where there is none, -2 for a chunk whose terrain record is not
// whole.
struct Found {
    std::array<int32_t, kChunks> chunks{};
    int32_t settings = -1;
    int32_t data = -1;
};

// The open world: the storage (the level's), the level and the held
// chunks, which the level's saves write.
class Session {
public:
    Session(const std::string& folder, FaultInjectionEnv& env) {
        auto opened = std::make_unique<DBStorage>("w", folder, env);
        storage = opened.get();
        if (opened->getState().state != LevelStorageState::Ok) {
            failedOpen = std::move(opened);
            return;
        }
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        level = std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(), std::move(opened), "World",
                                              settings);
        level->getSavedDataStorage().load(counter, kDataId);
        level->getSavedDataStorage().set(kDataId, &counter);
        ChunkSource& source = level->createDimension(0)->getChunkSource();
        for (const ChunkPos& pos : kTracked) {
            chunks.push_back(source.getOrLoadChunk(pos, LoadMode::Deferred));
        }
        // A stand-in for a player's view: the chunks are ready, and only the
        // views hold them.
        pumpUntil([&] { return _ready(source); });
    }

    ~Session() {
        if (level != nullptr) {
            ChunkSource& source = level->getDimension(0)->getChunkSource();
            source.hintDiscardBatchBegin();
            for (LevelChunk* chunk : chunks) {
                source.releaseChunk(*chunk);
            }
            source.hintDiscardBatchEnd();
            level->getSavedDataStorage().forget(counter);
        }
        level.reset();
    }

    bool isOpen() const { return level != nullptr; }

    // Writes the number where the chunk's bit of `which` is set, and into
    // the settings and the saved data.
    void write(int32_t value, uint32_t which) {
        for (int32_t c = 0; c < kChunks; ++c) {
            if ((which >> c & 1) == 0) {
                continue;
            }
            for (int32_t i = 0; i < kNibbles; ++i) {
                const uint8_t nibble = static_cast<uint8_t>(value >> (4 * i) & 15);
                chunks[static_cast<size_t>(c)]->setTileAndData(
                    ChunkTilePos(static_cast<uint8_t>(i), kRowY, 0), FullTile(1, nibble), nullptr);
            }
        }
        level->getLevelData().time = value;
        counter.value = value;
        counter.setDirty();
    }

    // The level's full save; true when it reports that all of it reached
    // the disk.
    bool save() { return level->saveToDisk().isOk(); }

    DBStorage* storage = nullptr; // owned by the level (or failedOpen)
    std::unique_ptr<DBStorage> failedOpen;
    std::unique_ptr<ServerLevel> level;
    Counter counter;
    std::vector<LevelChunk*> chunks;

private:
    bool _ready(ChunkSource& source) {
        for (LevelChunk* chunk : chunks) {
            if (chunk->getState() != ChunkState::PostProcessed ||
                source.getStoredChunks().at(chunk->position).refCount != 1) {
                return false;
            }
        }
        return true;
    }
};

inline int32_t decodeTerrain(const std::string& terrain) {
    if (terrain.size() != 83200) {
        return -2;
    }
    int32_t value = 0;
    for (int32_t i = 0; i < kNibbles; ++i) {
        const int index = LevelChunk::tileIndex(i, kRowY, 0);
        const uint8_t byte =
            static_cast<uint8_t>(terrain[static_cast<size_t>(kChunkTileCount + (index >> 1))]);
        value |= ((index & 1) != 0 ? byte >> 4 : byte & 15) << (4 * i);
    }
    return value;
}

// What the open storage holds.
inline Found read(DBStorage& storage) {
    Found found;
    for (int32_t c = 0; c < kChunks; ++c) {
        DBChunkKey key(kTracked[static_cast<size_t>(c)], 0);
        std::string terrain;
        found.chunks[static_cast<size_t>(c)] =
            storage._get(key.key(DBChunkKey::kTerrain), terrain).isOk() ? decodeTerrain(terrain) : -1;
    }
    LevelData settings;
    if (storage.loadLevelData(settings)) {
        found.settings = settings.time;
    }
    const std::string data = storage.loadData(kDataId);
    if (!data.empty()) {
        StringByteInput in(data);
        const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
        found.data = root != nullptr ? root->getCompound("data").getInt("n") : -2;
    }
    return found;
}

} // namespace SavingLevel
