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
