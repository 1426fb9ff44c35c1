#include "linux/HeadlessHost.h"

#include "linux/AppPlatform_Linux.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeldPort.h"
#include "support/TempFolder.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/WorldSummary.h"
#include "world/level/tile/Tile.h"

#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

AppPlatform_Linux::Settings settingsFor(const std::string& root) {
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = root;
    return settings;
}

class HeadlessHostTest : public testing::Test {
protected:
    HeadlessHost::Options options(const std::string& name) {
        HeadlessHost::Options options;
        options.worldName = name;
        options.workerCount = 1;
        options.port = 0; // any free port: tests never hold the game's
        options.out = &out;
        options.err = &err;
        return options;
    }
    std::string worlds() const { return storage.path + ExternalFileLevelStorageSource::kWorldsFolder; }
    std::set<std::string> folders() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(worlds())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // Makes the world and closes it again.
    void makeWorld(const std::string& name) {
        HeadlessHost host(platform, options(name));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        ASSERT_TRUE(host.close().isOk());
    }

    TempFolder storage;
    AppPlatform_Linux platform{settingsFor(storage.path)};
    std::ostringstream out;
    std::ostringstream err;
};

} // namespace

// The frame's own time comes off the sleep before the next tick, so a long
// frame does not make every later tick as late as it was long.
TEST(HeadlessHostPaceTest, TheWaitForTheNextTickCountsTheFramesOwnTime) {
    struct Case {
        float alpha;
        double frameS;
        double waitS;
    };
    const Case cases[] = {
        {0.0f, 0.0, 0.05},    // a tick just fell due, the frame took nothing
        {0.2f, 0.0, 0.04},    // a fifth of a tick had passed as the frame began
        {0.2f, 0.03, 0.01},   // and the frame took 30 ms of the 40 left
        {0.2f, 0.04, 0.0},    // it took them all: the next frame at once
        {0.2f, 0.2, 0.0},     // it ran past the next tick: no wait, never less
        {0.99f, 0.0, 0.0005}, // the next tick is all but due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << ", frame " << c.frameS);
        EXPECT_NEAR(HeadlessHost::waitForNextTick(c.alpha, c.frameS), c.waitS, 1e-6);
    }
}

TEST_F(HeadlessHostTest, HostsTheWorldOfANameAndPicksItUpAgain) {
    int32_t seed = 0;
    {
        HeadlessHost host(platform, options("Test World"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "Test_World");
        EXPECT_TRUE(host.createdWorld());
        seed = host.getLevel()->getLevelData().seed;
        EXPECT_EQ(out.str(), "Created the new world \"Test World\" in " + worlds() + "/Test_World (seed " +
                                 std::to_string(seed) + ").\n");
        host.tickNow(300);
        EXPECT_EQ(host.getLevel()->getTime(), 300);
    }
    EXPECT_NE(out.str().find("Saved \"Test World\" (tick 300).\n"), std::string::npos) << out.str();
    out.str("");
    {
        HeadlessHost host(platform, options("Test World"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "Test_World");
        EXPECT_FALSE(host.createdWorld());
        EXPECT_EQ(host.getLevel()->getTime(), 300) << "the clock was saved on the way out";
        EXPECT_EQ(host.getLevel()->getLevelData().worldStartCount, -3);
        EXPECT_EQ(out.str(), "Opened the world \"Test World\" in " + worlds() + "/Test_World (seed " +
                                 std::to_string(seed) + ").\n");
    }
    EXPECT_EQ(err.str(), "");
    std::vector<WorldSummary> list;
    ExternalFileLevelStorageSource(storage.path).getLevelList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Test World");
}

// Nobody could join: the host says why, naming the port, and keeps nothing
// open; the world is there for the next try.
TEST_F(HeadlessHostTest, APortInUseIsReportedAndNothingIsHosted) {
    HeldPort held;
    ASSERT_NE(held.port, 0);
    HeadlessHost::Options busy = options("Busy");
    busy.port = held.port;
    {
        HeadlessHost host(platform, busy);
        std::string error;
        EXPECT_FALSE(host.open(error));
        EXPECT_EQ(error, "cannot host \"Busy\": the game port " + std::to_string(held.port) +
                             " (UDP) is in use by another program");
        EXPECT_EQ(host.getLevel(), nullptr);
        EXPECT_EQ(host.getGame().getSession(), nullptr);
        EXPECT_TRUE(host.close().isOk());
    }
    EXPECT_EQ(out.str(), "") << "no save of a world that was never hosted";
    HeadlessHost host(platform, options("Busy"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_NE(host.getLevel(), nullptr);
}

TEST_F(HeadlessHostTest, ANewWorldNeverTakesAnotherWorldsFolder) {
    // A folder of that name that is no world, and one with another world.
    writeFile(worlds() + "/World/notes.txt", "keep");
    makeWorld("World!");
    ASSERT_TRUE(fs::exists(worlds() + "/World_"));
    {
        HeadlessHost host(platform, options("World"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "World-2");
    }
    EXPECT_EQ(readFile(worlds() + "/World/notes.txt"), "keep");
    HeadlessHost host(platform, options("World_"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(host.getWorldId(), "World_-2") << "World_ holds \"World!\"";
}

// Neither the world of the name nor the folder named after it may be taken
// for missing when its settings cannot be read.
TEST_F(HeadlessHostTest, AWorldWhoseSettingsCannotBeReadIsReportedAndNeverShadowed) {
    makeWorld("World");
    const std::string folder = worlds() + "/World";
    const std::string settings = readFile(folder + "/level.dat");
    writeFile(folder + "/level.dat", "damaged");
    writeFile(folder + "/level.dat_old", "damaged too");
    {
        HeadlessHost host(platform, options("World"));
        std::string error;
        EXPECT_FALSE(host.open(error));
        EXPECT_EQ(host.getLevel(), nullptr);
        EXPECT_EQ(error.rfind("the world in " + folder + " is damaged, and was left as it is: ", 0), 0u)
            << error;
        EXPECT_NE(error.find("level.dat"), std::string::npos) << error;
    }
    EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
    EXPECT_EQ(readFile(folder + "/level.dat"), "damaged");

    writeFile(folder + "/level.dat", settings);
    HeadlessHost host(platform, options("World"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(host.getWorldId(), "World");
    EXPECT_FALSE(host.createdWorld());
}

// One damaged byte in level.dat, at an entry's type or in the name: the world
// opens from level.dat_old and says so, never with defaults or made anew;
// without a good level.dat_old it is refused.
TEST_F(HeadlessHostTest, ADamagedByteInTheSettingsNeverOpensDefaultsOrANewWorld) {
    makeWorld("Bruno");
    int32_t seed = 0;
    {
        HeadlessHost host(platform, options("Bruno"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        seed = host.getLevel()->getLevelData().seed;
        host.tickNow(5);
    }
    const std::string folder = worlds() + "/Bruno";
    std::string damaged = readFile(folder + "/level.dat");
    damaged[damaged.find("SpawnX") - 3] = '\xff';
    writeFile(folder + "/level.dat", damaged);
    err.str("");
    {
        HeadlessHost host(platform, options("Bruno"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_FALSE(host.createdWorld());
        EXPECT_EQ(host.getLevel()->getLevelData().seed, seed);
        EXPECT_NE(err.str().find(folder + "/level.dat is damaged"), std::string::npos) << err.str();
    }
    LevelData kept;
    ASSERT_TRUE(LevelStorage::_decodeLevelDat(readFile(folder + "/level.dat_old"), kept));
    EXPECT_EQ(kept.seed, seed) << "no save wrote damaged data over the good copy";

    damaged = readFile(folder + "/level.dat");
    damaged[damaged.find("Bruno") + 2] = '\xff';
    writeFile(folder + "/level.dat", damaged);
    err.str("");
    {
        HeadlessHost host(platform, options("Bruno"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_FALSE(host.createdWorld());
        EXPECT_EQ(host.getLevel()->getLevelData().seed, seed);
        EXPECT_NE(err.str().find(folder + "/level.dat is damaged: its checksum does not match"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(host.close().isCorrupt()) << "the exit status tells of the damage";
    }

    writeFile(folder + "/level.dat", damaged);
    writeFile(folder + "/level.dat_old", damaged);
    HeadlessHost host(platform, options("Bruno"));
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_EQ(error.rfind("the world in " + folder + " is damaged, and was left as it is: ", 0), 0u) << error;
    EXPECT_EQ(folders(), (std::set<std::string>{"Bruno"}));
}

TEST_F(HeadlessHostTest, AWorldWithDataButNoSettingsIsReported) {
    makeWorld("World");
    {
        DBStorage database("World", worlds() + "/World");
        leveldb::WriteBatch chunk;
        chunk.Put("chunk", std::string(1000, 'c'));
        ASSERT_TRUE(database._write(chunk));
        database._compactAll();
    }
    fs::remove(worlds() + "/World/level.dat");
    fs::remove(worlds() + "/World/level.dat_old");
    HeadlessHost host(platform, options("World"));
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_NE(error.find("its database holds data, but level.dat and level.dat_old are missing"),
              std::string::npos)
        << error;
    EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
}

// A world the game saved, with both level.dats gone: reported and left as
// it is, never made anew over its records.
TEST_F(HeadlessHostTest, AWorldWithRecordsOnlyInItsLogButNoSettingsIsReported) {
    int32_t seed = 0;
    {
        HeadlessHost host(platform, options("Ada"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        seed = host.getLevel()->getLevelData().seed;
        host.tickNow(40);
        ASSERT_TRUE(host.close().isOk());
    }
    const std::string folder = worlds() + "/Ada";
    const std::string settings = readFile(folder + "/level.dat");
    fs::remove(folder + "/level.dat");
    fs::remove(folder + "/level.dat_old");
    out.str("");
    for (int attempt = 0; attempt < 2; ++attempt) {
        HeadlessHost host(platform, options("Ada"));
        std::string error;
        EXPECT_FALSE(host.open(error));
        EXPECT_EQ(error.rfind("the world in " + folder + " is damaged, and was left as it is: ", 0), 0u)
            << error;
        EXPECT_NE(error.find("its database holds data, but level.dat and level.dat_old are missing"),
                  std::string::npos)
            << error;
    }
    EXPECT_EQ(out.str().find("Created"), std::string::npos) << out.str();
    EXPECT_FALSE(fs::exists(folder + "/level.dat"));
    EXPECT_EQ(folders(), (std::set<std::string>{"Ada"}));

    // With its settings put back, the world opens as it was.
    writeFile(folder + "/level.dat", settings);
    HeadlessHost host(platform, options("Ada"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_FALSE(host.createdWorld());
    EXPECT_EQ(host.getLevel()->getLevelData().seed, seed);
    EXPECT_EQ(host.getLevel()->getTime(), 40);
}

// A kill while a world is being made leaves its folder empty, or with a
// database that holds nothing (one whose making stopped between its first
// manifest and CURRENT among them): the next start makes the world there,
// and tells of no damage.
TEST_F(HeadlessHostTest, AWorldWhoseMakingWasCutShortIsMadeInItsFolder) {
    for (const char* left : {"nothing", "an empty database", "a manifest without CURRENT"}) {
        SCOPED_TRACE(left);
        fs::remove_all(worlds());
        const std::string folder = worlds() + "/World";
        makeFolder(folder);
        if (std::string(left) != "nothing") {
            { DBStorage database("World", folder); }
        }
        if (std::string(left) == "a manifest without CURRENT") {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/db")) {
                const std::string name = entry.path().filename().string();
                if (name == "CURRENT" || name.ends_with(".log")) {
                    fs::remove(entry.path());
                }
            }
        }
        err.str("");
        HeadlessHost host(platform, options("World"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "World");
        EXPECT_TRUE(host.createdWorld());
        EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
        EXPECT_EQ(err.str(), "") << "a world that never held anything was not damaged";
        EXPECT_TRUE(host.close().isOk());
    }
}

// A database whose only records are in its log, with level.dat, level.dat_old
// and levelname.txt all gone, is an old world's: never made anew over.
TEST_F(HeadlessHostTest, ADatabaseWithRecordsOnlyInItsLogIsNeverTakenForAnUnfinishedWorld) {
    const std::string folder = worlds() + "/World";
    {
        DBStorage database("World", folder);
        database.saveData("villages", std::string(500, 'v'));
    }
    HeadlessHost host(platform, options("World"));
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_NE(error.find("its database holds data, but level.dat and level.dat_old are missing"),
              std::string::npos)
        << error;
    EXPECT_EQ(out.str().find("Created"), std::string::npos) << out.str();
    EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
    DBStorage database("World", folder);
    EXPECT_EQ(database.loadData("villages"), std::string(500, 'v'));
}

// A log cut short after the world was closed loses nothing of it: the
// close's save moved the log into a table. Writes that only the log held
// are lost with it: the open counts them, and the outcome fails.
TEST_F(HeadlessHostTest, ALogCutShortIsToldAtTheOpenAsWhatItLostAndFailsTheOutcome) {
    const std::string folder = worlds() + "/Ada";
    const auto cutLog = [&] {
        std::string log;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/db")) {
            if (entry.path().extension() == ".log" && entry.file_size() > 0) {
                log = entry.path().string();
            }
        }
        ASSERT_FALSE(log.empty());
        fs::resize_file(log, fs::file_size(log) / 2);
    };
    {
        HeadlessHost host(platform, options("Ada"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        host.tickNow(40);
        ASSERT_TRUE(host.save().isOk());
        host.tickNow(40);
        ASSERT_TRUE(host.close().isOk());
    }
    cutLog();
    {
        HeadlessHost host(platform, options("Ada"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(host.close().isOk());
    }
    {
        DBStorage database("Ada", folder);
        database.saveData("villages", std::string(20000, 'v'));
    }
    cutLog();
    err.str("");
    HeadlessHost host(platform, options("Ada"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_NE(err.str().find("The world in " + folder + " was found damaged"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("did not keep its last writes"), std::string::npos) << err.str();
    // Lost, or back at the value the world's own saves gave it.
    EXPECT_NE(err.str().find("1 other record (villages)"), std::string::npos) << err.str();
    const StorageStatus closed = host.close();
    EXPECT_TRUE(closed.isCorrupt());
    EXPECT_NE(closed.message().find("did not keep its last writes"), std::string::npos) << closed.message();
}

// Settings that cannot be read are not called damaged: what they hold is
// unknown.
TEST_F(HeadlessHostTest, SettingsThatCannotBeReadAreNotCalledDamaged) {
    makeWorld("World");
    const std::string folder = worlds() + "/World";
    fs::remove(folder + "/level.dat");
    makeFolder(folder + "/level.dat");
    HeadlessHost host(platform, options("World"));
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
}

TEST_F(HeadlessHostTest, AWorldOpenElsewhereIsReported) {
    makeWorld("World");
    DBStorage holder("World", worlds() + "/World");
    HeadlessHost host(platform, options("World"));
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_EQ(error.rfind("the world in " + worlds() + "/World is open in another process: ", 0), 0u)
        << error;
    EXPECT_EQ(folders(), (std::set<std::string>{"World"}));
}

// Rebuilt from its tables and logs, the database lost nothing: nothing is
// told, and the outcome is no loss.
TEST_F(HeadlessHostTest, ADatabaseRepairedWithoutALossIsNotToldAsOne) {
    makeWorld("World");
    fs::remove(worlds() + "/World/db/CURRENT");
    HeadlessHost host(platform, options("World"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(host.close().isOk());
}

// A repair's report that was never shown (a kill before the message) is
// shown at the next open, once.
TEST_F(HeadlessHostTest, ARepairReportIsShownOnceAndCountsAsLoss) {
    makeWorld("World");
    const std::string folder = worlds() + "/World";
    writeFile(folder + DBStorage::kRepairReport,
              "the database in " + folder + "/db was repaired: Table #9: 3 entries Corruption: bad\n");
    {
        HeadlessHost host(platform, options("World"));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_NE(err.str().find("Table #9: 3 entries Corruption: bad"), std::string::npos) << err.str();
        const StorageStatus closed = host.close();
        EXPECT_TRUE(closed.isCorrupt());
        EXPECT_NE(closed.message().find("Table #9"), std::string::npos) << closed.message();
    }
    err.str("");
    HeadlessHost host(platform, options("World"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(host.close().isOk());
}

// The game's port is held as well: the storage is looked at first, and its
// error is the one told.
TEST(HeadlessHostStorageTest, AStoragePathThatIsAFileIsReportedAsSuch) {
    TempFolder storage;
    writeFile(storage / "file", "not a folder");
    AppPlatform_Linux platform(settingsFor(storage / "file"));
    const HeldPort held;
    ASSERT_NE(held.port, 0);
    HeadlessHost host(platform, {.workerCount = 1, .port = held.port});
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_EQ(error, "cannot make the worlds folder " + storage / "file" +
                         ExternalFileLevelStorageSource::kWorldsFolder + ": " + storage / "file" +
                         " is a file, not a folder");
}

// A root where no folder can be made (even for root: sysfs takes no new
// folders) is reported with the making's own error, not the "No such file
// or directory" of a look afterwards.
TEST(HeadlessHostStorageTest, AnUnwritableStorageRootNamesTheRealCause) {
    struct statfs sys {};
    if (statfs("/sys", &sys) != 0 || sys.f_type != SYSFS_MAGIC) {
        GTEST_SKIP() << "/sys is no sysfs here (a plain folder, as in some chroots and containers): a folder "
                        "can be made in it, so it cannot stand for a root nobody can write";
    }
    const std::string root = "/sys/kubrin-no-such-root";
    ASSERT_FALSE(fs::exists(root));
    AppPlatform_Linux platform(settingsFor(root));
    HeadlessHost host(platform, {.workerCount = 1, .port = 0});
    std::string error;
    EXPECT_FALSE(host.open(error));
    EXPECT_EQ(error.rfind("cannot make the worlds folder " + root, 0), 0u) << error;
    EXPECT_EQ(error.find("No such file or directory"), std::string::npos) << error;
    std::error_code ignored;
    EXPECT_EQ(fs::remove_all(root, ignored), 0u) << "nothing made";
}

TEST_F(HeadlessHostTest, AVeryLongNameGetsAShortFolderAndKeepsItsName) {
    const std::string name(300, 'n');
    {
        HeadlessHost host(platform, options(name));
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), std::string(HeadlessHost::kMaxFolderNameBytes, 'n'));
    }
    LevelData data;
    ASSERT_TRUE(LevelStorage::_readLevelDat(worlds() + "/" + std::string(64, 'n'), data).isOk());
    EXPECT_EQ(data.levelName, name);
    HeadlessHost host(platform, options(name));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_FALSE(host.createdWorld());
}

// What a kill -9 leaves right after a periodic save: the world as that save
// left it, its settings and clock included.
TEST_F(HeadlessHostTest, ThePeriodicSaveIsAFullSave) {
    HeadlessHost::Options every = options("World");
    every.saveIntervalS = 0.0;
    HeadlessHost host(platform, every);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    host.tickNow(123);
    out.str("");
    host.frame(); // its ticks, then the save begins
    const int32_t time = host.getLevel()->getTime();
    const int64_t tick = host.getLevel()->getLevelData().currentTick;
    EXPECT_TRUE(host.isSaving());
    // The save's sync runs on the storage worker: frames go on meanwhile.
    Deadline::waitUntil([&] { return !out.str().empty(); }, [&] { host.frame(); });
    EXPECT_EQ(out.str(), "Saved \"World\" (tick " + std::to_string(tick) + ").\n");
    EXPECT_FALSE(host.isSaving());

    fs::copy(host.getWorldFolder(), storage / "killed", fs::copy_options::recursive);
    fs::remove(storage / "killed/db/LOCK");
    DBStorage killed("World", storage / "killed");
    ASSERT_EQ(killed.getState().state, LevelStorageState::Ok) << killed.getState().message;
    LevelData data;
    ASSERT_TRUE(killed.loadLevelData(data));
    EXPECT_EQ(data.time, time);
}

TEST_F(HeadlessHostTest, AFailedSaveIsReportedAndTheLastSaveDecidesTheOutcome) {
    HeadlessHost host(platform, options("World"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    const std::string blocker = host.getWorldFolder() + "/level.dat_new";
    makeFolder(blocker); // level.dat cannot be written
    const StorageStatus failed = host.save();
    EXPECT_FALSE(failed.isOk());
    EXPECT_EQ(err.str(), "Could not save \"World\": " + failed.message() + "\n");
    EXPECT_NE(failed.message().find("level.dat_new"), std::string::npos) << failed.message();

    fs::remove(blocker);
    out.str("");
    EXPECT_TRUE(host.save().isOk());
    EXPECT_EQ(out.str().rfind("Saved \"World\"", 0), 0u) << out.str();
    makeFolder(blocker);
    EXPECT_FALSE(host.close().isOk());
    EXPECT_EQ(host.getLevel(), nullptr);
    fs::remove(blocker);
}

// A failed write marks the storage damaged: the game leaves the world at its
// next tick, and the host says so, stops and reports it.
TEST_F(HeadlessHostTest, AWorldWhoseStorageFailsIsLeftAndTheHostSaysSo) {
    HeadlessHost host(platform, options("World"));
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    const std::string blocker = host.getWorldFolder() + "/level.dat_new";
    makeFolder(blocker);
    ASSERT_FALSE(host.save().isOk());
    err.str("");
    host.tickNow(1);
    EXPECT_NE(host.getLevel(), nullptr) << "the frame that saw the damage completes";
    host.tickNow(1);
    EXPECT_EQ(host.getLevel(), nullptr);
    EXPECT_EQ(err.str().rfind("Left \"World\" after its storage failed (" + blocker, 0), 0u) << err.str();
    EXPECT_TRUE(err.str().ends_with("; it is no longer hosted.\n")) << err.str();
    std::atomic<bool> stop{false};
    host.run(stop); // returns at once
    const StorageStatus closed = host.close();
    EXPECT_FALSE(closed.isOk());
    EXPECT_EQ(closed.message().rfind("the game left the world after its storage failed: " + blocker, 0), 0u)
        << closed.message();
    fs::remove(blocker);
}

// With a tick limit the host runs that many ticks without waiting for the
// clock, then returns.
TEST_F(HeadlessHostTest, ATickLimitRunsExactlyThatManyTicks) {
    for (const int64_t ticks : {0, 1, 250}) {
        SCOPED_TRACE(ticks);
        HeadlessHost::Options limited = options("World");
        limited.ticks = ticks;
        HeadlessHost host(platform, limited);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        const int32_t start = host.getLevel()->getTime();
        const std::atomic<bool> stop{false};
        host.run(stop);
        EXPECT_EQ(host.getLevel()->getTime(), start + ticks);
        EXPECT_TRUE(host.close().isOk());
    }
}

TEST_F(HeadlessHostTest, NewWorldsGetSeedsOfTheirOwn) {
    std::set<int32_t> seeds;
    for (int i = 0; i < 20; ++i) {
        seeds.insert(HeadlessHost::chooseSeed());
    }
    EXPECT_EQ(seeds.size(), 20u);
}

TEST(HeadlessHostFolderTest, FolderNames) {
    EXPECT_EQ(HeadlessHost::folderNameFor("My World"), "My_World");
    EXPECT_EQ(HeadlessHost::folderNameFor("../etc"), "___etc");
    EXPECT_EQ(HeadlessHost::folderNameFor("//"), "World");
    EXPECT_EQ(HeadlessHost::folderNameFor(""), "World");
    EXPECT_EQ(HeadlessHost::folderNameFor("a-b_c9"), "a-b_c9");
    EXPECT_EQ(HeadlessHost::folderNameFor(std::string(256, 'x')), std::string(64, 'x'));
}

TEST_F(HeadlessHostTest, NamesNeverReachTheTerminalRaw) {
    const std::string name = "Ada\n\x1b[2JBruno";
    makeWorld(name);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"Ada\\x0a\\x1b[2JBruno\""), std::string::npos) << out.str();
    // Every line the host wrote ends where it says: one per message.
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    std::vector<WorldSummary> list;
    ExternalFileLevelStorageSource(storage.path).getLevelList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, name) << "the name itself is kept as given";
}

namespace {

// A player at the spawn of the hosted world, until the chunks around it are
// loaded or the game left the world; the player, valid while the world is.
Player* visitSpawn(HeadlessHost& host) {
    ServerLevel& level = *host.getLevel();
    const TilePos spawn = level.getLevelData().spawn;
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7));
    player.setPos(Vec3(spawn.x + 0.5f, 8.0f, spawn.z + 0.5f));
    player.prepareRegion(level.createDimension(0)->getChunkSource());
    Deadline::waitUntil(
        [&] {
            return host.getLevel() == nullptr ||
                   (player.region != nullptr && player.region->hasChunksAt(spawn.x, 4, spawn.z, 12));
        },
        [&] { host.tickNow(1); });
    return &player;
}

} // namespace

// Bytes flipped in a table of chunks in play, found by a read: the chunk that cannot
// be read makes the host leave the world, the repair as it closes says what
// was lost and where it went, and the outcome is a failure, never a silent
// success.
TEST_F(HeadlessHostTest, ADamagedTableFoundInPlayIsReportedAndFailsTheOutcome) {
    HeadlessHost::Options flat = options("Ada");
    flat.generator = GeneratorType::Flat;
    {
        HeadlessHost host(platform, flat);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        Player* player = visitSpawn(host);
        ASSERT_NE(host.getLevel(), nullptr);
        // A glass tile in each chunk around the spawn: every one is saved.
        ServerLevel& level = *host.getLevel();
        const TilePos spawn = level.getLevelData().spawn;
        TileSource& region = *player->region;
        for (int32_t dx = -48; dx <= 48; dx += 16) {
            for (int32_t dz = -48; dz <= 48; dz += 16) {
                region.setTile(spawn.x + dx, region.getHeightmap(spawn.x + dx, spawn.z + dz), spawn.z + dz,
                               Tile::glass->id, 3);
            }
        }
        host.tickNow(2);
        ASSERT_TRUE(host.close().isOk());
    }
    const std::string folder = worlds() + "/Ada";
    DBStorage(std::string("Ada"), folder)._compactAll(); // the chunks into tables
    std::string table;
    uintmax_t largest = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/db")) {
        if (entry.path().extension() == ".ldb" && entry.file_size() > largest) {
            largest = entry.file_size();
            table = entry.path().filename().string();
        }
    }
    ASSERT_GT(largest, 4096u);

    err.str("");
    HeadlessHost host(platform, flat);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    // Damaged once the world opened (the open's check would repair it), as
    // a disk that fails in play.
    std::string bytes = readFile(folder + "/db/" + table);
    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 4; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    writeFile(folder + "/db/" + table, bytes);
    visitSpawn(host);
    host.tickNow(2);
    EXPECT_EQ(host.getLevel(), nullptr) << "the damage was read, and the world left";
    const StorageStatus closed = host.close();
    EXPECT_FALSE(closed.isOk());
    EXPECT_NE(err.str().find("Left \"Ada\" after its storage failed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("was found damaged as it closed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(table), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(folder + "/db/lost"), std::string::npos) << err.str();
}
