// What the world database is told to have lost is what it lost: a world is
// read with leveldb itself before the damage and after the open that finds
// it (and any repair), and the figures of the report (chunk records, chunks,
// chunks left without terrain, player and other records; lost, and back at
// an older version) equal what the two readings tell apart. A damaged table
// is found by the open itself, whatever its damage: random bytes of its own
// size, a zeroed footer, a damaged index or data block, a cut. Damage that
// loses nothing is told as nothing: a half-written table that no manifest
// names, with CURRENT gone or its manifest damaged, or a table that cannot
// be read for its file's mode, which is named with the system's cause.

#include "world/level/storage/DBStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/LossFigures.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DamagedTable.h"
#include "world/level/storage/RecordCount.h"

#include <leveldb/iterator.h>
#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

namespace fs = std::filesystem;
using LossFigures::Figures;
using LossFigures::readAll;
using LossFigures::Records;
using LossFigures::told;
using LossFigures::trueLoss;

constexpr int32_t kChunks = 1500;
// Changed after the save, and left in the log.
constexpr int32_t kChangedAfter = 60;
constexpr int32_t kAddedAfter = 20;
// Saved again after the first save, into the newest table.
constexpr int32_t kRewrittenInNewest = 40;

ChunkPos chunkAt(int32_t i) {
    return {i % 40 - 20, i / 40 - 20};
}

std::string key(int32_t i, char tag) {
    DBChunkKey chunk(chunkAt(i), i % 9 == 4 ? 1 : 0);
    return std::string(chunk.key(tag));
}

// Bytes that zlib cannot shrink, so that the chunks fill several tables.
std::string bytesOf(int32_t i, int32_t version, size_t size) {
    std::mt19937 random(static_cast<uint32_t>(i * 131 + version));
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return std::to_string(i) + "/" + std::to_string(version) + ":" + bytes;
}

void putChunk(leveldb::WriteBatch& batch, int32_t i, int32_t version) {
    batch.Put(key(i, DBChunkKey::kVersion), "\x02");
    batch.Put(key(i, DBChunkKey::kTerrain), bytesOf(i, version, 3000));
    if (i % 7 == 0) {
        batch.Put(key(i, DBChunkKey::kEntities), bytesOf(i, version, 200));
    }
}

// A world as play leaves it: chunks, players and others saved and synced
// (the save moves them into tables), then changes that stay in the log.
void makeWorld(const std::string& folder) {
    FaultInjectionEnv env;
    DBStorage storage("w", folder, env);
    ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
    for (int32_t first = 0; first < kChunks; first += 30) {
        leveldb::WriteBatch batch;
        for (int32_t i = first; i < first + 30; ++i) {
            putChunk(batch, i, 1);
        }
        ASSERT_TRUE(storage._write(batch));
    }
    for (const char* name : {DBStorage::kLocalPlayerKey, "player_12", "villages", "portals", "BiomeData"}) {
        ASSERT_TRUE(storage._put(name, bytesOf(static_cast<int32_t>(std::string(name).size()), 1, 300)));
    }
    storage._compactAll();
    ASSERT_TRUE(storage.sync().isOk());
    // Newer copies, which the next save moves into a table of their own:
    // should it be lost, the older copies in the tables below come back.
    for (int32_t first = 0; first < kRewrittenInNewest; first += 10) {
        leveldb::WriteBatch batch;
        for (int32_t i = first; i < first + 10; ++i) {
            putChunk(batch, i * 37 % kChunks, 3);
        }
        ASSERT_TRUE(storage._write(batch));
    }
    for (const char* name : {"player_12", "villages", "BiomeData"}) {
        ASSERT_TRUE(storage._put(name, bytesOf(static_cast<int32_t>(std::string(name).size()), 3, 300)));
    }
    ASSERT_TRUE(storage.sync().isOk());
    for (int32_t i = 0; i < kChangedAfter + kAddedAfter; i += 5) {
        leveldb::WriteBatch batch;
        for (int32_t j = i; j < i + 5; ++j) {
            putChunk(batch, j < kChangedAfter ? j * 23 % kChunks : kChunks + j, 2);
        }
        ASSERT_TRUE(storage._write(batch));
    }
    leveldb::WriteBatch removed;
    removed.Delete(key(700, DBChunkKey::kEntities));
    ASSERT_TRUE(storage._write(removed));
    ASSERT_TRUE(storage._put(DBStorage::kLocalPlayerKey, bytesOf(1, 2, 300)));
}

std::vector<std::string> files(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string largestTable(const std::string& db) {
    std::string largest;
    for (const std::string& table : files(db, ".ldb")) {
        if (largest.empty() || fs::file_size(table) > fs::file_size(largest)) {
            largest = table;
        }
    }
    return largest;
}

// The newest table: the last save's.
std::string newestTable(const std::string& db) {
    return files(db, ".ldb").back();
}

void writeRandomBytes(const std::string& table) {
    std::mt19937 random(7);
    std::string bytes(fs::file_size(table), '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    writeFile(table, bytes);
}

// The index block's place in a table, from its footer.
std::pair<uint64_t, uint64_t> indexBlock(const std::string& bytes) {
    std::string_view footer = std::string_view(bytes).substr(bytes.size() - 48);
    const auto varint = [&footer] {
        uint64_t value = 0;
        for (int shift = 0; !footer.empty(); shift += 7) {
            const auto byte = static_cast<uint8_t>(footer.front());
            footer.remove_prefix(1);
            value |= uint64_t(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        return value;
    };
    varint(); // the meta-index block's offset and size
    varint();
    const uint64_t offset = varint();
    return {offset, varint()};
}

// Every bit of bytes [from, from + count) of the file flipped.
void flip(const std::string& table, uint64_t from, uint64_t count) {
    std::string bytes = readFile(table);
    for (uint64_t i = from; i < from + count && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    writeFile(table, bytes);
}

// Reads every record as play does: a record that cannot be read marks the
// storage as the chunk storage's reads do.
void readAsPlayDoes(DBStorage& storage) {
    for (int32_t i = 0; i < kChunks + kAddedAfter; ++i) {
        DBChunkKey chunk(chunkAt(i), i % 9 == 4 ? 1 : 0);
        DBChunkRecords records;
        if (const StorageStatus read = storage._loadRecords(chunk.prefix(), records); !read.isReadable()) {
            storage._noteReadFailure(read);
        }
    }
    for (const char* name : {DBStorage::kLocalPlayerKey, "player_12", "villages", "portals", "BiomeData"}) {
        std::string value;
        (void)storage.loadData(name, value);
    }
}

class DBStorageTrueLossTest : public testing::Test {
protected:
    void SetUp() override {
        makeWorld(base.path);
        before = readAll(base.path);
        ASSERT_GT(files(base / "db", ".ldb").size(), 2u);
        ASSERT_FALSE(files(base / "db", ".log").empty());
    }

    // A fresh copy of the world, damaged; then opened (and read as play
    // reads, and closed, when asked), then opened again to read what it
    // told. What it told, and the records it holds then.
    std::pair<std::string, Records> damageAndOpen(const std::function<void(const std::string& db)>& damage,
                                                  bool readInPlay) {
        fs::remove_all(world.path);
        fs::copy(base.path, world.path, fs::copy_options::recursive);
        damage(world / "db");
        std::string report;
        {
            FaultInjectionEnv env;
            DBStorage storage("w", world.path, env);
            EXPECT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
            report = storage.getState().repairs;
            if (readInPlay) {
                readAsPlayDoes(storage);
            }
        }
        if (report.empty()) {
            report = DBStorage::readRepairReport(world.path);
        }
        DBStorage::clearRepairReport(world.path);
        {
            // Told once: the next open tells nothing more.
            FaultInjectionEnv env;
            DBStorage storage("w", world.path, env);
            EXPECT_EQ(storage.getState().repairs, "");
        }
        return {report, readAll(world.path)};
    }

    TempFolder base;
    TempFolder world;
    Records before;
};

} // namespace

TEST_F(DBStorageTrueLossTest, TheReportedLossIsTheLoss) {
    const auto cutLog = [](double share) {
        return [share](const std::string& db) {
            const std::string log = files(db, ".log").back();
            fs::resize_file(log, static_cast<uintmax_t>(static_cast<double>(fs::file_size(log)) * share));
        };
    };
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
        // Records are back at an older version: chunks, a player and others.
        bool older = false;
        // Only the footer or index is damaged: every data block is whole and
        // put back, so nothing was lost, and nothing is told.
        bool nothingLost = false;
    } cases[] = {
        {"the log cut to 90%", cutLog(0.9)},
        {"the log cut to 50%", cutLog(0.5)},
        {"the log cut to 5%", cutLog(0.05)},
        {"the log cut to half and CURRENT missing",
         [&](const std::string& db) {
             cutLog(0.5)(db);
             fs::remove(db + "/CURRENT");
         }},
        {"a table cut to 100000 bytes",
         [](const std::string& db) { fs::resize_file(largestTable(db), 100000); }},
        {"a table replaced by random bytes of its size",
         [](const std::string& db) { writeRandomBytes(largestTable(db)); }},
        {"a table's footer zeroed",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             std::string bytes = readFile(table);
             std::fill(bytes.end() - 48, bytes.end(), '\0');
             writeFile(table, bytes);
         },
         false, true},
        {"a table's index block damaged",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             const auto [offset, size] = indexBlock(readFile(table));
             flip(table, offset + size / 2, 1);
         },
         false, true},
        {"a data block of a table damaged", [](const std::string& db) { flip(largestTable(db), 5000, 16); }},
        {"the newest table replaced by random bytes",
         [](const std::string& db) { writeRandomBytes(newestTable(db)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Found at the open: nothing is read as play reads.
        const auto [report, after] = damageAndOpen(c.damage, false);
        const auto [lost, older] = trueLoss(before, after);
        if (c.nothingLost) {
            EXPECT_EQ(report, "");
            EXPECT_EQ(std::pair(lost, older), (std::pair<Figures, Figures>{}));
        } else if (c.older) {
            EXPECT_GT(older.chunkRecords, 0);
            EXPECT_GE(older.players, 1);
            EXPECT_GE(older.others, 2) << "villages and BiomeData";
        } else {
            ASSERT_FALSE(lost == Figures{}) << "the damage lost nothing";
        }
        const auto [toldLost, toldOlder] = told(report);
        EXPECT_EQ(toldLost, lost) << report;
        EXPECT_EQ(toldOlder, older) << report;
    }
}

// Of a table cut short, the whole blocks before the cut are read back: only
// what the cut took is lost.
TEST_F(DBStorageTrueLossTest, TheWholeBlocksOfATableCutShortAreKept) {
    const std::string table = largestTable(base / "db");
    const std::string name = fs::path(table).filename().string();
    const auto [report, after] = damageAndOpen(
        [&](const std::string& db) { fs::resize_file(db + "/" + name, fs::file_size(table) * 3 / 5); },
        false);
    const auto [lost, older] = trueLoss(before, after);
    // Blocks of 160 KiB, records of 3 KiB: the whole blocks before the cut
    // hold some hundreds, which are there again.
    const DamagedTable cut = DamagedTable::read(readFile(world / ("db/lost/" + name)));
    size_t kept = 0;
    for (const auto& [key, value] : cut.wholeValues) {
        const auto held = after.find(key);
        if (!before.contains(key)) {
            // Deleted since (the log deletes one): it stays deleted.
            EXPECT_EQ(held, after.end()) << printableKey(key);
            continue;
        }
        ASSERT_NE(held, after.end()) << printableKey(key);
        EXPECT_EQ(held->second, before.at(key));
        ++kept;
    }
    EXPECT_GT(kept, 100u);
    EXPECT_EQ(told(report), (std::pair{lost, older})) << report;
}

// A repair that keeps everything says nothing: a compaction's half-written
// output (no footer, in no manifest) is no loss, whatever makes the
// database rebuild itself.
TEST_F(DBStorageTrueLossTest, AHalfWrittenTableThatNoManifestNamesIsNoLoss) {
    const auto orphanAnd = [](const std::function<void(const std::string&)>& then) {
        return [then](const std::string& db) {
            const std::string bytes = readFile(largestTable(db));
            writeFile(db + "/900000.ldb", bytes.substr(0, bytes.size() / 2));
            then(db);
        };
    };
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"CURRENT missing", orphanAnd([](const std::string& db) { fs::remove(db + "/CURRENT"); })},
        {"CURRENT naming a missing manifest",
         orphanAnd([](const std::string& db) { writeFile(db + "/CURRENT", "MANIFEST-999999\n"); })},
        {"a damaged manifest", orphanAnd([](const std::string& db) {
             const std::string manifest = db + "/" + readFile(db + "/CURRENT").substr(0, 15);
             std::string bytes = readFile(manifest);
             for (size_t i = 10; i < bytes.size(); i += 7) {
                 bytes[i] = static_cast<char>(~bytes[i]);
             }
             writeFile(manifest, bytes);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [report, after] = damageAndOpen(c.damage, false);
        EXPECT_EQ(report, "");
        EXPECT_EQ(after, before);
    }
}

// A table whose file cannot be read (its mode, as the system refuses it) is
// neither repaired nor counted lost: it is named with the system's cause, a
// record in it is not saved over (and why is said), and everything is there
// once it reads again.
TEST_F(DBStorageTrueLossTest, ATableThatCannotBeReadIsNamedWithItsCauseAndKept) {
    bool refusedARecord = false;
    for (size_t which = 0; which < files(base / "db", ".ldb").size(); ++which) {
        // Each on a fresh copy: an open's compactions replace tables.
        fs::remove_all(world.path);
        fs::copy(base.path, world.path, fs::copy_options::recursive);
        const std::string table = files(world / "db", ".ldb")[which];
        if (fs::file_size(table) < 4096) {
            continue; // the save's number alone, which play does not read
        }
        SCOPED_TRACE(table);
        {
            FaultInjectionEnv env;
            env.refuseReading(table, EACCES);
            DBStorage storage("w", world.path, env);
            ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
            readAsPlayDoes(storage);
            const LevelStorageResult state = storage.getState();
            EXPECT_EQ(state.state, LevelStorageState::IOError);
            EXPECT_NE(state.message.find(table + ": Permission denied"), std::string::npos) << state.message;
            for (const char* name :
                 {DBStorage::kLocalPlayerKey, "player_12", "villages", "portals", "BiomeData"}) {
                std::string value;
                if (storage.loadData(name, value).isReadable()) {
                    continue;
                }
                refusedARecord = true;
                storage.saveData(name, "new");
                const StorageStatus synced = storage.sync();
                EXPECT_NE(synced.message().find("could not be read (" + table + ": Permission denied)"),
                          std::string::npos)
                    << synced.message();
            }
        }
        EXPECT_EQ(DBStorage::readRepairReport(world.path), "");
        EXPECT_EQ(trueLoss(before, readAll(world.path)), (std::pair<Figures, Figures>{}));
    }
    EXPECT_TRUE(refusedARecord) << "no table held a named record";
}

// A loss whose note cannot be written to the world's report (here a folder
// stands in its place, as a full disk refuses it) is told all the same,
// from memory, until it is shown.
TEST_F(DBStorageTrueLossTest, ALossWhoseNoteCannotBeWrittenIsToldAllTheSame) {
    fs::copy(base.path, world.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string log = files(world / "db", ".log").back();
    fs::resize_file(log, fs::file_size(log) / 2);
    makeFolder(world.path + DBStorage::kRepairReport);
    {
        FaultInjectionEnv env;
        DBStorage storage("w", world.path, env);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
        EXPECT_NE(storage.getState().repairs.find("did not keep its last writes"), std::string::npos)
            << storage.getState().repairs;
    }
    EXPECT_NE(DBStorage::readRepairReport(world.path).find("did not keep its last writes"),
              std::string::npos);
    DBStorage::clearRepairReport(world.path);
    EXPECT_EQ(DBStorage::readRepairReport(world.path), "");
}

// Without the key list (it is removed when it cannot be written), a log cut
// short cannot be counted: it is told, with its loss unknown. A log that
// ends whole tells nothing.
TEST_F(DBStorageTrueLossTest, WithoutTheKeyListALogCutShortIsToldWithItsLossUnknown) {
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "whole");
        const auto [report, after] = damageAndOpen(
            [cut](const std::string& db) {
                fs::remove(db + "/KEYLIST");
                if (cut) {
                    const std::string log = files(db, ".log").back();
                    fs::resize_file(log, fs::file_size(log) / 2);
                }
            },
            false);
        if (!cut) {
            EXPECT_EQ(report, "");
            EXPECT_EQ(trueLoss(before, after), (std::pair<Figures, Figures>{}));
            continue;
        }
        ASSERT_FALSE(trueLoss(before, after).first == Figures{});
        const std::string log = fs::path(files(base / "db", ".log").back()).filename().string();
        EXPECT_NE(report.find("the log " + log + " of the database in " + world / "db" +
                              " was cut short: what was written to it last is lost, and how much is unknown"),
                  std::string::npos)
            << report;
    }
}
