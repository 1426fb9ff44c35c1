/*
 * Runs DBStorage against real world folders: each test builds a folder, often planting level.dat
 * or player files in it, then opens a storage and checks the state, the records and the files left
 * on disk. The database folder can be held by one storage at a time, so tests that reopen a world
 * first end the earlier storage, by a block or a reset. TempFolder is declared before the storage
 * that uses it, so the storage closes first. Damage and old formats are made as raw bytes, and
 * what must not change is compared byte for byte afterwards.
 */
#include "world/level/storage/DBStorage.h"

#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "world/level/storage/LevelData.h"

#include <leveldb/status.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;

// The health number is the tree's whole content, so a test can tell by it which source a loaded
// player came from.
std::unique_ptr<CompoundTag> playerTag(int32_t health) {
    auto tag = std::make_unique<CompoundTag>();
    tag->putInt("Health", health);
    return tag;
}

// A legacy player file: two ignored words, the length, the tree.
std::string legacyPlayerFile(const CompoundTag& tag, int32_t lengthDelta = 0) {
    const std::string tree = rootTagBytes(tag);
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeInt(3);
    out.writeInt(7);
    // The delta makes the stored length disagree with the tree: 1 claims a byte past the end of
    // the file, minus the tree's size claims nothing at all.
    out.writeInt(static_cast<int32_t>(tree.size()) + lengthDelta);
    return bytes + tree;
}

} // namespace

TEST(DBStorageTest, OpensAWorldWithoutDatabase) {
    TempFolder world;
    DBStorage storage("w", world.path);
    const LevelStorageResult result = storage.getState();
    EXPECT_EQ(result.state, LevelStorageState::Ok);
    EXPECT_EQ(result.message, "OK");
    EXPECT_FALSE(storage.isCorrupted());
    EXPECT_TRUE(fs::is_directory(world / "db"));
    EXPECT_EQ(storage.getFullPath(), world.path);

    // No settings yet: a new world.
    LevelData data;
    // No level.dat gives false here while the state stays Ok; a damaged one would set the state to
    // Corrupted.
    EXPECT_FALSE(storage.loadLevelData(data));
    data.levelName = "Fresh";
    EXPECT_TRUE(storage.saveLevelData(data));
    LevelData back;
    EXPECT_TRUE(storage.loadLevelData(back));
    EXPECT_EQ(back.levelName, "Fresh");
}

TEST(DBStorageTest, SecondOpenOfTheSameWorldIsRefused) {
    TempFolder world;
    auto first = std::make_unique<DBStorage>("w", world.path);
    ASSERT_EQ(first->getState().state, LevelStorageState::Ok);
    first->saveData("kept", "1");
    {
        // The refusal works within one process too: the first storage is still alive and holds the
        // database.
        DBStorage second("w", world.path);
        EXPECT_EQ(second.getState().state, LevelStorageState::IOError);
        EXPECT_NE(second.getState().message.find("LOCK"), std::string::npos) << second.getState().message;
        EXPECT_STREQ(getLevelStorageErrorKey(second.getState().state), "worldError.IO");
        EXPECT_TRUE(second.getState().isHeldElsewhere());
        // Given the state alone the key is the general IO one; given the whole result, it can tell
        // a held world from other IO errors.
        EXPECT_STREQ(getLevelStorageErrorKey(second.getState()), "worldError.inUse");
        EXPECT_EQ(second.loadData("kept"), "");
    }
    // The refused open neither repaired nor unlocked anything.
    EXPECT_TRUE(fs::exists(world / "db/LOCK"));
    // The second storage has been destroyed by now, and the first must still be able to write:
    // closing a refused open may not disturb the holder.
    first->saveData("later", "2");
    EXPECT_EQ(first->loadData("kept"), "1");
    EXPECT_EQ(DBStorage("w", world.path).getState().state, LevelStorageState::IOError);

    // The holder has to go before the third open, which would otherwise be refused like the two
    // before it.
    first.reset();
    DBStorage third("w", world.path);
    ASSERT_EQ(third.getState().state, LevelStorageState::Ok);
    EXPECT_EQ(third.loadData("kept"), "1");
    EXPECT_EQ(third.loadData("later"), "2");
}

TEST(DBStorageTest, StaleLockFileDoesNotStopTheOpen) {
    TempFolder world;
    // A LOCK file on disk does not mean the world is held: LevelDB takes a system lock on the
    // file, and that ends with the process that took it.
    writeFile(world / "db/LOCK", "left by an ended process");
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
}

TEST(DBStorageTest, AFailedWriteMarksTheStorageCorrupted) {
    TempFolder world;
    DBStorage storage("w", world.path);
    EXPECT_TRUE(storage._checkStatus(leveldb::Status::OK()));
    EXPECT_FALSE(storage.isCorrupted());
    // One failed status is enough to mark the storage, and the status text becomes the state's
    // message.
    EXPECT_FALSE(storage._checkStatus(leveldb::Status::IOError("000005.log", "No space left on device")));
    EXPECT_TRUE(storage.isCorrupted());
    EXPECT_EQ(storage.getState().message, "IO error: 000005.log: No space left on device");
    // Only Corrupted from then on.
    EXPECT_TRUE(storage._checkStatus(leveldb::Status::OK()));
    // The good status above returned true for itself but did not clear the mark, so a later
    // success cannot hide an earlier failure.
    EXPECT_EQ(storage.getState().state, LevelStorageState::Corrupted);
}

TEST(DBStorageTest, PlayersAndRecordsRoundTrip) {
    TempFolder world;
    DBStorage storage("w", world.path);
    // The temporary tag lives until the end of the full statement, so the raw pointer is valid for
    // the whole call.
    storage.savePlayerTag("Sam", playerTag(11).get());
    EXPECT_TRUE(storage.hasKey("player_Sam").isOk());
    // Listed with the local player, whether or not it has a record.
    EXPECT_EQ(storage.getSavedPlayerNames(), (std::vector<std::string>{"~local_player", "Sam"}));

    // The empty name stands for the local player, whose record has its own key without the
    // "player_" prefix.
    storage.savePlayerTag("", playerTag(20).get());
    storage.savePlayerTag("tova", playerTag(3).get());
    EXPECT_TRUE(storage.hasKey("~local_player").isOk());
    EXPECT_EQ(storage.getSavedPlayerNames(), (std::vector<std::string>{"~local_player", "Sam", "tova"}));
    EXPECT_EQ(storage.loadPlayerData("sam"), nullptr); // case kept
    // A removed record is gone, from the list too.
    storage.removePlayerData("tova");
    EXPECT_EQ(storage.loadPlayerData("tova"), nullptr);
    EXPECT_EQ(storage.getSavedPlayerNames(), (std::vector<std::string>{"~local_player", "Sam"}));

    // Reading back, missing and empty records: LevelStorageContractTest.
    storage.saveData("notATree", "\x03\x00\x00");
    std::unique_ptr<CompoundTag> tag;
    storage.saveTag("BiomeData", playerTag(1).get());
    ASSERT_TRUE(storage.loadTag("BiomeData", tag).isOk());
    EXPECT_EQ(tag->getInt("Health"), 1);
    // The pointer still holds the BiomeData tree from the load before; a failed load must empty
    // it, so that no caller takes the old tree for the new record.
    EXPECT_TRUE(storage.loadTag("notATree", tag).isCorrupt());
    EXPECT_EQ(tag, nullptr);
}

TEST(DBStorageTest, LoadsTheKnownRecordsUnderAPrefixInKeyOrder) {
    TempFolder world;
    DBStorage storage("w", world.path);
    storage.saveData("abv", "2");
    storage.saveData("ab0", "terrain");
    storage.saveData("ab5", "biomes");
    storage.saveData("ab9", "no reader knows this tag");
    // The length is given because the zero byte would otherwise end the key. It makes four bytes,
    // two more than the prefix, so it is no record of "ab" although it starts with it and ends in
    // a known tag.
    storage.saveData(std::string("ab\0v", 4), "a longer key");
    storage.saveData("ac0", "other");

    DBChunkRecords records;
    ASSERT_TRUE(storage._loadRecords("ab", records).isOk());
    ASSERT_EQ(records.entries.size(), 3u);
    // "abv" was saved first but comes last, as keys are ordered by their bytes: '0', '5', 'v'.
    // "ab9" is left out for its unknown tag.
    EXPECT_EQ(records.entries[0].tag, "0");
    EXPECT_EQ(records.entries[1].tag, "5");
    EXPECT_EQ(records.entries[2].tag, "v");
    const DBChunkRecords::Entry& terrain = records.entries[0];
    EXPECT_EQ(records.buffer.substr(terrain.start, terrain.end - terrain.start), "terrain");
    // The values lie end to end in one buffer and entries point into it by offset: "terrain" is 0
    // to 7, with the end exclusive. Skipped records leave no bytes behind.
    EXPECT_EQ(records.buffer, "terrainbiomes2");
    EXPECT_TRUE(storage._loadRecords("b", records).isNotFound());

    EXPECT_TRUE(storage.hasKey("ab0").isOk());
    // A key must match in full: neither a prefix of a stored key nor a longer one counts as found.
    EXPECT_TRUE(storage.hasKey("ab").isNotFound());
    EXPECT_TRUE(storage.hasKey("ab01").isNotFound());
}

TEST(DBStorageTest, LegacyPlayerFileIsImportedOnce) {
    TempFolder world;
    // The file name is in lower case while the player asked for is "Sam": the import looks for the
    // lowered name but stores the record under the name as given.
    writeFile(world / "players/sam.dat", legacyPlayerFile(*playerTag(17)));
    DBStorage storage("w", world.path);

    const std::unique_ptr<CompoundTag> imported = storage.loadPlayerData("Sam");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->getInt("Health"), 17);
    EXPECT_TRUE(storage.hasKey("player_Sam").isOk());
    EXPECT_FALSE(fs::exists(world / "players/sam.dat"));
    // The import removes the file, and the folder too once its last file is gone.
    EXPECT_FALSE(fs::exists(world / "players"));

    storage.savePlayerTag("Sam", playerTag(18).get());
    // With the file gone, nothing can bring back the imported 17 over the newer record.
    EXPECT_EQ(storage.loadPlayerData("Sam")->getInt("Health"), 18);
}

TEST(DBStorageTest, LegacyPlayerFileThatIsShortOrUnreadableStays) {
    // Each case breaks one step of the reading: a length one byte too long, a length of 0 (the
    // tree's size minus itself), 3 bytes where the header takes 12, and a whole header with a
    // fitting length followed by 64 bytes that are no tree.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length past the end", legacyPlayerFile(*playerTag(1), 1)},
        {"length 0",
         legacyPlayerFile(CompoundTag(), -static_cast<int32_t>(rootTagBytes(CompoundTag()).size()))},
        {"short header", std::string("\x01\x02\x03", 3)},
        {"not a tree", legacyPlayerFile(*playerTag(1)).substr(0, 12) + std::string(64, '\x0b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder world;
        writeFile(world / "players/sam.dat", c.bytes);
        DBStorage storage("w", world.path);
        EXPECT_EQ(storage.loadPlayerData("Sam"), nullptr);
        // A file that fails to import is neither removed nor changed, and no empty record takes
        // its place, so the player's data is still there to be recovered.
        EXPECT_EQ(readFile(world / "players/sam.dat"), c.bytes);
        EXPECT_TRUE(storage.hasKey("player_Sam").isNotFound());
    }
}

// Names of remote players come from the network: none may reach a file
// outside the players folder.
TEST(DBStorageTest, LegacyImportOnlyForPlainNames) {
    TempFolder world;
    // The bait is a well-formed player file, so a name that reached one would return a player
    // instead of null.
    const std::string bait = legacyPlayerFile(*playerTag(9));
    // "../victim" with ".dat" added would lead out of the players folder to this file.
    writeFile(world / "victim.dat", bait);
    writeFile(world / "players/a/b.dat", bait);
    // The name "." with ".dat" added gives "..dat", a file that exists, so only the check of the
    // name can turn it down.
    writeFile(world / "players/..dat", bait);
    writeFile(world / "players/x\\y.dat", bait);
    writeFile(world / "players/caf\xc3\xa9.dat", bait);
    writeFile(world / "players/ok name_1-2.dat", bait);
    DBStorage storage("w", world.path);

    for (const char* name : {"../victim", "a/b", ".", "x\\y", "caf\xc3\xa9", "~local_player"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(storage.loadPlayerData(name), nullptr);
    }
    // An import deletes its file, so finding the bait unchanged shows that it was not taken.
    EXPECT_EQ(readFile(world / "victim.dat"), bait);
    EXPECT_EQ(readFile(world / "players/a/b.dat"), bait);
    EXPECT_EQ(readFile(world / "players/..dat"), bait);
    EXPECT_EQ(storage.getSavedPlayerNames(), std::vector<std::string>{"~local_player"});

    // The counterpart: letters, digits, space, underscore and hyphen are allowed, and the name is
    // lowered to match the file. Without it, an import that never worked would pass the checks
    // above.
    EXPECT_NE(storage.loadPlayerData("OK Name_1-2"), nullptr);
}

TEST(DBStorageTest, LocalPlayerComesFromAnOldLevelDat) {
    TempFolder world;
    LevelData data;
    CompoundTag tag;
    data.save(tag);
    tag.putCompound("Player", playerTag(14));
    writeFile(world / "level.dat", levelDatBytes(3, rootTagBytes(tag)));

    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.loadPlayerData("Nobody"), nullptr); // a remote player never looks there
    // A new level saves its settings before it loads its player; "Player"
    // is not written back.
    ASSERT_TRUE(storage.saveLevelData(data));
    // Saved twice, so the old player has to outlast more than one rewrite of level.dat before
    // anyone asks for it.
    ASSERT_TRUE(storage.saveLevelData(data));
    const std::unique_ptr<CompoundTag> local = storage.loadPlayerData("");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->getInt("Health"), 14);
    // Loading also stored the player as a record, so later loads no longer depend on level.dat.
    EXPECT_TRUE(storage.hasKey("~local_player").isOk());
    EXPECT_EQ(storage.getSavedPlayerNames(), std::vector<std::string>{"~local_player"});
}

TEST(DBStorageTest, AnOldLevelDatIsNotImportedOverALocalPlayerThatCannotBeRead) {
    TempFolder world;
    LevelData data;
    CompoundTag tag;
    data.save(tag);
    tag.putCompound("Player", playerTag(14));
    writeFile(world / "level.dat", levelDatBytes(3, rootTagBytes(tag)));
    {
        DBStorage storage("w", world.path);
        storage.savePlayerData("", "\x03\x00\x00"); // a record that does not decode
    }
    DBStorage storage("w", world.path);
    std::unique_ptr<CompoundTag> local;
    // Only a missing record may lead to the import. This one exists but does not decode, so the
    // answer is corrupt and not the player with health 14 from level.dat.
    EXPECT_TRUE(storage.loadPlayerData("", local).isCorrupt());
    EXPECT_EQ(local, nullptr);
    std::string record;
    // Read as raw bytes, since decoding fails: the unreadable record must still be there and not
    // replaced by the import.
    ASSERT_TRUE(storage.loadData(DBStorage::kLocalPlayerKey, record).isOk());
    EXPECT_EQ(record, "\x03\x00\x00");
}

TEST(DBStorageTest, NoRecordAndNoLegacyDataGivesNone) {
    TempFolder world;
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.loadPlayerData(""), nullptr);
    EXPECT_EQ(storage.loadPlayerData("Sam"), nullptr);
    // Looking for a player must not create a record as a side effect.
    EXPECT_TRUE(storage.hasKey("~local_player").isNotFound());
    EXPECT_TRUE(storage.hasKey("player_Sam").isNotFound());
}

TEST(DBStorageTest, UnreadableLevelDatIsReportedAndKept) {
    TempFolder world;
    const std::string damaged = levelDatBytes(4, std::string(30, '\x55'));
    writeFile(world / "level.dat", damaged);
    {
        DBStorage storage("w", world.path);
        EXPECT_EQ(storage.getState().state, LevelStorageState::Corrupted);
        EXPECT_STREQ(getLevelStorageErrorKey(storage.getState().state), "worldError.corrupted");
        LevelData data;
        EXPECT_FALSE(storage.loadLevelData(data));
        // Saving is refused too, as it would replace the damaged file, which may be all that is
        // left of the settings.
        EXPECT_FALSE(storage.saveLevelData(data));
    }
    EXPECT_EQ(readFile(world / "level.dat"), damaged);
    EXPECT_FALSE(fs::exists(world / "level.dat_old"));
    // The open stops at the unreadable level.dat, before a database is created beside it.
    EXPECT_FALSE(fs::exists(world / "db"));

    // A readable level.dat_old is enough.
    LevelData old;
    old.levelName = "Saved";
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, old).isOk()); // replaces the damaged file
    // Damaged again after the good write, so the settings can only come from level.dat_old.
    writeFile(world / "level.dat", damaged);
    writeFile(world / "level.dat_old", LevelStorage::_encodeLevelDat(old));
    DBStorage storage("w", world.path);
    EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
    LevelData data;
    ASSERT_TRUE(storage.loadLevelData(data));
    EXPECT_EQ(data.levelName, "Saved");
}

// The limits belong to the lower step: 241172480 bytes (230 MiB) still gets the smallest budget
// and one byte more gets the next; 513802240 (490 MiB) works the same way for the larger cache. A
// memory of 0 falls into the smallest.
TEST(DBStorageTest, MemoryBudgetByAvailableMemory) {
    constexpr size_t MiB = 1 << 20;
    const struct {
        int64_t memory;
        size_t writeBuffer;
        size_t cache;
    } cases[] = {
        {0, MiB, MiB},
        {241172480, MiB, MiB},
        {241172481, 4 * MiB, 8 * MiB},
        {513802240, 4 * MiB, 8 * MiB},
        {513802241, 4 * MiB, 20 * MiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        const DBStorage::MemoryBudget budget = DBStorage::chooseMemoryBudget(c.memory);
        EXPECT_EQ(budget.writeBufferSize, c.writeBuffer);
        EXPECT_EQ(budget.blockCacheSize, c.cache);
    }
}

// A damaged block is never read as "no record": asking whether a key is
// there, or which players are saved, tells the failure and marks the
// storage, and the record is not written over.
TEST(DBStorageTest, ADamagedBlockIsNotReadAsNoRecord) {
    // Two players in one table, whose block that holds them is damaged once
    // the storage opened (the open's check would repair it): as damage that
    // comes in play.
    const auto damagedWorld = [](const std::string& folder, std::unique_ptr<DBStorage>& storage) {
        // Bytes zlib cannot shrink: the block is stored as it is.
        std::mt19937 random(99);
        const auto noise = [&] {
            std::string bytes(6000, '\0');
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
            return bytes;
        };
        {
            // This inner storage hides the parameter of the same name and closes at the end of the
            // block, so that the folder can be opened again below.
            DBStorage storage("w", folder);
            ASSERT_TRUE(storage._put("player_Sam", noise()));
            ASSERT_TRUE(storage._put("player_Tova", noise()));
            // Moves the records out of the log into a table file; the damage below needs them
            // there.
            storage._compactAll();
        }
        storage = std::make_unique<DBStorage>("w", folder);
        std::string table;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/db")) {
            if (entry.path().extension() == ".ldb") {
                table = entry.path().string();
            }
        }
        ASSERT_FALSE(table.empty());
        std::string bytes = readFile(table);
        // Finding the key as plain text confirms that the block was not compressed, so a changed
        // byte hits the record itself.
        const size_t at = bytes.find("player_Sam");
        ASSERT_NE(at, std::string::npos) << "stored as they are";
        // 100 bytes past the start of the key is well inside the 6000 bytes of Sam's value.
        // Inverting the byte always changes it, so the block's checksum no longer fits.
        bytes[at + 100] = static_cast<char>(~bytes[at + 100]);
        writeFile(table, bytes);
    };
    {
        TempFolder world;
        std::unique_ptr<DBStorage> storage;
        damagedWorld(world.path, storage);
        // A failed ASSERT in the lambda only leaves the lambda; if that happened before the
        // reopen, the pointer is still null here.
        ASSERT_NE(storage, nullptr);
        const StorageStatus found = storage->hasKey("player_Sam");
        EXPECT_TRUE(found.isCorrupt()) << found.message();
        EXPECT_TRUE(storage->isCorrupted());
        storage->savePlayerData("Sam", "new");
        // The save itself returns nothing to check, so the refused write shows at the sync.
        EXPECT_FALSE(storage->sync().isOk()) << "written over a record that cannot be read";
    }
    // A fresh world, as the first storage is already marked corrupted and could not show whether
    // the listing marks it.
    TempFolder world;
    std::unique_ptr<DBStorage> storage;
    damagedWorld(world.path, storage);
    ASSERT_NE(storage, nullptr);
    (void)storage->getSavedPlayerNames();
    // The listing returns only names, so the state is where its failure can be seen.
    EXPECT_TRUE(storage->isCorrupted()) << "the failed listing went unsaid";
}
