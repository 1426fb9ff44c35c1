/*
 * Saves a level in small steps so that a frame pays for only a slice of the work. The constructor
 * writes the game data and notes chunk positions; step then saves those chunks until its time is
 * used up, starts one sync when the list is empty, and afterwards polls for the result.
 * PeriodicSaver decides when a save begins, drives it after each frame and hands the outcome to
 * the report.
 */
#include "world/level/PeriodicSave.h"

#include "Core/Timing/Timing.h"
#include "world/level/Level.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelStorage.h"

namespace {

// An age of 0 or more in any of the four parts marks the chunk as having something to save; it is
// clean when all four are negative.
bool isDirty(const LevelChunk& chunk) {
    return chunk.getState() == ChunkState::PostProcessed &&
           (chunk.terrainAge >= 0 || chunk.tileEntitiesAge >= 0 || chunk.entitiesAge >= 0 ||
            chunk.tickQueueAge >= 0);
}

} // namespace

PeriodicSave::PeriodicSave(Level& level) : level(&level) {
    // level.dat waits on the disk: its write goes to the storage's worker,
    // and the sync reports it.
    if (level.storage != nullptr) {
        // Switched on for this one saveGameData call and off again right after it, so later writes
        // of level data keep the ordinary path.
        level.storage->setLevelDataInBackground(true);
    }
    gameData = level.saveGameData();
    if (level.storage != nullptr) {
        level.storage->setLevelDataInBackground(false);
    }
    if (level.storage != nullptr) {
        Biome::saveBiomeData(*level.storage);
    }
    // A client notes no chunks, so its first step goes straight to the sync.
    if (level.isClient) {
        return;
    }
    for (auto& [id, dimension] : level.dimensions) {
        for (auto& [pos, stored] : dimension->getChunkSource().getStoredChunks()) {
            if (stored.chunk != nullptr && stored.chunk->getState() == ChunkState::PostProcessed) {
                // Positions are noted, not pointers, because a chunk may be unloaded between two
                // steps.
                chunks.emplace_back(id, pos);
            }
        }
    }
}

std::optional<StorageStatus> PeriodicSave::step(double budgetS) {
    // A null slot means the chunk phase is still running; once set, later calls skip to the poll
    // below.
    if (synced == nullptr) {
        const double until = Timing::getTimeS() + budgetS;
        while (!chunks.empty()) {
            const auto [id, pos] = chunks.back();
            chunks.pop_back();
            if (Dimension* dimension = level->getDimension(id)) {
                ChunkSource& source = dimension->getChunkSource();
                const auto it = source.getStoredChunks().find(pos);
                // One gone since was written as it went.
                if (it != source.getStoredChunks().end() && it->second.chunk != nullptr &&
                    isDirty(*it->second.chunk)) {
                    source.saveLiveChunk(*it->second.chunk);
                }
            }
            // A chunk's save may take milliseconds on a busy machine.
            if (Timing::getTimeS() >= until) {
                break;
            }
        }
        if (!chunks.empty()) {
            return std::nullopt;
        }
        synced = std::make_shared<std::optional<StorageStatus>>();
        if (level->storage == nullptr) {
            *synced = StorageStatus::ok();
        } else {
            level->storage->syncInBackground(
                [slot = synced](StorageStatus status) { *slot = std::move(status); });
        }
    }
    if (!synced->has_value()) {
        return std::nullopt;
    }
    // A failure of the game data came first and hides the sync's result; otherwise the sync's own
    // status is returned.
    return gameData.isOk() ? **synced : gameData;
}

PeriodicSaver::PeriodicSaver(double intervalS, double sliceS)
    : intervalS(intervalS), sliceS(sliceS), lastBegin(Timing::getTimeS()) {}

void PeriodicSaver::restart() {
    lastBegin = Timing::getTimeS();
}

void PeriodicSaver::begin(Level& level) {
    if (saving != nullptr) {
        return;
    }
    this->level = &level;
    tick = level.getLevelData().currentTick;
    // Measured from begin to begin: with an interval of 30 s, a save that takes 4 s is followed by
    // the next one 26 s after it ends.
    lastBegin = Timing::getTimeS();
    saving = std::make_unique<PeriodicSave>(level);
}

void PeriodicSaver::afterFrame(Level& level, const Report& report) {
    if (saving != nullptr && this->level != &level) {
        saving.reset(); // another level's
    }
    if (saving == nullptr && Timing::getTimeS() - lastBegin >= intervalS) {
        begin(level);
    }
    if (saving == nullptr) {
        return;
    }
    if (const std::optional<StorageStatus> saved = saving->step(sliceS)) {
        // Cleared before the report runs, so the callback sees no save under way and may begin
        // another.
        saving.reset();
        if (report) {
            report(*saved, tick);
        }
    }
}
