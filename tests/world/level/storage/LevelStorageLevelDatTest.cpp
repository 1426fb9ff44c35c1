/*
 * Writes and reads level.dat in throwaway world folders and checks the bytes, the returned status
 * and the files left beside it. Many tests save with _writeLevelDat and load the same folder with
 * _readLevelDat; others plant hand-made bytes first, to show what the reader accepts, refuses or
 * replaces with level.dat_old. Fault tests pass their own environment to the writer and fail one
 * operation at a time. Each case has its own TempFolder, so nothing carries over from one to the
 * next.
 */
#include "world/level/storage/LevelStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/TempFolder.h"

#include "nbt/IntTag.h"
#include "util/StringByteInput.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <filesystem>

namespace {

// Sets only the name and the seed and leaves the other fields at their defaults, so two saves in a
// test are told apart by these two values.
LevelData namedData(const std::string& name, int32_t seed) {
    LevelData data;
    data.levelName = name;
    data.seed = seed;
    return data;
}

// Gives the file's bytes without touching the disk, so that a test can cut them, patch them or
// plant them under another file name.
std::string encoded(const LevelData& data) {
    return LevelStorage::_encodeLevelDat(data);
}

} // namespace

TEST(LevelStorageLevelDatTest, WritesHeaderAndOneRootCompound) {
    TempFolder world;
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("Alpha", 42)).isOk());

    const std::string bytes = readFile(world / "level.dat");
    ASSERT_GT(bytes.size(), 8u);
    StringByteInput in(bytes);
    EXPECT_EQ(in.readInt(), 4);
    // The stored length counts the payload alone: 8 header bytes and 8 trailer bytes are taken
    // off, so a file of 116 bytes would store 100.
    EXPECT_EQ(in.readInt(), static_cast<int32_t>(bytes.size() - 16));
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getName(), "");
    // This pins the number of entries in the root compound, so adding or dropping a saved entry
    // has to change the number here too.
    EXPECT_EQ(tag->toString(), "24 entries");
    // Then "CRC1" and the CRC-32 of the header and the payload.
    ASSERT_EQ(in.numBytesLeft(), 8);
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "CRC1");
    // The sum covers all but the last 8 bytes, which leaves out the "CRC1" mark as well as the sum
    // itself. The inner call with Z_NULL returns zlib's starting value.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size() - 8));
    // Reading starts at the last four bytes, just past the mark. readInt is signed, so both sides
    // are cast to unsigned: a sum with its top bit set would otherwise read as negative.
    StringByteInput trailer(bytes, static_cast<int32_t>(bytes.size() - 4));
    EXPECT_EQ(static_cast<uint32_t>(trailer.readInt()), static_cast<uint32_t>(crc));

    EXPECT_EQ(readFile(world / "levelname.txt"), "Alpha");
    EXPECT_FALSE(std::filesystem::exists(world / "level.dat_new"));

    LevelData back;
    ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, back).isOk());
    EXPECT_EQ(back.levelName, "Alpha");
    EXPECT_EQ(back.seed, 42);
}

TEST(LevelStorageLevelDatTest, SafeWriteKeepsThePreviousFileAsOld) {
    TempFolder world;
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("First", 1)).isOk());
    // Kept as raw bytes before the second write replaces the file, so that level.dat_old can be
    // compared byte for byte and not only by its decoded fields.
    const std::string first = readFile(world / "level.dat");
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("Second", 2)).isOk());

    EXPECT_EQ(readFile(world / "level.dat_old"), first);
    EXPECT_FALSE(std::filesystem::exists(world / "level.dat_new"));
    LevelData back;
    ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, back).isOk());
    EXPECT_EQ(back.levelName, "Second");
    // Written only while missing.
    EXPECT_EQ(readFile(world / "levelname.txt"), "First");
}

TEST(LevelStorageLevelDatTest, AWriteThatCannotStartChangesNothing) {
    TempFolder world;
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("Kept", 1)).isOk());
    const std::string before = readFile(world / "level.dat");
    makeFolder(world / "level.dat_new"); // cannot be opened as a file

    const StorageStatus written = LevelStorage::_writeLevelDat(world.path, namedData("Lost", 2));
    EXPECT_TRUE(written.isIoError());
    // The slash only joins text here: the expected message is the full path of level.dat_new, a
    // colon and the system's text for the error.
    EXPECT_EQ(written.message(), world / "level.dat_new: Is a directory");
    EXPECT_EQ(readFile(world / "level.dat"), before);
    // No level.dat_old means that the write gave up before it moved level.dat aside.
    EXPECT_FALSE(std::filesystem::exists(world / "level.dat_old"));

    EXPECT_TRUE(LevelStorage::_writeLevelDat(world / "missing", namedData("Lost", 2)).isNotFound());
    EXPECT_FALSE(std::filesystem::exists(world / "missing")) << "a world folder that is gone is made again";
}

// The file environment covers every file of a settings write, so its fault
// tests reach "levelname.txt" too; a failure there does not fail the save.
TEST(LevelStorageLevelDatTest, LevelNameTxtIsWrittenThroughTheEnvironment) {
    // A first write without faults counts the operations; the loop below then fails them one by
    // one. The count is kept outside the block because the environment ends with it.
    uint64_t operations = 0;
    {
        TempFolder world;
        FaultInjectionEnv env;
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("Named", 1), env).isOk());
        operations = env.operationCount();
    }
    int32_t nameFailures = 0;
    // Operations are numbered from 1, so the last round fails the final one. Each round needs a
    // new folder and a new environment, because a failed write may leave files behind and the
    // count must start over.
    for (uint64_t n = 1; n <= operations; ++n) {
        TempFolder world;
        FaultInjectionEnv env;
        env.failOperation(n, EIO, false);
        const StorageStatus written = LevelStorage::_writeLevelDat(world.path, namedData("Named", 1), env);
        // Only rounds whose failure hit levelname.txt are judged; the status of a write that
        // failed elsewhere is not looked at here.
        if (env.lastFailure().ends_with("/levelname.txt")) {
            ++nameFailures;
            EXPECT_TRUE(written.isOk()) << env.lastFailure();
            LevelData back;
            EXPECT_TRUE(LevelStorage::_readLevelDat(world.path, back).isOk());
        }
    }
    // Without this the test could pass with no round ever reaching the checks in the loop.
    EXPECT_GT(nameFailures, 0) << "levelname.txt was written around the environment";
}

// A world whose legacy import has not finished keeps storage version 1 in
// its tag payload; its header must not send the reader to the old form.
TEST(LevelStorageLevelDatTest, StorageVersionOneWorldReadsBackAsWritten) {
    TempFolder world;
    LevelData data = namedData("Importing", 99);
    data.storageVersion = 1;
    data.spawn = {5, 6, 7};
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, data).isOk());

    const std::string bytes = readFile(world / "level.dat");
    StringByteInput header(bytes);
    // ReadsTheOldForm puts 1 in this place to have its payload read as the old form, so a tag
    // payload needs another number even when the data's storageVersion is 1. The real value
    // travels in the payload and comes back as 1 below.
    EXPECT_EQ(header.readInt(), 2);
    LevelData back;
    ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, back).isOk());
    EXPECT_EQ(back.storageVersion, 1);
    EXPECT_EQ(back.levelName, "Importing");
    EXPECT_EQ(back.seed, 99);
    EXPECT_EQ(back.spawn, TilePos(5, 6, 7));
}

TEST(LevelStorageLevelDatTest, ReadsTheOldForm) {
    TempFolder world;
    OldLevelDat old;
    old.seed = 31337;
    old.spawnY = 70;
    old.name = "Legacy";
    writeFile(world / "level.dat", levelDatBytes(1, old.payload()));

    LevelData data;
    ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
    EXPECT_EQ(data.storageVersion, 1);
    EXPECT_EQ(data.seed, 31337);
    EXPECT_EQ(data.spawn, TilePos(0, 70, 0));
    EXPECT_EQ(data.levelName, "Legacy");
}

TEST(LevelStorageLevelDatTest, DamagedFileFallsBackToOldOrFails) {
    // A well-formed tag of the wrong kind: an int at the root, where the reader needs a compound.
    std::string intRoot;
    {
        StringByteOutput out(intRoot);
        Tag::writeNamedTag("", IntTag(5), out);
    }
    OldLevelDat shortOld;
    shortOld.name = "cut";
    // Serves twice: as the source of several damaged variants and as the intact level.dat_old that
    // the reader falls back to.
    const std::string good = encoded(namedData("Good", 7));
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty file", ""},
        {"short header", good.substr(0, 6)},
        {"length 0", levelDatBytes(4, "")},
        {"negative length", good.substr(0, 4) + std::string("\xff\xff\xff\xff", 4) + good.substr(8)},
        {"length past the end", good.substr(0, good.size() - 1)},
        {"version 0", levelDatBytes(0, good.substr(8))},
        {"payload without a compound", levelDatBytes(4, intRoot)},
        {"garbage payload", levelDatBytes(4, std::string(40, '\x7f'))},
        {"short old form", levelDatBytes(1, shortOld.payload().substr(0, 10))},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        {
            TempFolder world;
            writeFile(world / "level.dat", c.bytes);
            // Filled in beforehand to show that a failed read leaves the caller's data as it was,
            // with no half-read fields.
            LevelData data = namedData("Untouched", 5);
            EXPECT_TRUE(LevelStorage::_readLevelDat(world.path, data).isCorrupt());
            EXPECT_EQ(data.levelName, "Untouched");
            EXPECT_EQ(data.seed, 5);
        }
        {
            TempFolder world;
            writeFile(world / "level.dat", c.bytes);
            // The same damage with an intact level.dat_old beside it must load the older data and
            // report success.
            writeFile(world / "level.dat_old", good);
            LevelData data;
            ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
            EXPECT_EQ(data.levelName, "Good");
        }
    }

    // A length past the end names the file's own size, not the header's.
    {
        TempFolder world;
        std::string bytes = good;
        // The length field is bytes 4 to 7, lowest byte first: 0x000186A0 is 100000. The explicit
        // count of 4 keeps the closing zero byte, and the file's size stays the same.
        bytes.replace(4, 4, std::string("\xa0\x86\x01\x00", 4)); // 100000
        writeFile(world / "level.dat", bytes);
        LevelData data;
        const StorageStatus read = LevelStorage::_readLevelDat(world.path, data);
        EXPECT_NE(read.message().find("length 100000 does not fit the file's " +
                                      std::to_string(bytes.size()) + " bytes"),
                  std::string::npos)
            << read.message();
    }

    TempFolder empty;
    LevelData data;
    EXPECT_TRUE(LevelStorage::_readLevelDat(empty.path, data).isNotFound());
    // Two bytes are too few even for the header. With level.dat still missing, a damaged
    // level.dat_old alone turns the answer from not found into corrupt.
    writeFile(empty / "level.dat_old", "xx");
    EXPECT_TRUE(LevelStorage::_readLevelDat(empty.path, data).isCorrupt());
}

// Each moment of a write that a crash can leave behind still reads as the
// previous or the new data.
TEST(LevelStorageLevelDatTest, EveryStepOfAWriteLeavesReadableData) {
    const std::string previous = encoded(namedData("Previous", 1));
    const std::string next = encoded(namedData("Next", 2));
    // Each row is the folder at one moment of a write, and nullptr leaves that file out. In the
    // second row level.dat is missing while both other files are whole, and level.dat_old is the
    // one that counts, hence "Previous".
    const struct {
        const char* what;
        const char* dat;
        const char* old;
        const char* fresh;
        const char* expected;
    } steps[] = {
        {"writing level.dat_new", "previous", nullptr, "partial", "Previous"},
        {"level.dat moved aside", nullptr, "previous", "next", "Previous"},
        {"level.dat_new moved in", "next", "previous", nullptr, "Next"},
    };
    // Any name other than "previous" and "next", here "partial", gives the first half of the new
    // bytes, like a write that stopped midway.
    auto bytesOf = [&](const char* which) {
        const std::string name = which;
        return name == "previous" ? previous : name == "next" ? next : next.substr(0, next.size() / 2);
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        TempFolder world;
        if (step.dat != nullptr) {
            writeFile(world / "level.dat", bytesOf(step.dat));
        }
        if (step.old != nullptr) {
            writeFile(world / "level.dat_old", bytesOf(step.old));
        }
        if (step.fresh != nullptr) {
            writeFile(world / "level.dat_new", bytesOf(step.fresh));
        }
        LevelData data;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
        EXPECT_EQ(data.levelName, step.expected);

        // The next write completes from there.
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, namedData("After", 3)).isOk());
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
        EXPECT_EQ(data.levelName, "After");
        // The first two rows start with a level.dat_new left over, so the new write has to replace
        // that file and then move it away.
        EXPECT_FALSE(std::filesystem::exists(world / "level.dat_new"));
    }
}
