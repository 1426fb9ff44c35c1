#pragma once

#include "client/gui/screens/Screen.h"
#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkViewGrid.h"
#include "world/level/storage/WorldSummary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

class Dimension;
class Level;
class LevelStorage;
class MainChunkSource;
namespace Touch {
class TButton;
}

// Turns a stored limited world into an infinite one: a backup copy of its
// folder first (on the IO worker), then, for an old storage format, every
// chunk of the limited area loaded through the world's storage chain and
// saved again in the database format, then "StorageVersion" 4 and
// "Generator" 1 in its settings, and back to the worlds list. A backup that
// could not be made leaves the world as it was and says so; the player goes
// back from there.
class MakeInfiniteScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    enum State : int32_t {
        MakingBackup = 0,
        Converting = 1,
        Saving = 2,
        BackupFailed = 3,
    };

    MakeInfiniteScreen(const WorldSummary& world, int32_t storageVersion);
    ~MakeInfiniteScreen() override;

    // Queues the backup on the IO worker.
    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void buttonClicked(Button* button) override;

    // The text of a state.
    static const char* stateText(int32_t state);
    // Bar length (of 100) for the pending chunk count.
    static float progressFor(size_t pending);

    WorldSummary world;
    int32_t storageVersion;
    int32_t state = MakingBackup;
    // The copy's id once made.
    std::string backupId;
    std::unordered_set<ChunkPos> pendingChunks;

private:
    // Main thread, once the backup task ended.
    void _startConversion(const std::string& copyId);
    void _finish();
    void _dropChain();

    std::unique_ptr<LevelStorage> levelStorage;
    std::unique_ptr<Level> conversionLevel;
    std::unique_ptr<Dimension> conversionDimension;
    std::unique_ptr<MainChunkSource> chunkStorage;
    ChunkViewGrid viewGrid;
    std::unique_ptr<Touch::TButton> backButton;
    // Lets the backup's completion know the screen is still there.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
