// Every save leaves its number in the world database and, once the database
// holds it for certain, in "level.dat": a database that opens without the
// last save (its log cut short, which the database itself takes for a
// crash in mid-write) says so with both numbers; one that holds it, or more,
// says nothing.

#include "world/level/storage/DBStorage.h"

#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

LevelData named(const std::string& name) {
    LevelData data;
    data.levelName = name;
    return data;
}

int64_t markerIn(DBStorage& storage) {
    std::string value;
    if (!storage.loadData(DBStorage::kSaveMarkerKey, value).isOk() || value.size() != 8) {
        return 0;
    }
    StringByteInput in(value);
    return in.readLongLong();
}

int64_t markerOfLevelDat(const std::string& folder) {
    LevelData data;
    EXPECT_TRUE(LevelStorage::_readLevelDat(folder, data).isOk());
    return data.saveMarker;
}

std::string logOf(const std::string& folder) {
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/db")) {
        if (entry.path().extension() == ".log") {
            log = entry.path().string();
        }
    }
    return log;
}

// One save as the level makes it: settings, records, then the sync.
void save(DBStorage& storage, int32_t records, char fill) {
    ASSERT_TRUE(storage.saveLevelData(named("Ada")));
    for (int32_t i = 0; i < records; ++i) {
        storage.saveData("record" + std::to_string(i), std::string(3000, fill));
    }
    ASSERT_TRUE(storage.sync().isOk());
}

} // namespace

TEST(DBStorageSaveMarkerTest, LevelDatRecordsTheSaveTheDatabaseHolds) {
    TempFolder world;
    {
        DBStorage storage("w", world.path);
        save(storage, 3, 'a');
        EXPECT_EQ(markerIn(storage), 1);
        EXPECT_EQ(markerOfLevelDat(world.path), 1);
        save(storage, 3, 'b');
        EXPECT_EQ(markerIn(storage), 2);
        EXPECT_EQ(markerOfLevelDat(world.path), 2);
        // A settings save between saves records what the database holds.
        ASSERT_TRUE(storage.saveLevelData(named("Ada")));
        EXPECT_EQ(markerOfLevelDat(world.path), 2);
    }
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().repairs, "");
    save(storage, 1, 'c');
    EXPECT_EQ(markerIn(storage), 3);
}

// A save's synced write moves the log into a table: a log cut short after
// it (what a power cut leaves) reaches nothing the save held.
TEST(DBStorageSaveMarkerTest, ALogCutShortAfterASaveLosesNothingOfIt) {
    TempFolder world;
    {
        DBStorage storage("w", world.path);
        save(storage, 10, 'a');
        save(storage, 10, 'b');
    }
    const std::string log = logOf(world.path);
    fs::resize_file(log, fs::file_size(log) / 2);
    DBStorage storage("w", world.path);
    ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
    EXPECT_EQ(storage.getState().repairs, "");
    EXPECT_EQ(markerIn(storage), 2);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(storage.loadData("record" + std::to_string(i)), std::string(3000, 'b'));
    }
}

// A database that holds an older save than level.dat records: with the key
// list, what it lacks is counted, and nothing is told when it lacks
// nothing; an old world's database without the list is told by the
// numbers, as nothing else says what it lost.
TEST(DBStorageSaveMarkerTest, AnOlderSaveIsCountedOrToldByItsNumbers) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "with the key list" : "without it");
        TempFolder world;
        {
            DBStorage storage("w", world.path);
            save(storage, 3, 'a');
            save(storage, 3, 'b');
        }
        LevelData ahead;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, ahead).isOk());
        ahead.saveMarker = 5;
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, ahead).isOk());
        if (!listed) {
            fs::remove(world / "db/KEYLIST");
        }
        {
            DBStorage storage("w", world.path);
            ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
            const std::string& repairs = storage.getState().repairs;
            if (listed) {
                EXPECT_EQ(repairs, "");
            } else {
                EXPECT_NE(repairs.find("the world database in " + world / "db" +
                                       " does not hold the last save: "
                                       "level.dat records save 5, but the "
                                       "database holds only save 2"),
                          std::string::npos)
                    << repairs;
            }
            DBStorage::clearRepairReport(world.path);
            // The next save records what the database now holds.
            save(storage, 1, 'c');
        }
        DBStorage storage("w", world.path);
        EXPECT_EQ(storage.getState().repairs, "");
        EXPECT_EQ(markerIn(storage), 3);
    }
}

// Worlds saved before the marker existed, and databases ahead of their
// level.dat (a kill after the database's sync, before level.dat's write):
// nothing is told.
TEST(DBStorageSaveMarkerTest, NoMarkerExpectedOrOneAheadTellsNothing) {
    TempFolder old;
    {
        DBStorage storage("w", old.path);
        storage.saveData("villages", "v");
    }
    CompoundTag tag;
    named("Old").save(tag);
    tag.remove(LevelData::kSaveMarkerKey);
    writeFile(old / "level.dat", levelDatBytes(4, rootTagBytes(tag)));
    {
        DBStorage storage("w", old.path);
        EXPECT_EQ(storage.getState().repairs, "");
        save(storage, 1, 'a');
        EXPECT_EQ(markerOfLevelDat(old.path), 1);
    }

    TempFolder ahead;
    {
        DBStorage storage("w", ahead.path);
        save(storage, 1, 'a');
        save(storage, 1, 'b');
    }
    LevelData behind;
    ASSERT_TRUE(LevelStorage::_readLevelDat(ahead.path, behind).isOk());
    behind.saveMarker = 1;
    ASSERT_TRUE(LevelStorage::_writeLevelDat(ahead.path, behind).isOk());
    DBStorage storage("w", ahead.path);
    EXPECT_EQ(storage.getState().repairs, "");
    EXPECT_EQ(markerIn(storage), 2);
}
