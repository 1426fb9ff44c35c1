// "level.dat" damaged a thousand ways (bytes flipped, the file cut short),
// at times with "level.dat_old" damaged too: reading follows the fallback
// rules (the first of the two files that decodes, else nothing, the data
// left as it was), and a save afterwards keeps what was read in
// "level.dat_old".

#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

LevelData named(const std::string& name, int32_t seed) {
    LevelData data;
    data.levelName = name;
    data.seed = seed;
    return data;
}

} // namespace

TEST(LevelDatDamageTest, ReadingFollowsTheFallbackRules) {
    LevelData richer = named("Current", 1);
    richer.gameType = 0;
    richer.spawn = TilePos(-70, 80, 9000);
    richer.rainLevel = 0.75f;
    const std::string current = LevelStorage::_encodeLevelDat(richer);
    const std::string previous = LevelStorage::_encodeLevelDat(named("Previous", 2));
    std::mt19937 random(1357);
    auto damage = [&](std::string bytes, bool& cut) {
        cut = random() % 3 == 0;
        if (cut) {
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
        bool datCut = false;
        bool oldCut = false;
        const std::string dat = damage(current, datCut);
        const bool oldDamaged = random() % 4 == 0;
        const std::string old = oldDamaged ? damage(previous, oldCut) : previous;
        writeFile(world / "level.dat", dat);
        writeFile(world / "level.dat_old", old);

        LevelData fromDat = named("Untouched", 3);
        const bool datDecodes = LevelStorage::_decodeLevelDat(dat, fromDat);
        EXPECT_FALSE(datDecodes && datCut) << "a file cut short decodes";
        LevelData fromOld = named("Untouched", 3);
        const bool oldDecodes = LevelStorage::_decodeLevelDat(old, fromOld);

        LevelData data = named("Untouched", 3);
        const StorageStatus read = LevelStorage::_readLevelDat(world.path, data);
        const LevelData& expected = datDecodes ? fromDat : fromOld;
        if (datDecodes || oldDecodes) {
            ASSERT_TRUE(read.isOk()) << read.message();
            EXPECT_EQ(data.levelName, expected.levelName);
            EXPECT_EQ(data.seed, expected.seed);
            EXPECT_EQ(data.spawn, expected.spawn);
        } else {
            ASSERT_TRUE(read.isCorrupt()) << read.message();
            EXPECT_EQ(data.levelName, "Untouched");
            EXPECT_EQ(data.seed, 3);
        }
        if (!oldDamaged && !datDecodes) {
            EXPECT_EQ(data.levelName, "Previous");
        }
        if (!read.isOk()) {
            continue;
        }

        // The data read survives the next save in "level.dat_old".
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, named("Saved", 4), env).isOk());
        EXPECT_EQ(readFile(world / "level.dat_old"), datDecodes ? dat : old);
        LevelData saved;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, saved).isOk());
        EXPECT_EQ(saved.levelName, "Saved");
        if (HasFailure()) {
            return;
        }
    }
}

namespace {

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

// The payload changed by edit, the header's length following it.
std::string withPayload(const std::string& bytes, const std::function<void(std::string&)>& edit) {
    std::string payload = bytes.substr(8);
    edit(payload);
    std::string out = bytes.substr(0, 4);
    const auto length = static_cast<uint32_t>(payload.size());
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(length >> shift & 0xFF);
    }
    return out + payload;
}

} // namespace

// Damage that leaves a tree the lenient tag reader would still take for a
// whole one: an unknown type ending a compound early, a name running into
// the next entry, the end of the payload inside a compound.
TEST(LevelDatDamageTest, ATreeThatIsNotWholeIsDamageAndTheOldCopyIsReadAndKept) {
    LevelData richer = named("Ada", 1234567);
    richer.spawn = TilePos(-70, 80, 9000);
    richer.currentTick = 4242;
    const std::string good = LevelStorage::_encodeLevelDat(richer);
    const std::string old = LevelStorage::_encodeLevelDat(named("Ada", 1234567));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an entry's type 0xff", withByte(good, entryAt(good, "SpawnX"), '\xff')},
        {"an entry's type 12", withByte(good, entryAt(good, "currentTick"), '\x0c')},
        {"the first entry's type 0xff", withByte(good, 11, '\xff')},
        {"a name length 0xff", withByte(good, entryAt(good, "LevelName") + 2, '\xff')},
        {"a string length too long", withByte(good, good.find("Ada") - 1, '\x7f')},
        {"the root's end byte cut off", withPayload(good, [](std::string& p) { p.pop_back(); })},
        {"the payload cut mid-entry", withPayload(good, [](std::string& p) { p.resize(p.size() / 2); })},
        {"a byte after the root", withPayload(good, [](std::string& p) { p += '\x01'; })},
        {"a root that is no compound", withByte(good, 8, '\x03')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData decoded = named("Untouched", 3);
        EXPECT_FALSE(LevelStorage::_decodeLevelDat(c.bytes, decoded));
        EXPECT_EQ(decoded.levelName, "Untouched");

        TempFolder world;
        writeFile(world / "level.dat", c.bytes);
        writeFile(world / "level.dat_old", old);
        LevelData data;
        std::string fellBack;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data, PosixEnv::getDefault(), &fellBack).isOk());
        EXPECT_EQ(data.seed, 1234567);
        EXPECT_EQ(data.levelName, "Ada");
        EXPECT_NE(fellBack.find(world.path + "/level.dat is damaged"), std::string::npos) << fellBack;
        EXPECT_NE(fellBack.find("level.dat_old"), std::string::npos) << fellBack;

        // The next save replaces the damaged file and keeps the good copy.
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, data).isOk());
        EXPECT_EQ(readFile(world / "level.dat_old"), old);

        // Without a good copy nothing is read, and the damage is named.
        std::filesystem::remove(world / "level.dat_old");
        writeFile(world / "level.dat", c.bytes);
        LevelData none = named("Untouched", 3);
        const StorageStatus read = LevelStorage::_readLevelDat(world.path, none);
        EXPECT_TRUE(read.isCorrupt()) << read.message();
        EXPECT_NE(read.message().find(world.path + "/level.dat is damaged"), std::string::npos)
            << read.message();
        EXPECT_EQ(none.levelName, "Untouched");
    }
    std::string fellBack = "stale";
    TempFolder whole;
    writeFile(whole / "level.dat", good);
    LevelData data;
    ASSERT_TRUE(LevelStorage::_readLevelDat(whole.path, data, PosixEnv::getDefault(), &fellBack).isOk());
    EXPECT_EQ(fellBack, "");
    EXPECT_EQ(data.currentTick, 4242);
}
