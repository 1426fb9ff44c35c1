/*
 * Checks a folder-based store of worlds against the real file system: listing, settings, renaming,
 * deleting, and the copy that replaces the whole worlds folder. Each test constructs its own
 * source over its own TempFolder, so tests share no worlds. Worlds are made through the source
 * with makeWorld, or by writing files by hand where a test needs a folder the source would not
 * produce itself. Results are then checked both through the source and directly on disk, so a
 * wrong write cannot hide behind a matching wrong read.
 */
#include "world/level/storage/ExternalFileLevelStorageSource.h"

#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/TempFolder.h"

#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

LevelData worldData(const std::string& name, int32_t seed, int32_t gameType) {
    LevelData data;
    data.levelName = name;
    data.seed = seed;
    data.gameType = gameType;
    return data;
}

// A world folder with its settings.
void makeWorld(ExternalFileLevelStorageSource& source, const std::string& id, const LevelData& data) {
    makeFolder(source.getBasePath() + "/" + id);
    // A failed ASSERT returns from this helper alone; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(source.saveLevelData(id, data).isOk());
}

// The result points into `list`, so it is valid until the list grows or is destroyed. Returns null
// when no entry has the id.
const WorldSummary* findWorld(const std::vector<WorldSummary>& list, const std::string& id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const WorldSummary& w) { return w.id == id; });
    return it != list.end() ? &*it : nullptr;
}

} // namespace

TEST(ExternalFileLevelStorageSourceTest, CreatesItsWorldsFolder) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    EXPECT_EQ(source.getBasePath(), root / "games/com.lumeno/kubrinWorlds");
    EXPECT_TRUE(fs::is_directory(source.getBasePath()));
    EXPECT_EQ(source.getName(), "External File Level Storage");
}

TEST(ExternalFileLevelStorageSourceTest, ListsEveryFolderWhoseSettingsRead) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    const std::string base = source.getBasePath();

    // Taken before the world is saved, as the lower bound for its last played time, which
    // worldData does not set.
    const int64_t before = std::time(nullptr);
    makeWorld(source, "current", worldData("Current", -1, 0));
    // Lies one folder down, so the size check further on passes if the listing counts files in
    // subfolders too.
    writeFile(base + "/current/db/000003.log", std::string(1000, 'x'));
    // Only the previous file left, with a "LastPlayed" beyond 32 bits.
    CompoundTag tag;
    worldData("Old Only", 5, 1).save(tag);
    // Set after save, so that nothing save stores under this name can replace it. 0x100000007 is
    // 2^32 + 7, and the listing is expected to give the low 32 bits, 7.
    tag.putInt64("LastPlayed", 0x100000007LL);
    writeFile(base + "/oldonly/level.dat_old", levelDatBytes(4, rootTagBytes(tag)));
    makeFolder(base + "/empty");
    writeFile(base + "/damaged/level.dat", "not a level");
    // These bytes are valid settings, so the entry is left out for being a file and not a folder,
    // not for failing to decode.
    writeFile(base + "/loose.dat", LevelStorage::_encodeLevelDat(worldData("Loose", 1, 1)));

    std::vector<WorldSummary> list;
    source.getLevelList(list);
    // current, oldonly and damaged; the empty folder and the loose file are skipped.
    ASSERT_EQ(list.size(), 3u);
    // Listed as damaged, never left out.
    const WorldSummary* damaged = findWorld(list, "damaged");
    ASSERT_NE(damaged, nullptr);
    EXPECT_TRUE(damaged->damaged);
    // With no readable settings to take a name from, the folder's name stands in.
    EXPECT_EQ(damaged->name, "damaged");
    EXPECT_NE(damaged->damage.find(base + "/damaged/level.dat is damaged"), std::string::npos)
        << damaged->damage;
    const WorldSummary* current = findWorld(list, "current");
    EXPECT_FALSE(current->damaged);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name, "Current");
    EXPECT_EQ(current->seed, -1);
    EXPECT_EQ(current->gameType, 0);
    EXPECT_GE(current->lastPlayed, before);
    int64_t size = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base + "/current")) {
        if (entry.is_regular_file()) {
            size += static_cast<int64_t>(entry.file_size());
        }
    }
    EXPECT_EQ(current->sizeOnDisk, size);
    EXPECT_GT(size, 1000);

    const WorldSummary* old = findWorld(list, "oldonly");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->name, "Old Only");
    EXPECT_EQ(old->lastPlayed, 7);
    EXPECT_EQ(old->gameType, 1);

    // The three entries already there stay and three more follow. The pointers from findWorld may
    // dangle after this call, so it comes after their last use.
    source.getLevelList(list); // appends
    EXPECT_EQ(list.size(), 6u);
}

// A link to a world's folder is listed as the folder is; a link to a file,
// or to nothing, is not; settings that cannot be read (a folder in place of
// level.dat) are listed as unreadable, not as damaged.
TEST(ExternalFileLevelStorageSourceTest, ListsLinkedWorldsAndTellsUnreadableFromDamaged) {
    TempFolder root;
    TempFolder elsewhere;
    ExternalFileLevelStorageSource source(root.path);
    const std::string base = source.getBasePath();
    makeFolder(elsewhere / "Linked");
    // Written directly into the folder, as it lies outside the source's base path and has no id
    // there until the link is made.
    ASSERT_TRUE(LevelStorage::_writeLevelDat(elsewhere / "Linked", worldData("Linked", 3, 1)).isOk());
    fs::create_directory_symlink(elsewhere / "Linked", base + "/linked");
    writeFile(elsewhere / "file", "x");
    fs::create_symlink(elsewhere / "file", base + "/to-a-file");
    fs::create_symlink(elsewhere / "none", base + "/to-nothing");
    makeFolder(base + "/unreadable/level.dat");

    std::vector<WorldSummary> list;
    source.getLevelList(list);
    // The two links that do not lead to a folder are missing from the count.
    ASSERT_EQ(list.size(), 2u);
    const WorldSummary* linked = findWorld(list, "linked");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->name, "Linked");
    EXPECT_FALSE(linked->damaged);
    EXPECT_GT(linked->sizeOnDisk, 0);
    const WorldSummary* unreadable = findWorld(list, "unreadable");
    ASSERT_NE(unreadable, nullptr);
    // An unreadable world carries both flags, so a caller that looks at `damaged` alone still
    // notices it.
    EXPECT_TRUE(unreadable->damaged);
    EXPECT_TRUE(unreadable->unreadable);

    // Deleting the linked world removes the link, not what it points to.
    source.deleteLevel("linked");
    // symlink_status looks at the link itself. A plain exists follows it, and would also say false
    // if the target had been deleted and a dangling link left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(base + "/linked")));
    EXPECT_TRUE(fs::exists(elsewhere / "Linked/level.dat"));
}

TEST(ExternalFileLevelStorageSourceTest, ReadsAndWritesSettingsWithoutTheDatabase) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    EXPECT_EQ(source.getLevelData("missing").levelName, ""); // defaults
    EXPECT_EQ(source.getLevelData("missing").generator, GeneratorType::Infinite);

    makeWorld(source, "w", worldData("Edited", 3, 1));
    EXPECT_EQ(source.getLevelData("w").levelName, "Edited");
    // Must come before createLevelStorage below, which does create the db folder.
    EXPECT_FALSE(fs::exists(source.getBasePath() + "/w/db"));

    // Settings that exist but do not decode are never replaced.
    writeFile(source.getBasePath() + "/bad/level.dat", "damaged");
    EXPECT_TRUE(source.saveLevelData("bad", worldData("Defaults", 0, 1)).isCorrupt());
    EXPECT_EQ(readFile(source.getBasePath() + "/bad/level.dat"), "damaged");

    const std::unique_ptr<LevelStorage> storage = source.createLevelStorage("w");
    EXPECT_EQ(storage->getState().state, LevelStorageState::Ok);
    EXPECT_EQ(storage->getFullPath(), source.getBasePath() + "/w");
    EXPECT_TRUE(fs::is_directory(source.getBasePath() + "/w/db"));
}

TEST(ExternalFileLevelStorageSourceTest, RenameKeepsTheFolder) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "w", worldData("Before", 8, 0));
    const std::string folder = source.getBasePath() + "/w";
    // Kept to show that the rename preserves the former settings byte for byte as level.dat_old.
    const std::string previous = readFile(folder + "/level.dat");

    ASSERT_TRUE(source.renameLevel("w", "After").isOk());
    EXPECT_EQ(source.getLevelData("w").levelName, "After");
    EXPECT_EQ(source.getLevelData("w").seed, 8);
    EXPECT_EQ(readFile(folder + "/levelname.txt"), "After");
    EXPECT_EQ(readFile(folder + "/level.dat_old"), previous);
    std::vector<WorldSummary> list;
    source.getLevelList(list);
    ASSERT_EQ(list.size(), 1u);
    // The id is the folder's name, so it stays "w" while the displayed name changes.
    EXPECT_EQ(list[0].id, "w");

    EXPECT_TRUE(source.renameLevel("nothing", "Name").isNotFound());
    EXPECT_FALSE(fs::exists(source.getBasePath() + "/nothing"));
}

TEST(ExternalFileLevelStorageSourceTest, FailedWritesReachTheCaller) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "w", worldData("Before", 8, 0));
    const std::string folder = source.getBasePath() + "/w";
    const std::string before = readFile(folder + "/level.dat");

    // Folders where the files go make every write fail.
    makeFolder(folder + "/level.dat_new");
    EXPECT_TRUE(source.renameLevel("w", "After").isIoError());
    EXPECT_TRUE(source.saveLevelData("w", worldData("After", 8, 0)).isIoError());
    // The failed attempts leave the old settings whole, and the name file does not run ahead of
    // them.
    EXPECT_EQ(readFile(folder + "/level.dat"), before);
    EXPECT_EQ(readFile(folder + "/levelname.txt"), "Before");

    // Now the settings can be written again and the name file is what fails, so the error has to
    // come from that second file and name it.
    fs::remove(folder + "/level.dat_new");
    fs::remove(folder + "/levelname.txt");
    makeFolder(folder + "/levelname.txt");
    const StorageStatus renamed = source.renameLevel("w", "After");
    EXPECT_TRUE(renamed.isIoError());
    EXPECT_NE(renamed.message().find("levelname.txt"), std::string::npos) << renamed.message();
}

TEST(ExternalFileLevelStorageSourceTest, DeleteRemovesOnlyTheWorld) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "gone", worldData("Gone", 1, 1));
    writeFile(source.getBasePath() + "/gone/db/CURRENT", "x");
    makeWorld(source, "kept", worldData("Kept", 2, 1));
    // A sibling of the worlds folder, which is where the id "../outside" leads.
    writeFile(root / "games/com.lumeno/outside/file", "x");

    source.deleteLevel("gone");
    EXPECT_FALSE(fs::exists(source.getBasePath() + "/gone"));
    // None of these names a folder directly inside the worlds folder: "", "." and "kept/.."
    // resolve to the worlds folder itself, ".." to its parent. Deleting what they resolve to would
    // take "kept" along.
    for (const char* id : {"", ".", "..", "../outside", "kept/.."}) {
        SCOPED_TRACE(id);
        source.deleteLevel(id);
        EXPECT_TRUE(fs::exists(source.getBasePath() + "/kept/level.dat"));
        EXPECT_TRUE(fs::exists(root / "games/com.lumeno/outside/file"));
    }
}

TEST(ExternalFileLevelStorageSourceTest, CopyReplacesTheWorldsWithTheSourcesFolders) {
    TempFolder root;
    TempFolder from;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "replaced", worldData("Replaced", 1, 1));
    makeWorld(source, "imported", worldData("Clash", 0, 0)); // overwritten by the copy
    writeFile(from / "imported/level.dat", LevelStorage::_encodeLevelDat(worldData("Imported", 4, 0)));
    writeFile(from / "imported/db/000005.ldb", "table");
    writeFile(from / "loose.txt", "not copied");

    ASSERT_TRUE(source.copyLevelsFrom(from.path + "/"));
    const std::string base = source.getBasePath();
    // "replaced" has no counterpart in the source folder, so it goes: the copy replaces the set of
    // worlds and does not merge into it.
    EXPECT_FALSE(fs::exists(base + "/replaced"));
    EXPECT_FALSE(fs::exists(base + "/loose.txt"));
    EXPECT_EQ(readFile(base + "/imported/db/000005.ldb"), "table");
    // makeWorld left a levelname.txt here and the source folder has none, so its absence shows
    // that the clashing world was replaced as a whole.
    EXPECT_FALSE(fs::exists(base + "/imported/levelname.txt"));
    EXPECT_EQ(source.getLevelData("imported").levelName, "Imported");
    // Neither the folder the copy is built in nor the one holding the former worlds may remain
    // beside the new one.
    EXPECT_FALSE(fs::exists(base + ".copy"));
    EXPECT_FALSE(fs::exists(base + ".old"));
    // The source stays.
    EXPECT_TRUE(fs::exists(from / "imported/level.dat"));
}

TEST(ExternalFileLevelStorageSourceTest, CopyFromAFolderHoldingTheWorldsSkipsItsOwnCopy) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "w", worldData("W", 1, 1));
    // The storage root holds "games/com.lumeno/kubrinWorlds/w/..." at depth.
    ASSERT_TRUE(source.copyLevelsFrom(root.path));
    EXPECT_EQ(readFile(source.getBasePath() + "/games/com.lumeno/kubrinWorlds/w/levelname.txt"), "W");
    // The copy is built next to the worlds folder, here inside the very tree being copied. Without
    // the skip it would turn up within itself.
    EXPECT_FALSE(fs::exists(source.getBasePath() + "/games/com.lumeno/kubrinWorlds.copy"));
}

TEST(ExternalFileLevelStorageSourceTest, CopyFromAMissingSourceKeepsTheWorlds) {
    TempFolder root;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "w", worldData("Kept", 1, 1));
    writeFile(root / "a-file", "x");
    for (const std::string& missing : {root / "nothing", root / "a-file", std::string()}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(source.copyLevelsFrom(missing));
        EXPECT_EQ(source.getLevelData("w").levelName, "Kept");
    }
}

// A copy that cannot write every file (here: a file-size limit) changes
// nothing. Run in a child, so that the limit stays there.
TEST(ExternalFileLevelStorageSourceTest, FailedCopyKeepsTheWorlds) {
    TempFolder root;
    TempFolder from;
    ExternalFileLevelStorageSource source(root.path);
    makeWorld(source, "w", worldData("Kept", 1, 1));
    writeFile(from / "small/level.dat", LevelStorage::_encodeLevelDat(worldData("Small", 2, 1)));
    // 64 KiB, over the 16 KiB limit set below, while the settings in "small" are meant to fit. The
    // copy thus fails on one world though another could be copied.
    writeFile(from / "large/db/000009.ldb", std::string(64 * 1024, 'z'));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that copyLevelsFrom can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(2);
        }
        // Exit codes: 0 when the copy reports failure as expected, 1 when it claims success, 2
        // when the limit could not be set. _exit skips the destructors, so the child does not
        // destroy the TempFolders the parent still uses.
        _exit(source.copyLevelsFrom(from.path) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(source.getLevelData("w").levelName, "Kept");
    // Even the world that was small enough must not appear, since a failed copy puts nothing in
    // place.
    EXPECT_FALSE(fs::exists(source.getBasePath() + "/small"));
    EXPECT_FALSE(fs::exists(source.getBasePath() + ".copy"));
}

TEST(ExternalFileLevelStorageSourceTest, WorldsMovedAsideByAnInterruptedCopyAreRestored) {
    TempFolder root;
    const std::string base = root / "games/com.lumeno/kubrinWorlds";
    // Written before the source is constructed, with no worlds folder beside it: the state after
    // the worlds were moved aside and before anything took their place.
    writeFile(base + ".old/w/level.dat", LevelStorage::_encodeLevelDat(worldData("Aside", 1, 1)));
    ExternalFileLevelStorageSource source(root.path);
    EXPECT_EQ(source.getLevelData("w").levelName, "Aside");
    EXPECT_FALSE(fs::exists(base + ".old"));
}
