// "level.dat" damaged in many ways (bytes changed, the file cut short), at
// times with "level.dat_old" damaged too: what is read is always what one of
// the two files was written with, never a damaged file's values; without a
// whole copy nothing is read and the damage is named; a save afterwards
// keeps the copy that was read in "level.dat_old".

#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include "nbt/CompoundTag.h"
#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/LevelDatFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

// Settings that differ from the defaults in every field a damaged byte could
// change unseen.
LevelData written(const std::string& name, int32_t seed) {
    LevelData data;
    data.levelName = name;
    data.seed = seed;
    data.gameType = 0;
    data.spawn = TilePos(-70, 80, 9000);
    data.limitedWorldOrigin = TilePos(-64, 70, 8960);
    data.time = 123456;
    data.currentTick = 4242;
    data.rainLevel = 0.75f;
    data.rainTime = 99;
    data.lightningLevel = 0.25f;
    data.lightningTime = 77;
    data.dayCycleStopTime = 5000;
    data.generator = GeneratorType::Flat;
    data.worldStartCount = 3;
    data.saveMarker = 12;
    data.spawnMobs = true; // as every survival world reads
    data.hasBeenLoadedInCreative = true;
    return data;
}

// What was read matches what `expected` was written with, field by field
// ("LastPlayed" is the time of writing, and is left out).
void expectWritten(const LevelData& read, const LevelData& expected) {
    EXPECT_EQ(read.levelName, expected.levelName);
    EXPECT_EQ(read.seed, expected.seed);
    EXPECT_EQ(read.gameType, expected.gameType);
    EXPECT_EQ(read.spawn, expected.spawn);
    EXPECT_EQ(read.limitedWorldOrigin, expected.limitedWorldOrigin);
    EXPECT_EQ(read.time, expected.time);
    EXPECT_EQ(read.currentTick, expected.currentTick);
    EXPECT_EQ(read.rainLevel, expected.rainLevel);
    EXPECT_EQ(read.rainTime, expected.rainTime);
    EXPECT_EQ(read.lightningLevel, expected.lightningLevel);
    EXPECT_EQ(read.lightningTime, expected.lightningTime);
    EXPECT_EQ(read.dayCycleStopTime, expected.dayCycleStopTime);
    EXPECT_EQ(read.generator, expected.generator);
    EXPECT_EQ(read.worldStartCount, expected.worldStartCount);
    EXPECT_EQ(read.storageVersion, expected.storageVersion);
    EXPECT_EQ(read.spawnMobs, expected.spawnMobs);
    EXPECT_EQ(read.hasBeenLoadedInCreative, expected.hasBeenLoadedInCreative);
    EXPECT_EQ(read.saveMarker, expected.saveMarker);
}

bool sameSettings(const LevelData& a, const LevelData& b) {
    return a.levelName == b.levelName && a.seed == b.seed && a.gameType == b.gameType && a.spawn == b.spawn &&
           a.limitedWorldOrigin == b.limitedWorldOrigin && a.time == b.time &&
           a.currentTick == b.currentTick && a.rainLevel == b.rainLevel && a.rainTime == b.rainTime &&
           a.lightningLevel == b.lightningLevel && a.lightningTime == b.lightningTime &&
           a.dayCycleStopTime == b.dayCycleStopTime && a.generator == b.generator &&
           a.worldStartCount == b.worldStartCount && a.storageVersion == b.storageVersion &&
           a.spawnMobs == b.spawnMobs && a.hasBeenLoadedInCreative == b.hasBeenLoadedInCreative &&
           a.saveMarker == b.saveMarker;
}

LevelData untouched() {
    LevelData data;
    data.levelName = "Untouched";
    data.seed = 3;
    return data;
}

} // namespace

TEST(LevelDatDamageTest, ReadingGivesTheWrittenValuesOfAWholeCopyOrNothing) {
    const LevelData current = written("Current", 1);
    LevelData before = written("Previous", 2);
    before.spawn = TilePos(5, 6, 7);
    before.saveMarker = 11;
    const std::string currentBytes = LevelStorage::_encodeLevelDat(current);
    const std::string previousBytes = LevelStorage::_encodeLevelDat(before);
    std::mt19937 random(1357);
    auto damage = [&](std::string bytes) {
        if (random() % 3 == 0) {
            bytes.resize(random() % bytes.size());
        } else {
            for (uint32_t flips = 1 + random() % 4; flips > 0; --flips) {
                bytes[random() % bytes.size()] ^= static_cast<char>(1 << random() % 8);
            }
        }
        return bytes;
    };

    TempFolder world;
    FaultInjectionEnv env; // syncs recorded, not made: the saves stay quick
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(testing::Message() << "damage " << i);
        const std::string dat = damage(currentBytes);
        const bool oldDamaged = random() % 4 == 0;
        const std::string old = oldDamaged ? damage(previousBytes) : previousBytes;
        writeFile(world / "level.dat", dat);
        writeFile(world / "level.dat_old", old);

        LevelData data = untouched();
        std::string fellBack;
        const StorageStatus read =
            LevelStorage::_readLevelDat(world.path, data, PosixEnv::getDefault(), &fellBack);
        // A file cut just before its checksum holds every setting as written.
        const bool datWhole = dat.size() + 8 == currentBytes.size() && currentBytes.starts_with(dat);
        if (datWhole) {
            ASSERT_TRUE(read.isOk()) << read.message();
            expectWritten(data, current);
            continue;
        }
        if (!oldDamaged) {
            ASSERT_TRUE(read.isOk()) << read.message();
            expectWritten(data, before);
            EXPECT_NE(fellBack.find("level.dat is damaged"), std::string::npos) << fellBack;
        } else if (read.isOk()) {
            // The damaged copy decoded only when its damage left it whole.
            EXPECT_TRUE(sameSettings(data, before)) << data.levelName << " " << data.seed;
        } else {
            ASSERT_TRUE(read.isCorrupt()) << read.message();
            expectWritten(data, untouched());
        }
        if (!read.isOk()) {
            continue;
        }

        // What was read survives the next save in "level.dat_old".
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, written("Saved", 4), env).isOk());
        EXPECT_EQ(readFile(world / "level.dat_old"), old);
        LevelData saved;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, saved).isOk());
        expectWritten(saved, written("Saved", 4));
        if (HasFailure()) {
            return;
        }
    }
}

// Every byte of the file, changed in a few ways: never read as settings.
TEST(LevelDatDamageTest, EverySingleByteChangeIsToldAndTheOldCopyIsRead) {
    const LevelData current = written("Ada", 1234567);
    LevelData before = written("Ada", 1234567);
    before.time = 100;
    before.saveMarker = 11;
    const std::string good = LevelStorage::_encodeLevelDat(current);
    const std::string old = LevelStorage::_encodeLevelDat(before);
    TempFolder world;
    TempFolder alone;
    // A low bit, a high bit, and the byte written over with a digit.
    char (*const changes[])(char) = {
        [](char c) { return static_cast<char>(c ^ 0x01); },
        [](char c) { return static_cast<char>(c ^ 0x80); },
        [](char c) { return c == '0' ? '1' : '0'; },
    };
    int told = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        for (const auto change : changes) {
            std::string bytes = good;
            bytes[at] = change(bytes[at]);
            SCOPED_TRACE(testing::Message() << "offset " << at << " byte " << int(uint8_t(bytes[at])));
            LevelData decoded = untouched();
            std::string why;
            EXPECT_FALSE(LevelStorage::_decodeLevelDat(bytes, decoded, &why));
            EXPECT_FALSE(why.empty());
            expectWritten(decoded, untouched());

            writeFile(world / "level.dat", bytes);
            writeFile(world / "level.dat_old", old);
            LevelData data;
            std::string fellBack;
            ASSERT_TRUE(
                LevelStorage::_readLevelDat(world.path, data, PosixEnv::getDefault(), &fellBack).isOk());
            expectWritten(data, before);
            EXPECT_NE(fellBack.find(world.path + "/level.dat is damaged: "), std::string::npos) << fellBack;

            writeFile(alone / "level.dat", bytes);
            LevelData none = untouched();
            const StorageStatus read = LevelStorage::_readLevelDat(alone.path, none);
            EXPECT_TRUE(read.isCorrupt()) << read.message();
            expectWritten(none, untouched());
            ++told;
            if (HasFailure()) {
                return;
            }
        }
    }
    EXPECT_EQ(told, static_cast<int>(good.size()) * 3);
}

namespace {

// The file without its checksum, as files written before it were.
std::string withoutChecksum(const std::string& bytes) {
    return bytes.substr(0, bytes.size() - 8);
}

// The offset of the type byte of the entry under key.
size_t entryAt(const std::string& bytes, const std::string& key) {
    const size_t at = bytes.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    return at - 3;
}

std::string withByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// The payload changed by edit, the header's length following it; no
// checksum.
std::string withPayload(const std::string& bytes, const std::function<void(std::string&)>& edit) {
    std::string payload = withoutChecksum(bytes).substr(8);
    edit(payload);
    return levelDatBytes(4, payload);
}

std::string withTag(const std::function<void(CompoundTag&)>& edit) {
    CompoundTag tag;
    written("Ada", 1234567).save(tag);
    edit(tag);
    return levelDatBytes(4, rootTagBytes(tag));
}

} // namespace

// Files without a checksum: damage that leaves a tree the lenient tag reader
// would still take for a whole one, or a tree without the keys and types
// this program always writes.
TEST(LevelDatDamageTest, AFileWithoutChecksumIsDamagedWhenItsTreeIsNotWholeOrLacksAKey) {
    const LevelData richer = written("Ada", 1234567);
    const std::string good = withoutChecksum(LevelStorage::_encodeLevelDat(richer));
    LevelData oldData = written("Ada", 1234567);
    oldData.time = 100;
    const std::string old = LevelStorage::_encodeLevelDat(oldData);
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"an entry's type 0xff", withByte(good, entryAt(good, "SpawnX"), '\xff'), "do not decode"},
        {"an entry's type 12", withByte(good, entryAt(good, "currentTick"), '\x0c'), "do not decode"},
        {"the first entry's type 0xff", withByte(good, 11, '\xff'), "do not decode"},
        {"a name length 0xff", withByte(good, entryAt(good, "LevelName") + 2, '\xff'), "do not decode"},
        {"a string length too long", withByte(good, good.find("Ada") - 1, '\x7f'), "do not decode"},
        {"the root's end byte cut off", withPayload(good, [](std::string& p) { p.pop_back(); }),
         "do not decode"},
        {"the payload cut mid-entry", withPayload(good, [](std::string& p) { p.resize(p.size() / 2); }),
         "do not decode"},
        {"a byte after the root", withPayload(good, [](std::string& p) { p += '\x01'; }), "do not decode"},
        {"a root that is no compound", withByte(good, 8, '\x03'), "do not decode"},
        {"a key name's first byte", withByte(good, good.find("RandomSeed"), '0'), "lacks \"RandomSeed\""},
        {"a key name's last byte", withByte(good, good.find("Generator") + 8, 's'), "lacks \"Generator\""},
        {"a key left out", withTag([](CompoundTag& t) { t.remove("rainTime"); }), "lacks \"rainTime\""},
        {"an Int where an Int64 belongs", withTag([](CompoundTag& t) { t.putInt("RandomSeed", 7); }),
         "\"RandomSeed\" holds a TAG_Int where a TAG_Long belongs"},
        {"a Float where a Byte belongs", withTag([](CompoundTag& t) { t.putFloat("spawnMobs", 1.0f); }),
         "\"spawnMobs\" holds a TAG_Float"},
        {"a marker of another type", withTag([](CompoundTag& t) { t.putInt(LevelData::kSaveMarkerKey, 5); }),
         "\"SaveMarker\" holds a TAG_Int"},
        {"the tag form under version 1", levelDatBytes(1, good.substr(8)), "names the old form"},
        {"a checksum of other bytes", good + "CRC1" + std::string(4, '\x00'), "checksum does not match"},
        {"bytes after the payload", good + "junk", "4 bytes after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData decoded = untouched();
        std::string why;
        EXPECT_FALSE(LevelStorage::_decodeLevelDat(c.bytes, decoded, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        expectWritten(decoded, untouched());

        TempFolder world;
        writeFile(world / "level.dat", c.bytes);
        writeFile(world / "level.dat_old", old);
        LevelData data;
        std::string fellBack;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data, PosixEnv::getDefault(), &fellBack).isOk());
        expectWritten(data, oldData);
        EXPECT_NE(fellBack.find(world.path + "/level.dat is damaged"), std::string::npos) << fellBack;
        EXPECT_NE(fellBack.find("level.dat_old"), std::string::npos) << fellBack;

        // The next save replaces the damaged file and keeps the good copy.
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, data).isOk());
        EXPECT_EQ(readFile(world / "level.dat_old"), old);

        // Without a good copy nothing is read, and the damage is named.
        std::filesystem::remove(world / "level.dat_old");
        writeFile(world / "level.dat", c.bytes);
        LevelData none = untouched();
        const StorageStatus read = LevelStorage::_readLevelDat(world.path, none);
        EXPECT_TRUE(read.isCorrupt()) << read.message();
        EXPECT_NE(read.message().find(world.path + "/level.dat is damaged"), std::string::npos)
            << read.message();
        expectWritten(none, untouched());
    }

    // Whole files: with and without the checksum, and without the marker,
    // which files written before it lack.
    LevelData unmarked = richer;
    unmarked.saveMarker = 0;
    const struct {
        std::string bytes;
        LevelData expected;
    } wholes[] = {
        {LevelStorage::_encodeLevelDat(richer), richer},
        {good, richer},
        {withTag([](CompoundTag& t) { t.remove(LevelData::kSaveMarkerKey); }), unmarked},
    };
    for (const auto& whole : wholes) {
        std::string fellBack = "stale";
        TempFolder world;
        writeFile(world / "level.dat", whole.bytes);
        LevelData data;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data, PosixEnv::getDefault(), &fellBack).isOk());
        EXPECT_EQ(fellBack, "");
        expectWritten(data, whole.expected);
    }
}
