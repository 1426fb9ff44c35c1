/*
 * Turns limited worlds into infinite ones on real folders and checks both the world and its
 * backup. A test writes a world with a chosen storage version, gives the same version to the
 * screen and calls run(), which pumps worker results and client ticks until the screen is replaced
 * or the backup fails. A version 3 world brings a chunk file to convert, a version 4 world just
 * needs its generator changed. The results are read back through the level storage source, so they
 * are what is really stored.
 */
#include "client/gui/screens/MakeInfiniteScreen.h"

#include "Core/Threading/WorkerPool.h"
#include "client/gui/screens/PlayScreen.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/LegacyWorldFixtures.h"
#include "support/WidgetTestEnvironment.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class MakeInfiniteScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(427, 240);
    }

    std::string worlds() const { return client->getLevelStorageSource()->getBasePath(); }

    // An old limited world: its chunks in the old file, its settings saying so.
    void writeOldWorld(const std::string& id, int32_t storageVersion) {
        fs::create_directories(worlds() + "/" + id);
        // Versions below 4 get a chunks.dat; a version 4 world consists here of its level.dat
        // alone.
        if (storageVersion < 4) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything reads it.
            std::ofstream(worlds() + "/" + id + "/chunks.dat", std::ios::binary)
                << LegacyWorld::fullRegionFile();
        }
        LevelData data;
        data.levelName = "Old";
        data.storageVersion = storageVersion;
        data.generator = GeneratorType::Limited;
        // A failed ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(LevelStorage::_writeLevelDat(worlds() + "/" + id, data).isOk());
    }

    // Runs frames until the screen is replaced (or the conversion stops).
    void run(const std::shared_ptr<MakeInfiniteScreen>& target, float* halfway = nullptr) {
        Deadline::waitUntil(
            [&] {
                // Success shows as another screen on the client. A failed backup keeps this screen
                // up, so its state has to end the wait as well.
                return client->getScreen() != target.get() ||
                       target->state == MakeInfiniteScreen::BackupFailed;
            },
            [&] {
                // No game loop runs here, so the main thread's share of the pool's work is done by
                // hand before the screen ticks.
                WorkerPool::instance()->processMainThread();
                client->tick(1, 1);
                // Keeps the highest progress seen. If no frame falls into the Converting state,
                // the caller's value stays as it was.
                if (halfway != nullptr && target->state == MakeInfiniteScreen::Converting) {
                    *halfway =
                        std::max(*halfway, MakeInfiniteScreen::progressFor(target->pendingChunks.size()));
                }
            });
    }

    WorldSummary summary(const std::string& id) const {
        WorldSummary world;
        world.id = id;
        world.name = "Old";
        return world;
    }
};

} // namespace

TEST_F(MakeInfiniteScreenTest, AnOldWorldIsBackedUpConvertedAndMadeInfinite) {
    writeOldWorld("old", 3);
    auto target = std::make_shared<MakeInfiniteScreen>(summary("old"), 3);
    client->setScreen(target);
    float bar = 0.0f;
    run(target, &bar);
    ASSERT_NE(target->state, MakeInfiniteScreen::BackupFailed);
    EXPECT_NE(dynamic_cast<PlayScreen*>(client->getScreen()), nullptr) << "back to the worlds";
    // There is no lower bound, because the conversion may pass between two samples. Chunks fill
    // half the bar at most: 256 pending give 0, none pending give 50.
    EXPECT_LE(bar, 50.0f);
    EXPECT_EQ(MakeInfiniteScreen::progressFor(256), 0.0f);
    EXPECT_EQ(MakeInfiniteScreen::progressFor(0), 50.0f) << "half the bar once every chunk is ready";

    LevelStorageSource& source = *client->getLevelStorageSource();
    const LevelData converted = source.getLevelData("old");
    EXPECT_EQ(converted.storageVersion, 4);
    EXPECT_EQ(converted.generator, GeneratorType::Infinite);
    EXPECT_FALSE(fs::exists(worlds() + "/old/chunks.dat")) << "every chunk is in the database now";

    // The backup adds "-old" to both folder and level name but keeps version 3, the limited
    // generator and the chunk file, so it shows the world before the conversion.
    const LevelData backup = source.getLevelData("old-old");
    EXPECT_EQ(backup.levelName, "Old-old");
    EXPECT_EQ(backup.storageVersion, 3);
    EXPECT_EQ(backup.generator, GeneratorType::Limited);
    EXPECT_TRUE(fs::exists(worlds() + "/old-old/chunks.dat"));
}

TEST_F(MakeInfiniteScreenTest, ACurrentWorldOnlyGetsItsGeneratorAndABackupBesideEarlierOnes) {
    writeOldWorld("new", 4);
    // An empty folder is enough to occupy the name "new-old", so the backup moves on to
    // "new-old2". The number goes into the folder name but not into the level name.
    fs::create_directories(worlds() + "/new-old");
    auto target = std::make_shared<MakeInfiniteScreen>(summary("new"), 4);
    client->setScreen(target);
    run(target);
    EXPECT_EQ(target->backupId, "new-old2") << "an earlier backup is left alone";
    EXPECT_EQ(client->getLevelStorageSource()->getLevelData("new").generator, GeneratorType::Infinite);
    EXPECT_EQ(client->getLevelStorageSource()->getLevelData("new-old2").levelName, "Old-old");
}

TEST_F(MakeInfiniteScreenTest, AFailedBackupLeavesTheWorldAsItWas) {
    // The backup's folder name would be too long for the file system.
    const std::string id(252, 'w');
    // The 252 characters fit the usual limit of 255 for a file name, but "-old" makes 256.
    writeOldWorld(id, 3);
    auto target = std::make_shared<MakeInfiniteScreen>(summary(id), 3);
    client->setScreen(target);
    run(target);
    EXPECT_EQ(target->state, MakeInfiniteScreen::BackupFailed);
    EXPECT_EQ(client->getScreen(), target.get());
    const LevelData data = client->getLevelStorageSource()->getLevelData(id);
    EXPECT_EQ(data.storageVersion, 3);
    EXPECT_EQ(data.generator, GeneratorType::Limited);
    EXPECT_TRUE(fs::exists(worlds() + "/" + id + "/chunks.dat"));
    // The last button in the list is the way out of the failed state.
    target->buttonClicked(target->buttons.back());
    EXPECT_NE(client->getScreen(), target.get());
}

TEST_F(MakeInfiniteScreenTest, OtherQueuedWorkSurvivesTheFinish) {
    writeOldWorld("kept", 4);
    bool ran = false;
    // Pausing this worker keeps the job below in its queue for the whole conversion, so it can run
    // later only if the finish did not drop it.
    WorkerPool::instance()->getWorkers(WorkerRole::UsageReports).front()->pause();
    WorkerPool::instance()
        ->getWorkers(WorkerRole::UsageReports)
        .front()
        ->queue(
            [&] {
                ran = true;
                return true;
            },
            {}, 0);
    auto target = std::make_shared<MakeInfiniteScreen>(summary("kept"), 4);
    client->setScreen(target);
    run(target);
    WorkerPool::instance()->getWorkers(WorkerRole::UsageReports).front()->resume();
    // Waits for the queue, so the flag is read after the job had its turn, and the job does not
    // outlive the local it refers to.
    WorkerPool::instance()->getWorkers(WorkerRole::UsageReports).front()->sync();
    EXPECT_TRUE(ran);
}
