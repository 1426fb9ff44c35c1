#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/storage/StorageStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Level;

// A full save of a level in play, spread over frames so that none is held
// for long: the players, the level data (written on the storage's worker),
// the saved objects and the biome data at once; then the chunks that were
// finished when it began, saved while dirty, a slice of them at each step;
// then the storage's sync on its worker (LevelStorage::syncInBackground),
// which tells when everything written before it is on the disk. The level
// outlives it. Main thread.
class PeriodicSave {
public:
    // Saves the game data and notes the chunks.
    explicit PeriodicSave(Level& level);

    // Saves noted chunks for about budgetS seconds; with none left, starts
    // the sync. The outcome once the sync reported: Ok only when every step
    // succeeded, else the first failure. Nothing before that.
    std::optional<StorageStatus> step(double budgetS);
    bool isChunksDone() const { return chunks.empty(); }

private:
    Level* level;
    std::vector<std::pair<int32_t, ChunkPos>> chunks; // (dimension id, position)
    StorageStatus gameData;
    // Where the sync puts its outcome; shared with the sync's completion,
    // which may come after this is gone.
    std::shared_ptr<std::optional<StorageStatus>> synced;
};

// A level's periodic saves, as a host runs them after each frame: a save
// (PeriodicSave) begins once the interval has passed since the last one
// began, and every frame after that carries it a slice further; its outcome
// goes to the report with the tick it began at. The level must outlive the
// save under way (cancel it before the level goes). Main thread.
class PeriodicSaver {
public:
    using Report = std::function<void(const StorageStatus& saved, int64_t tick)>;

    PeriodicSaver(double intervalS, double sliceS);

    // The interval starts again now: a world opened, or was saved in full.
    void restart();
    // Begins a save of the level now, unless one is under way.
    void begin(Level& level);
    // After a frame of the level: begins a save when one is due, then saves
    // the next slice of the one under way.
    void afterFrame(Level& level, const Report& report);
    // Drops the save under way (a full save does all it had left to do).
    void cancel() { saving.reset(); }
    bool isSaving() const { return saving != nullptr; }
    // Of the save under way; null without one.
    const Level* getLevel() const { return saving != nullptr ? level : nullptr; }

private:
    double intervalS;
    double sliceS;
    double lastBegin;
    std::unique_ptr<PeriodicSave> saving;
    Level* level = nullptr;
    int64_t tick = 0;
};
