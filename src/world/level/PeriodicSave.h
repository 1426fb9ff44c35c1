#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/storage/StorageStatus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Level;

// A full save of a level in play, spread over frames so that none is held
// for long: the players, the level data, the saved objects and the biome
// data at once; then the chunks that were finished when it began, saved
// while dirty, a slice of them at each step; then the storage's sync on its
// worker (LevelStorage::syncInBackground), which tells when everything
// written before it is on the disk. The level outlives it. Main thread.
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
