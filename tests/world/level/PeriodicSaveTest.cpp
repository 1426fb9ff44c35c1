/*
 * Runs a save in the two ways it can be driven: by hand, with a PeriodicSave stepped until it
 * returns an outcome, and through a PeriodicSaver called after a frame. The constructor writes the
 * game data, the steps then write dirty chunks, and an empty optional means there is more to do.
 * The fixture's storage doubles count the writes and can be told to fail them.
 */
#include "world/level/PeriodicSave.h"

#include "support/HostLevelTest.h"
#include "support/RecordingChunkStorage.h"
#include "world/entity/player/Player.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using PeriodicSaveTest = HostLevelTest;

// With no time to spare each step saves a few chunks; the outcome comes
// once every chunk dirty at the start is saved, and nothing waits for the
// storage's worker.
TEST_F(PeriodicSaveTest, SavesEveryDirtyChunkInSlicesThenTellsItsOutcome) {
    Level& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8), 0, 64);
    pumpUntil([&] { return readyAround(player); });
    RecordingChunkStorage& chunks = *storage->chunkStorages.at(0);
    std::vector<ChunkPos> dirty;
    for (auto& [pos, stored] : host.getDimension(0)->getChunkSource().getStoredChunks()) {
        if (stored.chunk->getState() == ChunkState::PostProcessed) {
            // An age of 0 marks the chunk dirty, and its position goes into the list the save is
            // later compared with.
            stored.chunk->terrainAge = 0;
            dirty.push_back(pos);
        }
    }
    // With more than 20 dirty chunks, a single slice can be told apart from a complete save.
    ASSERT_GT(dirty.size(), 20u);
    // Drops the saves recorded while the chunks were being made ready, so the list holds only what
    // this save writes.
    chunks.savedLive.clear();
    const int32_t levelDataSaves = world.levelDataSaves;

    PeriodicSave save(host);
    EXPECT_EQ(world.levelDataSaves, levelDataSaves + 1) << "the game data goes at once";
    // Even a budget of 0.0 must save something; otherwise the loop below would make no progress.
    EXPECT_FALSE(save.step(0.0).has_value());
    EXPECT_GT(chunks.savedLive.size(), 0u);
    EXPECT_LT(chunks.savedLive.size(), dirty.size());
    std::optional<StorageStatus> outcome;
    for (int32_t steps = 0; !(outcome = save.step(0.0)).has_value(); ++steps) {
        // A save that stalls fails here after 1000 steps instead of hanging the test.
        ASSERT_LT(steps, 1000);
    }
    EXPECT_TRUE(outcome->isOk());
    // Chunk order differs between the source and the storage, so both lists are sorted by x, then
    // z. Comparing whole lists also catches a chunk saved twice.
    const auto byPosition = [](ChunkPos a, ChunkPos b) { return a.x != b.x ? a.x < b.x : a.z < b.z; };
    std::sort(dirty.begin(), dirty.end(), byPosition);
    std::sort(chunks.savedLive.begin(), chunks.savedLive.end(), byPosition);
    EXPECT_EQ(chunks.savedLive, dirty);
    EXPECT_EQ(chunks.discardWaits, 0);
}

TEST_F(PeriodicSaveTest, AFailureOfAnyStepIsTheOutcome) {
    Level& host = open();
    world.failingWrites = StorageStatus::ioError("level.dat_new: No space left on device");
    PeriodicSave failing(host);
    // Writes work again before the first step, so the error returned there must be the one kept
    // from the constructor.
    world.failingWrites.reset();
    const std::optional<StorageStatus> failed = failing.step(1.0);
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->message().find("No space left on device"), std::string::npos) << failed->message();

    // A new save starts without the earlier error.
    PeriodicSave next(host);
    const std::optional<StorageStatus> saved = next.step(1.0);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->isOk()) << saved->message();
}

// The saver begins a save once its interval has passed since the last one
// began, carries it on after each frame and reports the outcome with the
// tick it began at; not before the interval.
TEST_F(PeriodicSaveTest, TheSaverBeginsWhenDueAndReportsTheTickItBeganAt) {
    Level& host = open();
    std::vector<int64_t> reported;
    const auto report = [&](const StorageStatus& saved, int64_t tick) {
        EXPECT_TRUE(saved.isOk()) << saved.message();
        reported.push_back(tick);
    };
    PeriodicSaver late(3600.0, 1.0);
    late.afterFrame(host, report);
    EXPECT_FALSE(late.isSaving());
    EXPECT_TRUE(reported.empty());

    const int32_t levelDataSaves = world.levelDataSaves;
    const int64_t began = host.getLevelData().currentTick;
    // An interval of 0.0 is due at once, and with no dirty chunks one call begins the save,
    // finishes it and reports it.
    PeriodicSaver due(0.0, 1.0);
    due.afterFrame(host, report);
    EXPECT_EQ(world.levelDataSaves, levelDataSaves + 1);
    ASSERT_EQ(reported.size(), 1u) << "nothing was left to save in slices";
    EXPECT_EQ(reported[0], began);
    EXPECT_FALSE(due.isSaving());
}
