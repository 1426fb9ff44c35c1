// Opening a world database never makes a new one over an old one: a damaged
// database is repaired and opened in the same open, and says so.

#include "world/level/storage/DBStorage.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"

#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kChunks = 2000;

ChunkPos chunkAt(int32_t i) {
    return {i % 50 - 25, i / 50 - 20};
}

// A chunk's terrain stand-in: bytes that only this chunk holds, and that
// zlib cannot shrink much, so that the chunks fill several tables.
std::string terrainOf(int32_t i) {
    std::mt19937 random(static_cast<uint32_t>(i));
    std::string bytes(3000, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return std::to_string(i) + ":" + bytes;
}

// 2000 chunks written as the chunk storage writes them, in batches; the last
// ones stay in the log.
void writeChunks(DBStorage& storage) {
    for (int32_t first = 0; first < kChunks; first += 50) {
        leveldb::WriteBatch batch;
        for (int32_t i = first; i < first + 50; ++i) {
            DBChunkKey key(chunkAt(i), 0);
            const std::string_view version = key.key(DBChunkKey::kVersion);
            batch.Put(leveldb::Slice(version.data(), version.size()), "\x02");
            const std::string_view terrain = key.key(DBChunkKey::kTerrain);
            batch.Put(leveldb::Slice(terrain.data(), terrain.size()), terrainOf(i));
        }
        ASSERT_TRUE(storage._write(batch));
    }
}

// How many of the 2000 chunks the storage holds whole.
int32_t chunksHeld(const DBStorage& storage) {
    int32_t held = 0;
    for (int32_t i = 0; i < kChunks; ++i) {
        DBChunkKey key(chunkAt(i), 0);
        DBChunkRecords records;
        if (!storage._loadRecords(key.prefix(), records).isOk() || records.entries.size() != 2) {
            continue;
        }
        const DBChunkRecords::Entry& terrain = records.entries[0];
        held += records.buffer.substr(terrain.start, terrain.end - terrain.start) == terrainOf(i);
    }
    return held;
}

int32_t filesEndingIn(const std::string& folder, const std::string& suffix) {
    int32_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        count += entry.path().string().ends_with(suffix);
    }
    return count;
}

// The oldest table: the database lists it (a newer one may be left over
// from a compaction cut short at the close).
std::string firstTable(const std::string& folder) {
    std::string first;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".ldb") && (first.empty() || name < first)) {
            first = name;
        }
    }
    return first;
}

class DBStorageRepairTest : public testing::Test {
protected:
    void SetUp() override {
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok);
        writeChunks(storage);
        storage.saveData("villages", "v");
    }

    TempFolder world;
};

} // namespace

// Rebuilt from its tables and logs, it lost nothing, and says nothing.
TEST_F(DBStorageRepairTest, AWorldWithoutCurrentOpensWithEveryChunk) {
    ASSERT_GT(filesEndingIn(world / "db", ".ldb"), 1);
    fs::remove(world / "db/CURRENT");

    DBStorage storage("w", world.path);
    const LevelStorageResult result = storage.getState();
    ASSERT_EQ(result.state, LevelStorageState::Ok) << result.message;
    EXPECT_EQ(result.repairs, "");
    EXPECT_EQ(chunksHeld(storage), kChunks);
    EXPECT_EQ(storage.loadData("villages"), "v");
}

TEST_F(DBStorageRepairTest, ADamagedCurrentIsRepairedInTheSameOpen) {
    const struct {
        const char* what;
        std::string current;
    } cases[] = {
        {"a missing manifest", "MANIFEST-999999\n"},
        {"garbage", std::string("\x13\x88 not a name", 13)},
        {"nothing", ""},
    };
    const std::string base = world / "base";
    fs::copy(world / "db", base);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(world / "db");
        fs::copy(base, world / "db");
        writeFile(world / "db/CURRENT", c.current);

        DBStorage storage("w", world.path);
        const LevelStorageResult result = storage.getState();
        ASSERT_EQ(result.state, LevelStorageState::Ok) << result.message;
        EXPECT_EQ(result.repairs, "") << "nothing was lost";
        EXPECT_EQ(chunksHeld(storage), kChunks);
        EXPECT_EQ(storage.loadData("villages"), "v");
    }
}

TEST_F(DBStorageRepairTest, AHealthyOpenRepairsNothing) {
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
    EXPECT_EQ(storage.getState().repairs, "");
}

TEST(DBStorageOpenTest, ANewDatabaseIsMadeOnlyInAFolderWithoutTablesOrLogs) {
    for (const char* leftover : {"", "LOCK", "LOG"}) {
        SCOPED_TRACE(leftover);
        TempFolder world;
        makeFolder(world / "db");
        if (*leftover != '\0') {
            writeFile(world / "db" + "/" + leftover, "");
        }
        DBStorage storage("w", world.path);
        EXPECT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
        EXPECT_EQ(storage.getState().repairs, "");
        EXPECT_TRUE(fs::exists(world / "db/CURRENT"));
    }
}

TEST_F(DBStorageRepairTest, ADatabaseHeldByAnotherOpenIsNeitherRepairedNorMadeAgain) {
    auto holder = std::make_unique<DBStorage>("w", world.path);
    ASSERT_EQ(holder->getState().state, LevelStorageState::Ok);
    fs::rename(world / "db/CURRENT", world / "CURRENT.aside");
    {
        DBStorage second("w", world.path);
        EXPECT_EQ(second.getState().state, LevelStorageState::IOError);
        EXPECT_NE(second.getState().message.find("held by another open"), std::string::npos)
            << second.getState().message;
        EXPECT_FALSE(fs::exists(world / "db/CURRENT")) << "a new database was made";
    }
    holder.reset();
    fs::rename(world / "CURRENT.aside", world / "db/CURRENT");
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().repairs, "");
    EXPECT_EQ(chunksHeld(storage), kChunks);
}

TEST(DBStorageOpenTest, AFolderThatCannotBeMadeSaysWhy) {
    TempFolder root;
    writeFile(root / "file", "not a folder");
    DBStorage storage("w", root / "file/world");
    EXPECT_EQ(storage.getState().state, LevelStorageState::IOError);
    EXPECT_EQ(storage.getState().message, "cannot make the folder " + root / "file/world/db" + ": " +
                                              root / "file" + " is a file, not a folder");
}

// A table cut short is found at the open, repaired there, and told: which
// file, how many records were read from it, where it went. The report stays
// until it has been shown, whatever ends the program in between.
TEST_F(DBStorageRepairTest, ATableCutShortIsFoundAtTheOpenAndTheLossToldUntilShown) {
    const std::string table = firstTable(world / "db");
    ASSERT_FALSE(table.empty());
    fs::resize_file(world / "db/" + table, fs::file_size(world / "db/" + table) / 2);
    {
        DBStorage storage("w", world.path);
        const LevelStorageResult result = storage.getState();
        ASSERT_EQ(result.state, LevelStorageState::Ok) << result.message;
        EXPECT_NE(result.repairs.find(table), std::string::npos) << result.repairs;
        EXPECT_NE(result.repairs.find("entries"), std::string::npos) << result.repairs;
        EXPECT_NE(result.repairs.find(world / "db/lost"), std::string::npos) << result.repairs;
        EXPECT_LT(chunksHeld(storage), kChunks);
        EXPECT_FALSE(storage.isCorrupted()) << "what is left reads whole";
    }
    EXPECT_TRUE(fs::exists(world / "db/lost/" + table));
    // Not shown yet: told again.
    EXPECT_NE(DBStorage::readRepairReport(world.path).find(table), std::string::npos);
    {
        DBStorage storage("w", world.path);
        EXPECT_NE(storage.getState().repairs.find(table), std::string::npos) << storage.getState().repairs;
    }
    DBStorage::clearRepairReport(world.path);
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().repairs, "");
}

// The repair a storage runs on its way out (after a failed write) leaves
// its report for the next open.
TEST_F(DBStorageRepairTest, ARepairOnTheWayOutIsToldAtTheNextOpen) {
    std::string table;
    {
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().repairs, "");
        // Damage once the storage opened (the open's check would repair
        // it), as damage that comes in play: found by a read. The tables
        // are compacted first, so that no compaction replaces the one
        // damaged.
        storage._compactAll();
        table = firstTable(world / "db");
        ASSERT_FALSE(table.empty());
        std::string bytes = readFile(world / "db/" + table);
        for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 8; ++i) {
            bytes[i] = static_cast<char>(~bytes[i]);
        }
        writeFile(world / "db/" + table, bytes);
        for (int32_t i = 0; i < kChunks && !storage.isCorrupted(); ++i) {
            DBChunkKey key(chunkAt(i), 0);
            const std::string_view terrain = key.key(DBChunkKey::kTerrain);
            std::string value;
            (void)storage.loadData(std::string(terrain), value);
        }
        ASSERT_TRUE(storage.isCorrupted()) << "the damage was not read";
    }
    const std::string report = DBStorage::readRepairReport(world.path);
    EXPECT_NE(report.find(table), std::string::npos) << report;
    DBStorage storage("w", world.path);
    EXPECT_NE(storage.getState().repairs.find(table), std::string::npos) << storage.getState().repairs;
}

// Damage inside the log: the records in the damaged part are dropped as the
// log is read back, and what that lost is told, not passed over. (A table
// that a memory-table flush cut off by the close left whole may hold them
// still: then nothing was lost, and nothing is told.)
TEST_F(DBStorageRepairTest, RecordsDroppedFromADamagedLogAreTold) {
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(world / "db")) {
        if (entry.path().extension() == ".log" && entry.file_size() > 10000) {
            log = entry.path().filename().string();
        }
    }
    ASSERT_FALSE(log.empty()) << "the last chunks are in the log";
    std::string bytes = readFile(world / "db/" + log);
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    writeFile(world / "db/" + log, bytes);
    DBStorage storage("w", world.path);
    ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
    const std::string& repairs = storage.getState().repairs;
    const int32_t lost = kChunks - chunksHeld(storage);
    if (lost == 0) {
        EXPECT_EQ(repairs, "");
        return;
    }
    EXPECT_NE(repairs.find(log), std::string::npos) << repairs;
    EXPECT_NE(repairs.find("dropping"), std::string::npos) << repairs;
    EXPECT_NE(repairs.find("lost " + std::to_string(2 * lost) + " chunk records of " + std::to_string(lost) +
                           " chunks"),
              std::string::npos)
        << repairs;
}

// A deleted log takes the records written since the last table with it:
// told at the open, with how many chunks, until shown; the open makes a new
// log, so the next one after that tells nothing more.
TEST_F(DBStorageRepairTest, ADeletedLogIsTold) {
    int32_t logs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(world / "db")) {
        if (entry.path().extension() == ".log") {
            fs::remove(entry.path());
            ++logs;
        }
    }
    ASSERT_GT(logs, 0);
    {
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
        const std::string& repairs = storage.getState().repairs;
        EXPECT_NE(repairs.find("the database in " + world / "db" +
                               " did not keep its last writes (its log is missing)"),
                  std::string::npos)
            << repairs;
        EXPECT_LT(chunksHeld(storage), kChunks);
        EXPECT_GT(chunksHeld(storage), 0) << "the tables' chunks are kept";
        const int32_t lost = kChunks - chunksHeld(storage);
        EXPECT_NE(repairs.find("it lost " + std::to_string(2 * lost) + " chunk records of " +
                               std::to_string(lost) + " chunks"),
                  std::string::npos)
            << repairs;
    }
    DBStorage::clearRepairReport(world.path);
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().repairs, "");
}

// Damage to a table, found by the open's check, then every chunk read as
// the chunk storage reads it (a failed read marks the storage), and the
// storage closed. A chunk never reads back other bytes than were written,
// and the damage ends told, at the open or in the report of the repair at
// the close: the table, what was read of it and where it went. Where only
// the index or footer is damaged, every data block is whole and put back:
// nothing is lost, and nothing told.
TEST_F(DBStorageRepairTest, DamageToATableIsNeverPassedOverInSilence) {
    const struct {
        const char* what;
        void (*damage)(std::string& bytes);
        bool keptWhole = false;
    } cases[] = {
        {"four bytes flipped in its first block",
         [](std::string& bytes) {
             for (size_t i = 1000; i < 1004; ++i) {
                 bytes[i] = static_cast<char>(~bytes[i]);
             }
         }},
        {"one byte flipped in its middle",
         [](std::string& bytes) { bytes[bytes.size() / 2] = static_cast<char>(~bytes[bytes.size() / 2]); }},
        {"one byte flipped in its index, just before the footer",
         [](std::string& bytes) { bytes[bytes.size() - 60] = static_cast<char>(~bytes[bytes.size() - 60]); },
         true},
        {"its footer flipped",
         [](std::string& bytes) {
             for (size_t i = bytes.size() - 8; i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>(~bytes[i]);
             }
         },
         true},
        {"cut to half its size", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"its last byte cut", [](std::string& bytes) { bytes.pop_back(); }, true},
    };
    const std::string base = world / "base";
    fs::copy(world / "db", base);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(world / "db");
        fs::copy(base, world / "db");
        DBStorage::clearRepairReport(world.path);
        const std::string table = firstTable(world / "db");
        ASSERT_FALSE(table.empty());
        std::string bytes = readFile(world / "db/" + table);
        c.damage(bytes);
        writeFile(world / "db/" + table, bytes);

        std::string toldAtOpen;
        int32_t unreadable = 0;
        {
            DBStorage storage("w", world.path);
            ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
            toldAtOpen = storage.getState().repairs;
            for (int32_t i = 0; i < kChunks; ++i) {
                DBChunkRecords records;
                const StorageStatus read = storage._loadRecords(DBChunkKey(chunkAt(i), 0).prefix(), records);
                if (!read.isReadable()) {
                    storage._noteReadFailure(read);
                    ++unreadable;
                    continue;
                }
                // The open's repair may have lost one record of a chunk, not
                // the other: told, and never other bytes.
                if (read.isOk()) {
                    ASSERT_TRUE(records.entries.size() == 2u || !toldAtOpen.empty()) << "chunk " << i;
                    for (const DBChunkRecords::Entry& entry : records.entries) {
                        if (entry.tag[0] == DBChunkKey::kTerrain) {
                            ASSERT_TRUE(records.buffer.substr(entry.start, entry.end - entry.start) ==
                                        terrainOf(i))
                                << "chunk " << i << " read back other bytes";
                        }
                    }
                }
            }
            EXPECT_EQ(storage.isCorrupted(), unreadable > 0);
        }
        const std::string told = toldAtOpen.empty() ? DBStorage::readRepairReport(world.path) : toldAtOpen;
        EXPECT_TRUE(fs::exists(world / "db/lost/" + table));
        if (c.keptWhole) {
            EXPECT_EQ(told, "");
            DBStorage storage("w", world.path);
            EXPECT_EQ(chunksHeld(storage), kChunks);
            continue;
        }
        EXPECT_NE(told.find(table), std::string::npos) << told;
        EXPECT_NE(told.find("entries"), std::string::npos) << told;
        EXPECT_NE(told.find(world / "db/lost"), std::string::npos) << told;
        EXPECT_TRUE(fs::exists(world / "db/lost/" + table));
        // Repaired: what is left reads whole.
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
        EXPECT_GT(chunksHeld(storage), 0);
        EXPECT_LT(chunksHeld(storage), kChunks);
        EXPECT_FALSE(storage.isCorrupted());
    }
}

// Two logs, as a memory-table flush leaves them until a newer manifest names
// the second: both there tells nothing; the one the manifest names deleted
// is told only as far as its records are missing, and here the newer one
// holds them all.
TEST_F(DBStorageRepairTest, TheOlderOfTwoLogsDeletedIsToldAsWhatIsMissing) {
    std::string named;
    for (const fs::directory_entry& entry : fs::directory_iterator(world / "db")) {
        if (entry.path().extension() == ".log") {
            named = entry.path().filename().string();
        }
    }
    ASSERT_FALSE(named.empty());
    const unsigned long long number = std::stoull(named);
    char newer[32];
    std::snprintf(newer, sizeof newer, "%06llu.log", number + 1000);
    const std::string base = world / "base";
    fs::copy(world / "db", base);
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the older deleted" : "both there");
        fs::remove_all(world / "db");
        fs::copy(base, world / "db");
        DBStorage::clearRepairReport(world.path);
        fs::copy_file(world / "db/" + named, world / "db/" + newer);
        if (deleted) {
            fs::remove(world / "db/" + named);
        }
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
        EXPECT_EQ(storage.getState().repairs, "");
        EXPECT_EQ(chunksHeld(storage), kChunks);
    }
}
