// What every LevelStorage promises its callers, run over each one: the world
// database (DBStorage), the same over an old world whose players still lie in
// its legacy files, and the storage in memory that the level's tests use. A
// new storage, or a change to one, is held to the same cases.

#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/MemoryLevelStorage.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The smallest player the tests need. The health works as a label: each save uses its own number,
// so a read shows which one it found.
std::unique_ptr<CompoundTag> playerTag(int32_t health) {
    auto tag = std::make_unique<CompoundTag>();
    tag->putInt("Health", health);
    return tag;
}

// Gives -1 for every failed read, whether the player is missing, damaged or could not be fetched.
// Tests that must tell these apart call loadPlayerData themselves.
int32_t healthOf(LevelStorage& storage, const std::string& name) {
    std::unique_ptr<CompoundTag> tag;
    const StorageStatus read = storage.loadPlayerData(name, tag);
    return read.isOk() ? tag->getInt("Health") : -1;
}

// How a stored thing is made unreadable: the disk fails the next read, or
// the stored bytes are damaged for good.
enum class Damage {
    // The stored bytes stay good, so a later read can succeed and make the record writable again.
    FailedRead,
    // No later read can succeed, so the tests end this case at the refused save.
    DamagedBytes,
};

// The world database in a folder, through a fault-injecting environment.
class DatabaseBackend {
public:
    static constexpr bool kImportsLegacyPlayers = false;

    LevelStorage& open() {
        // The old storage must be closed before the next one opens the same folder. The assignment
        // alone would build the new one first and only then destroy the old.
        storage.reset();
        storage = std::make_unique<DBStorage>("w", folder.path, env);
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_EQ(storage->getState().state, LevelStorageState::Ok) << storage->getState().message;
        return *storage;
    }
    // Closed and opened again, so that what is read next comes from the
    // disk.
    LevelStorage& reopen() { return open(); }

    // The stored record (saved, reopened) becomes unreadable.
    void damageRecord(const std::string& key, Damage damage) {
        if (damage == Damage::FailedRead) {
            // Makes the next operation fail, and only that one. The test must therefore go
            // straight on to the read it wants to fail, or something else uses the failure up.
            env.failOperation(1, EIO, false);
            return;
        }
        // The deflate data of its table's first block, the one that holds
        // it, no longer inflates: after the open, whose check of the tables
        // would repair it, as damage that comes in play.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "db")) {
            // Every table is damaged, since a file's name does not tell which record it holds; the
            // key is not needed for that.
            if (entry.path().extension() == ".ldb") {
                std::string bytes = readFile(entry.path().string());
                // XOR with a non-zero value changes each of these ten bytes, whatever they were,
                // and the file keeps its length.
                for (size_t i = 2; i < 12; ++i) {
                    bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
                }
                writeFile(entry.path().string(), bytes);
            }
        }
        (void)key;
    }
    // The open storage as it is. After damageRecord the tests need this one and not reopen, whose
    // check of the tables would repair the damage.
    LevelStorage& current() { return *storage; }
    void damagePlayer(const std::string& name, Damage damage) {
        if (damage == Damage::FailedRead) {
            env.failOperation(1, EIO, false);
            return;
        }
        // The database stores and returns these bytes without complaint, so the failure comes from
        // reading them as a player. The length 3 is needed: without it the string would end before
        // the first zero byte.
        storage->savePlayerData(name, std::string("\x03\x00\x00", 3)); // not a compound
    }
    void failLevelDataRead() { env.failOperation(1, EIO, false); }
    // Unlike the read failures this one lasts until healWrites, so several saves in a row can run
    // into it.
    void failWrites() { env.failOperation(1, ENOSPC, true); }
    void healWrites() { env.clearFailure(); }

    // What reading a player with no record gives: nothing.
    virtual int32_t legacyHealth(const std::string&) const { return -1; }
    // Asks whether a legacy file was taken away, so it is also true where there never was one.
    virtual bool legacyFileKept(const std::string&) const { return true; }
    virtual ~DatabaseBackend() = default;

    // Members are destroyed in reverse order: the storage closes first, and the folder goes last,
    // when nothing uses it any more.
    TempFolder folder;
    FaultInjectionEnv env; // outlives the storage
    std::unique_ptr<DBStorage> storage;
};

// An old world whose player Sam still lies in "players/sam.dat", imported
// when the database has no record of Sam. (The local player of an old
// level.dat is moved into the database when the storage opens; see
// DBStorageTest.)
class LegacyWorldBackend : public DatabaseBackend {
public:
    static constexpr bool kImportsLegacyPlayers = true;

    // Runs before the first open, so the storage finds the old files in place when it starts.
    LegacyWorldBackend() {
        LevelData old;
        old.levelName = "Old";
        // Below the 4 of a new LevelData, which makes this an old world.
        old.storageVersion = 3;
        writeFile(folder / "level.dat", LevelStorage::_encodeLevelDat(old));
        const std::string tree = rootTagBytes(*playerTag(42));
        std::string file;
        // The player file is three ints followed by the tag tree; the third int is the tree's
        // length in bytes.
        StringByteOutput out(file);
        out.writeInt(0);
        out.writeInt(0);
        out.writeInt(static_cast<int32_t>(tree.size()));
        writeFile(folder / "players/sam.dat", file + tree);
    }

    int32_t legacyHealth(const std::string& name) const override { return name == "Sam" ? 42 : -1; }
    bool legacyFileKept(const std::string& name) const override {
        // Sam's file is the only one there is, so any other name has nothing to lose.
        return name != "Sam" || fs::exists(folder / "players/sam.dat");
    }
};

// The storage in memory, with its failure fields.
class MemoryBackend {
public:
    static constexpr bool kImportsLegacyPlayers = false;

    // The world object plays the part of the disk: a reopen makes a new storage over the same
    // world, so only what reached the world is still there.
    LevelStorage& open() {
        storage = std::make_unique<MemoryLevelStorage>(world);
        return *storage;
    }
    LevelStorage& reopen() { return open(); }
    LevelStorage& current() { return *storage; }

    // The key maps to the status its reads are to give. The two kinds of damage differ only in
    // that status, and both stay until healReads clears them.
    void damageRecord(const std::string& key, Damage damage) {
        world.unreadableRecords[key] = damage == Damage::FailedRead
                                           ? StorageStatus::ioError(key + ": EIO")
                                           : StorageStatus::corrupt(key + ": damaged");
    }
    void damagePlayer(const std::string& name, Damage damage) {
        world.unreadablePlayers[name] = damage == Damage::FailedRead
                                            ? StorageStatus::ioError(name + ": EIO")
                                            : StorageStatus::corrupt(name + ": damaged");
    }
    void failLevelDataRead() { world.unreadableLevelData = StorageStatus::ioError("level.dat: EIO"); }
    // The text matches the system's message for ENOSPC, because the test of failed writes looks
    // for it in the result of sync, whichever backend runs.
    void failWrites() { world.failingWrites = StorageStatus::ioError("No space left on device"); }
    void healWrites() { world.failingWrites.reset(); }
    // A failed read fails once: the next one succeeds.
    void healReads() {
        world.unreadableRecords.clear();
        world.unreadablePlayers.clear();
        world.unreadableLevelData.reset();
    }

    int32_t legacyHealth(const std::string&) const { return -1; }
    bool legacyFileKept(const std::string&) const { return true; }

    MemoryWorld world;
    std::unique_ptr<MemoryLevelStorage> storage;
};

// GoogleTest makes a new fixture for each test, so each starts with an unopened backend and
// nothing left from the one before.
template <typename Backend>
class LevelStorageContractTest : public testing::Test {
protected:
    // The database's failed reads fail once by themselves; the memory's
    // are lifted here.
    void healReads() {
        // The call is compiled only for a backend that has healReads; for the database types this
        // does nothing.
        if constexpr (requires { backend.healReads(); }) {
            backend.healReads();
        }
    }

    Backend backend;
};

using Backends = testing::Types<DatabaseBackend, LegacyWorldBackend, MemoryBackend>;

class BackendNames {
public:
    template <typename T>
    static std::string GetName(int) {
        // The types are compared exactly, so LegacyWorldBackend is not taken for the
        // DatabaseBackend it derives from.
        if constexpr (std::is_same_v<T, DatabaseBackend>) {
            return "Database";
        } else if constexpr (std::is_same_v<T, LegacyWorldBackend>) {
            return "LegacyWorld";
        } else {
            return "Memory";
        }
    }
};

} // namespace

TYPED_TEST_SUITE(LevelStorageContractTest, Backends, BackendNames);

TYPED_TEST(LevelStorageContractTest, WhatWasNeverSavedIsNotFound) {
    LevelStorage& storage = this->backend.open();
    EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
    // Filled beforehand to show that loadData empties the value when it finds nothing, so a caller
    // cannot mistake old content for a record.
    std::string value = "left over";
    EXPECT_TRUE(storage.loadData("villages", value).isNotFound());
    EXPECT_EQ(value, "");
    for (const std::string name : {"", "Sam", "Tova"}) {
        SCOPED_TRACE("player '" + name + "'");
        // In the legacy world Sam is found here with 42, read from the old file; the other names
        // give -1 on every backend.
        EXPECT_EQ(healthOf(storage, name), this->backend.legacyHealth(name));
    }
    // The local player heads the list even when never saved. Only the front is compared, as the
    // legacy world may name Sam too.
    EXPECT_EQ(storage.getSavedPlayerNames().front(), "~local_player");
    // Not finding something is no failure: it must neither make the sync fail nor change the
    // state.
    EXPECT_TRUE(storage.sync().isOk());
    EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
}

TYPED_TEST(LevelStorageContractTest, WhatIsSavedReadsBackAfterAReopen) {
    LevelStorage& first = this->backend.open();
    LevelData data;
    data.levelName = "Kept";
    data.seed = 77;
    ASSERT_TRUE(first.saveLevelData(data));
    first.saveData("villages", "v1");
    first.saveData("empty", "");
    first.savePlayerTag("", playerTag(20).get());
    // In the legacy world this must win over sam.dat: the 11 expected after the reopen would be 42
    // if the file were imported over the record.
    first.savePlayerTag("Sam", playerTag(11).get());
    ASSERT_TRUE(first.sync().isOk());

    LevelStorage& storage = this->backend.reopen();
    LevelData back;
    ASSERT_TRUE(storage.loadLevelData(back));
    EXPECT_EQ(back.levelName, "Kept");
    EXPECT_EQ(back.seed, 77);
    std::string value;
    ASSERT_TRUE(storage.loadData("villages", value).isOk());
    EXPECT_EQ(value, "v1");
    EXPECT_TRUE(storage.loadData("empty", value).isNotFound()) << "an empty value is none";
    EXPECT_EQ(healthOf(storage, ""), 20);
    // The empty name and "~local_player" mean the same player, so the one save above answers to
    // both.
    EXPECT_EQ(healthOf(storage, "~local_player"), 20);
    EXPECT_EQ(healthOf(storage, "Sam"), 11);
    const std::vector<std::string> names = storage.getSavedPlayerNames();
    EXPECT_EQ(names, (std::vector<std::string>{"~local_player", "Sam"}));
}

TYPED_TEST(LevelStorageContractTest, ARecordThatCannotBeReadIsReportedAndNeverWrittenOver) {
    for (const Damage damage : {Damage::FailedRead, Damage::DamagedBytes}) {
        SCOPED_TRACE(damage == Damage::FailedRead ? "failed read" : "damaged bytes");
        // A backend for each kind of damage instead of the fixture's, so that the first round
        // leaves nothing behind for the second.
        TypeParam backend;
        backend.open().saveData("villages", std::string(20000, 'v'));
        backend.reopen();
        backend.damageRecord("villages", damage);
        LevelStorage& storage = backend.current();

        std::string value;
        const StorageStatus read = storage.loadData("villages", value);
        // The two kinds must stay apart: after an I/O error the record may still be good, after
        // corruption it is not.
        ASSERT_TRUE(damage == Damage::FailedRead ? read.isIoError() : read.isCorrupt()) << read.message();
        EXPECT_FALSE(read.message().empty());
        EXPECT_TRUE(value.empty());
        EXPECT_EQ(storage.getState().state, read.toState());

        // The failed read blocks this key, so that "fresh" cannot replace a record that may still
        // be whole. The refusal shows only in the next sync, which is why that one must fail.
        storage.saveData("villages", "fresh");
        EXPECT_FALSE(storage.sync().isOk()) << "the refused save was not reported";
        if (damage == Damage::FailedRead) {
            // Read whole again, it may be written again.
            if constexpr (requires { backend.healReads(); }) {
                backend.healReads();
            }
            // The order matters: it is this good read that lifts the block, and the save below
            // relies on it.
            ASSERT_TRUE(storage.loadData("villages", value).isOk());
            EXPECT_EQ(value, std::string(20000, 'v'));
            storage.saveData("villages", "fresh");
            EXPECT_TRUE(storage.sync().isOk());
            EXPECT_EQ(storage.loadData("villages"), "fresh");
        }
    }
}

TYPED_TEST(LevelStorageContractTest, APlayerThatCannotBeReadIsNeitherImportedNorWrittenOver) {
    for (const Damage damage : {Damage::FailedRead, Damage::DamagedBytes}) {
        for (const std::string name : {"", "Sam"}) {
            SCOPED_TRACE(std::string(damage == Damage::FailedRead ? "failed read" : "damaged bytes") +
                         ", player '" + name + "'");
            TypeParam backend;
            // Puts a record in place, so for Sam in the legacy world there is now both a record
            // with 7 and a file with 42. A failed read must not be taken for a missing record, or
            // the file would be imported over it.
            backend.open().savePlayerTag(name, playerTag(7).get());
            LevelStorage& storage = backend.reopen();
            backend.damagePlayer(name, damage);

            std::unique_ptr<CompoundTag> tag;
            const StorageStatus read = storage.loadPlayerData(name, tag);
            ASSERT_TRUE(damage == Damage::FailedRead ? read.isIoError() : read.isCorrupt()) << read.message();
            EXPECT_EQ(tag, nullptr) << "a player was imported over the record";
            EXPECT_TRUE(backend.legacyFileKept(name));
            EXPECT_NE(storage.getState().state, LevelStorageState::Ok);

            storage.savePlayerTag(name, playerTag(1).get());
            EXPECT_FALSE(storage.sync().isOk()) << "the refused save was not reported";
            if (damage == Damage::FailedRead) {
                if constexpr (requires { backend.healReads(); }) {
                    backend.healReads();
                }
                // Each wrong outcome has its own number: 1 means that the refused save went
                // through, 42 that the legacy file was imported, -1 that the record still cannot
                // be read.
                EXPECT_EQ(healthOf(storage, name), 7) << "the record was written over";
            }
        }
    }
}

TYPED_TEST(LevelStorageContractTest, LevelDataThatCannotBeReadIsNotWrittenOver) {
    LevelData data;
    data.levelName = "Kept";
    ASSERT_TRUE(this->backend.open().saveLevelData(data));
    LevelStorage& storage = this->backend.reopen();
    // Set only after the reopen, as the failure hits the very next operation and opening the
    // storage could use it up.
    this->backend.failLevelDataRead();

    LevelData read;
    EXPECT_FALSE(storage.loadLevelData(read));
    EXPECT_EQ(storage.getState().state, LevelStorageState::IOError);
    LevelData fresh;
    fresh.levelName = "Fresh";
    // Here the refusal comes back at once as the result, and the following sync must report it as
    // well.
    EXPECT_FALSE(storage.saveLevelData(fresh));
    EXPECT_FALSE(storage.sync().isOk());

    this->healReads();
    ASSERT_TRUE(storage.loadLevelData(read));
    // "Kept" and not "Fresh" proves that the refused save left the stored data alone.
    EXPECT_EQ(read.levelName, "Kept");
    EXPECT_TRUE(storage.saveLevelData(fresh)) << "read whole again, it may be written";
}

TYPED_TEST(LevelStorageContractTest, FailedWritesReachTheirCallerAndTheNextSync) {
    LevelStorage& storage = this->backend.open();
    this->backend.failWrites();
    LevelData data;
    data.levelName = "Lost";
    EXPECT_FALSE(storage.saveLevelData(data));
    // The results of these two saves are not looked at; it is the sync below that has to report
    // what went wrong.
    storage.saveData("villages", "v");
    storage.savePlayerTag("Sam", playerTag(3).get());
    const StorageStatus synced = storage.sync();
    EXPECT_FALSE(synced.isOk());
    EXPECT_NE(synced.message().find("No space left on device"), std::string::npos) << synced.message();
    // A failed write leaves the state Corrupted, where a failed read of the level data gives
    // IOError.
    EXPECT_EQ(storage.getState().state, LevelStorageState::Corrupted);

    // Reported once; once writes succeed, so do the saves and the sync.
    this->backend.healWrites();
    storage.saveData("villages", "v");
    EXPECT_TRUE(storage.sync().isOk());
    EXPECT_TRUE(storage.saveLevelData(data));
}
