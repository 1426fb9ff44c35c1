// What a repair of an old world's database (one without the key list that
// counts every loss exactly) lost is counted and named: how many chunk
// records of how many chunks (and which), player and other records, as far
// as the damaged table's bytes still tell and the rebuilt database lacks
// them; and what they cannot tell is said to be unknown, never counted as
// kept.

#include "world/level/storage/DBStorage.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DamagedTable.h"

#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
// GCC 12 takes std::regex's own state for uninitialised under the
// sanitizers' optimisation (a false -Wmaybe-uninitialized in std::function).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kChunks = 1200;

ChunkPos chunkAt(int32_t i) {
    return {i % 40 - 20, i / 40 - 15};
}

// Bytes only this chunk holds: noise that zlib cannot shrink (blocks are
// then stored as they are), or text that it can (blocks are inflated).
std::string terrainOf(int32_t i, bool compressible) {
    std::mt19937 random(static_cast<uint32_t>(i));
    std::string bytes(3000, '\0');
    for (size_t at = 0; at < bytes.size(); ++at) {
        bytes[at] = compressible ? static_cast<char>('a' + (at / 50 + i) % 26) : static_cast<char>(random());
    }
    return std::to_string(i) + ":" + bytes;
}

std::string_view tagged(DBChunkKey& key, char tag) {
    return key.key(tag);
}

void writeWorld(DBStorage& storage, bool compressible) {
    for (int32_t first = 0; first < kChunks; first += 50) {
        leveldb::WriteBatch batch;
        for (int32_t i = first; i < first + 50; ++i) {
            DBChunkKey key(chunkAt(i), 0);
            const std::string_view version = tagged(key, DBChunkKey::kVersion);
            batch.Put(leveldb::Slice(version.data(), version.size()), "\x02");
            const std::string_view terrain = tagged(key, DBChunkKey::kTerrain);
            batch.Put(leveldb::Slice(terrain.data(), terrain.size()), terrainOf(i, compressible));
        }
        ASSERT_TRUE(storage._write(batch));
    }
    ASSERT_TRUE(storage._put(DBStorage::kLocalPlayerKey, std::string(200, 'p')));
    ASSERT_TRUE(storage._put("player_77", std::string(200, 'q')));
    ASSERT_TRUE(storage._put("villages", std::string(200, 'v')));
    storage._compactAll(); // every record in tables
}

// As an old world's database: without the key list.
void forgetKeys(const std::string& world) {
    fs::remove(world + "/db/KEYLIST");
}

// The chunks whose records are no longer both there as written; a read that
// fails marks the storage, as the chunk storage's reads do.
std::set<std::pair<int32_t, int32_t>> lostChunks(DBStorage& storage, bool compressible) {
    std::set<std::pair<int32_t, int32_t>> lost;
    for (int32_t i = 0; i < kChunks; ++i) {
        DBChunkKey key(chunkAt(i), 0);
        DBChunkRecords records;
        const StorageStatus read = storage._loadRecords(key.prefix(), records);
        if (!read.isReadable()) {
            storage._noteReadFailure(read);
        }
        const bool whole = read.isOk() && records.entries.size() == 2 &&
                           records.buffer.substr(records.entries[0].start,
                                                 records.entries[0].end - records.entries[0].start) ==
                               terrainOf(i, compressible);
        if (!whole) {
            lost.emplace(chunkAt(i).x, chunkAt(i).z);
        }
    }
    return lost;
}

std::vector<std::string> tables(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".ldb") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Counted {
    int32_t records = 0;
    int32_t chunks = 0;
    std::set<std::pair<int32_t, int32_t>> named;
    bool more = false;
    int32_t players = 0;
    bool unknown = false;
};

Counted countedIn(const std::string& report) {
    Counted counted;
    const std::regex kept(R"(lost (\d+) chunk records? of (\d+) chunks?((?: at| ,|,) \(-?\d+, -?\d+\))*)"
                          R"(( and \d+ more)?(?: \(the terrain of \d+ of them will be generated again\))?)"
                          R"((?:(?:, | and )(\d+) player records?)?)");
    std::smatch match;
    if (!std::regex_search(report, match, kept)) {
        return counted;
    }
    counted.records = std::stoi(match[1]);
    counted.chunks = std::stoi(match[2]);
    counted.more = match[4].matched;
    counted.players = match[5].matched ? std::stoi(match[5]) : 0;
    const std::string listed = match.str(0);
    const std::regex position(R"(\((-?\d+), (-?\d+)\))");
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), position); it != std::sregex_iterator();
         ++it) {
        counted.named.emplace(std::stoi((*it)[1]), std::stoi((*it)[2]));
    }
    counted.unknown = report.find("is unknown") != std::string::npos;
    return counted;
}

} // namespace

TEST(DBStorageLossCountTest, TheRepairCountsAndNamesWhatTheDamagedTableHeld) {
    const struct {
        const char* what;
        void (*damage)(std::string& bytes);
        // Every lost chunk is named: a stored block with a damaged byte is
        // read whole, an inflated one only up to the damage; a table that
        // cannot be opened is read from its start, up to any cut.
        bool exactStored;
        bool exactInflated;
    } cases[] = {
        {"a byte flipped in its first block",
         [](std::string& bytes) { bytes[1000] = static_cast<char>(~bytes[1000]); }, true, false},
        {"a byte flipped in its middle",
         [](std::string& bytes) { bytes[bytes.size() / 2] = static_cast<char>(~bytes[bytes.size() / 2]); },
         true, false},
        {"a byte flipped in its index",
         [](std::string& bytes) { bytes[bytes.size() - 60] = static_cast<char>(~bytes[bytes.size() - 60]); },
         true, true},
        {"its last byte cut", [](std::string& bytes) { bytes.pop_back(); }, true, true},
        {"cut to half its size", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, false, false},
    };
    for (const bool compressible : {false, true}) {
        TempFolder world;
        {
            DBStorage storage("w", world.path);
            ASSERT_EQ(storage.getState().state, LevelStorageState::Ok);
            writeWorld(storage, compressible);
        }
        const std::string base = world / "base";
        fs::copy(world / "db", base);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (compressible ? ", inflated blocks" : ", stored blocks"));
            fs::remove_all(world / "db");
            fs::copy(base, world / "db");
            forgetKeys(world.path);
            DBStorage::clearRepairReport(world.path);
            const std::vector<std::string> held = tables(world / "db");
            ASSERT_FALSE(held.empty());
            const std::string table = held.front();
            std::string bytes = readFile(world / "db/" + table);
            c.damage(bytes);
            writeFile(world / "db/" + table, bytes);

            // Read as play reads: a damaged block marks the storage, which is
            // repaired as it closes.
            std::string told;
            {
                DBStorage storage("w", world.path);
                ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
                told = storage.getState().repairs;
                if (told.empty()) {
                    (void)lostChunks(storage, compressible);
                    for (const char* key : {DBStorage::kLocalPlayerKey, "player_77", "villages"}) {
                        std::string value;
                        (void)storage.loadData(key, value);
                    }
                    ASSERT_TRUE(storage.isCorrupted()) << "the damage was not read";
                }
            }
            if (told.empty()) {
                told = DBStorage::readRepairReport(world.path);
            }
            DBStorage storage("w", world.path);
            ASSERT_EQ(storage.getState().state, LevelStorageState::Ok) << storage.getState().message;
            const std::set<std::pair<int32_t, int32_t>> lost = lostChunks(storage, compressible);
            ASSERT_FALSE(lost.empty());

            const Counted counted = countedIn(told);
            ASSERT_GT(counted.chunks, 0) << told;
            EXPECT_LE(counted.chunks, static_cast<int32_t>(lost.size())) << told;
            EXPECT_EQ(counted.named.size(), std::min<size_t>(8, static_cast<size_t>(counted.chunks))) << told;
            for (const auto& position : counted.named) {
                EXPECT_TRUE(lost.contains(position)) << "(" << position.first << ", " << position.second
                                                     << ") is named lost but was kept: " << told;
            }
            // Its two records, or one where a block ends between them.
            EXPECT_GE(counted.records, counted.chunks) << told;
            EXPECT_LE(counted.records, 2 * counted.chunks) << told;
            if (compressible ? c.exactInflated : c.exactStored) {
                EXPECT_EQ(counted.chunks, static_cast<int32_t>(lost.size())) << told;
            }
            // What was not counted is said to be unknown.
            if (counted.chunks < static_cast<int32_t>(lost.size())) {
                EXPECT_TRUE(counted.unknown) << told;
            }
            if (HasFailure()) {
                return;
            }
        }
    }
}

// A table whose every block is gone past its first: the records of the
// blocks before the cut are named, the rest is unknown; a file of nothing
// whole names nothing and says so.
TEST(DBStorageLossCountTest, ATableReadFromItsStartStopsAtTheFirstBlockThatIsNotWhole) {
    TempFolder world;
    {
        DBStorage storage("w", world.path);
        writeWorld(storage, true);
    }
    const std::string bytes = readFile(world / "db/" + tables(world / "db").front());
    const DamagedTable whole = DamagedTable::read(bytes);
    EXPECT_TRUE(whole.indexWhole);
    EXPECT_TRUE(whole.lostKeys.empty()) << "a whole table loses nothing";

    const DamagedTable cut = DamagedTable::read(bytes.substr(0, bytes.size() / 3));
    EXPECT_FALSE(cut.indexWhole);
    EXPECT_TRUE(cut.stoppedShort);
    EXPECT_GT(cut.lostKeys.size(), 2u);
    for (const std::string& key : cut.lostKeys) {
        ChunkPos pos;
        int32_t dimension = -1;
        char tag = 0;
        EXPECT_TRUE(DBChunkKey::parse(key, pos, dimension, tag) || key == DBStorage::kLocalPlayerKey ||
                    key.starts_with("player_") || key == "villages");
    }
    const DamagedTable nothing = DamagedTable::read(std::string(5000, '\x11'));
    EXPECT_TRUE(nothing.lostKeys.empty());
    EXPECT_TRUE(nothing.stoppedShort);
}

// The open's check of a table: a whole one passes; a cut, a footer, index
// block or data block that does not match, and bytes that are no table, are
// each told apart.
TEST(DBStorageLossCountTest, TheCheckOfATableTellsEachDamage) {
    TempFolder world;
    {
        DBStorage storage("w", world.path);
        writeWorld(storage, false);
    }
    const std::string bytes = readFile(world / "db/" + tables(world / "db").front());
    EXPECT_EQ(DamagedTable::check(bytes), "");
    const auto flipped = [&bytes](size_t at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(~damaged[at]);
        return damaged;
    };
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {bytes.substr(0, bytes.size() - 1), "its footer is not a table's"},
        {bytes.substr(0, 40), "it is shorter than a table's footer"},
        {flipped(bytes.size() - 1), "its footer is not a table's"},
        {flipped(bytes.size() - 60), "its index block does not match its checksum"},
        {flipped(1000), "its data block at byte 0 does not match its checksum"},
        {std::string(bytes.size(), '\x5a'), "its footer is not a table's"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamagedTable::check(c.bytes), c.why);
    }
}
