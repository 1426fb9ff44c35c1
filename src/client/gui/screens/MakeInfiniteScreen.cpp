/*
 * Runs the conversion of a world as a small state machine. init() queues the backup on an IO
 * worker, whose completion calls _startConversion(); that either ends in BackupFailed, goes
 * straight to _finish(), or loads the whole limited area. tick() then watches the chunks arrive,
 * hands them back to be written and finally calls _finish(), which updates the settings and leaves
 * the screen. The original world is not written to before its backup exists and has been renamed.
 */
#include "client/gui/screens/MakeInfiniteScreen.h"

#include "Core/Threading/WorkerPool.h"
#include "client/KubrinClient.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "game/NullSoundPlayer.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/dimension/NormalDimension.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"
#include "world/level/storage/WorldBackup.h"

#include <utility>

namespace {

// 16 by 16 chunks, the blocks 0 to 255 on both horizontal axes that _startConversion() loads.
constexpr int32_t kLimitedChunks = 256;

// One player for all conversions, built on first use and kept until the program ends, so it
// outlives every Level it is given to.
NullSoundPlayer& silence() {
    static NullSoundPlayer player;
    return player;
}

} // namespace

MakeInfiniteScreen::MakeInfiniteScreen(const WorldSummary& world, int32_t storageVersion)
    : world(world), storageVersion(storageVersion) {}

MakeInfiniteScreen::~MakeInfiniteScreen() {
    *alive = false;
    _dropChain();
}

// Any value other than the first three states reads as a failed backup.
const char* MakeInfiniteScreen::stateText(int32_t state) {
    switch (state) {
    case MakingBackup: return "Making backup...";
    case Converting: return "Converting world...";
    case Saving: return "Saving...";
    default: return "The backup could not be made; the world was not changed.";
    }
}

float MakeInfiniteScreen::progressFor(size_t pending) {
    // Runs from 0 with 256 chunks pending to 50 with none; 128 pending gives 128 / 256 * 50 = 25.
    // The count is made signed before it is subtracted.
    return static_cast<float>(kLimitedChunks - static_cast<int32_t>(pending)) / kLimitedChunks * 50.0f;
}

void MakeInfiniteScreen::init() {
    LevelStorageSource* source = client != nullptr ? client->getLevelStorageSource() : nullptr;
    WorkerPool* pool = WorkerPool::instance();
    if (source == nullptr || pool == nullptr || pool->getWorkers(WorkerRole::IO).empty()) {
        // With no storage source or no IO worker there can be no backup; the empty id leads to
        // BackupFailed.
        _startConversion({});
        return;
    }
    // The task gets copies of these strings and never touches the screen, which may be gone before
    // it runs. Its result travels to the completion through the shared copyId.
    const std::string worldsFolder = source->getBasePath();
    const std::string id = world.id;
    auto copyId = std::make_shared<std::string>();
    std::weak_ptr<bool> screen = alive;
    pool->getWorkers(WorkerRole::IO)
        .front()
        ->queue(
            [worldsFolder, id, copyId] {
                *copyId = WorldBackup::copyWorld(worldsFolder, id);
                return true;
            },
            [this, screen, copyId] {
                // Checked before any member is used: the destructor clears the flag, and the weak
                // pointer expires with the screen.
                if (const std::shared_ptr<bool> here = screen.lock(); here != nullptr && *here) {
                    _startConversion(*copyId);
                }
            },
            0);
}

void MakeInfiniteScreen::setupPositions() {
    Screen::setupPositions();
    if (backButton != nullptr) {
        backButton->x = width / 2 - backButton->width / 2;
        backButton->y = height / 2 + 10;
    }
}

void MakeInfiniteScreen::_startConversion(const std::string& copyId) {
    LevelStorageSource* source = client != nullptr ? client->getLevelStorageSource() : nullptr;
    // Tested from left to right, so the rename is tried only with a source and a copy. A world
    // named "Farm" gets a backup named "Farm-old"; if the rename fails, the copy is deleted again.
    if (source == nullptr || copyId.empty() || !source->renameLevel(copyId, world.name + "-old").isOk()) {
        // Without a complete backup the world stays as it is.
        if (source != nullptr && !copyId.empty()) {
            source->deleteLevel(copyId);
        }
        state = BackupFailed;
        // The button exists only in this state, so the running steps offer none. It is created
        // after init(), hence the explicit layout call below.
        backButton = std::make_unique<Touch::TButton>(1, "gui.back", client);
        buttons.push_back(backButton.get());
        tabButtons.push_back(backButton.get());
        setupPositions();
        return;
    }
    backupId = copyId;
    // Versions above 3 need no chunk rewrite, only the new settings; version 3 and below go
    // through the storage chain.
    if (storageVersion > 3) {
        _finish();
        return;
    }
    // Built from the bottom up, since the chunk source takes the level and the dimension, and the
    // chunk storage comes from levelStorage. _dropChain() takes it down in reverse.
    levelStorage = source->createLevelStorage(world.id);
    conversionLevel = std::make_unique<Level>(silence(), nullptr, world.id, LevelSettings(), false);
    conversionDimension = std::make_unique<NormalDimension>(*conversionLevel);
    chunkStorage = std::make_unique<MainChunkSource>(levelStorage->createChunkStorage(
        std::make_unique<EmptyChunkSource>(conversionLevel.get(), conversionDimension.get()),
        storageVersion));
    viewGrid = chunkStorage->createViewArea({0, 0, 0}, {255, 128, 255}, LoadMode::Deferred, false);
    for (LevelChunk* chunk : viewGrid.cells) {
        if (chunk != nullptr) {
            pendingChunks.insert(chunk->position);
        }
    }
    state = Converting;
}

void MakeInfiniteScreen::tick() {
    Screen::tick();
    if (state == Converting) {
        for (LevelChunk* chunk : viewGrid.cells) {
            if (chunk != nullptr && chunk->getState() == ChunkState::PostProcessed) {
                // The whole grid is scanned each tick; erasing a position that is already gone has
                // no effect.
                pendingChunks.erase(chunk->position);
            }
        }
        if (!pendingChunks.empty()) {
            return;
        }
        // Handing the chunks back writes them in the database form.
        chunkStorage->hintDiscardBatchBegin();
        viewGrid.clear();
        chunkStorage->hintDiscardBatchEnd();
        // _finish() waits for the next tick, so a frame drawn in between can show "Saving..."
        // before the waiting blocks this thread.
        state = Saving;
    } else if (state == Saving) {
        _finish();
    }
}

void MakeInfiniteScreen::_dropChain() {
    if (chunkStorage != nullptr) {
        // The grid lets go of its chunks first, then the pending discards are waited for, because
        // they still need the storage, dimension and level destroyed below. A second call, such as
        // the destructor's after _finish(), finds no chunk storage and does nothing.
        viewGrid.clear();
        chunkStorage->waitDiscardFinished();
    }
    chunkStorage.reset();
    conversionDimension.reset();
    conversionLevel.reset();
    levelStorage.reset();
}

void MakeInfiniteScreen::_finish() {
    // Only this conversion's own writes are waited for; other queued work
    // stays queued.
    _dropChain();
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::IO)) {
            worker->sync();
        }
    }
    if (client == nullptr) {
        return;
    }
    if (LevelStorageSource* source = client->getLevelStorageSource()) {
        // Read back and changed in two fields only, so the world's other settings are kept. This
        // comes after the chunk writes, so the new version is not recorded ahead of them.
        LevelData data = source->getLevelData(world.id);
        data.storageVersion = LevelData::kCurrentStorageVersion;
        data.generator = GeneratorType::Infinite;
        (void)source->saveLevelData(world.id, data);
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->showPlayScreen(false);
    }
}

void MakeInfiniteScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    renderDirtBackground();
    if (font != nullptr) {
        drawCenteredString(*font, stateText(state), width / 2, height / 2 - 20, Color::WHITE);
    }
    if (state == Converting) {
        _renderProgressBar(progressFor(pendingChunks.size()));
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void MakeInfiniteScreen::buttonClicked(Button* button) {
    if (button == backButton.get() && client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showPlayScreen(false);
        }
    }
}
