// "level.dat" replaced while the power goes: the machine stops at every
// operation of a write in turn, the crash leaves the files as a real one
// could, and the world must then read as the data before the write or the
// data written, never as anything else or nothing; a write that reported
// success must survive. The next write then completes from what was left.

#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Crash = FaultInjectionEnv::Crash;

namespace {

LevelData named(const std::string& name) {
    LevelData data;
    data.levelName = name;
    return data;
}

// What the world folder holds before the write; "Before" is the data it
// reads as, if any.
struct Start {
    const char* what;
    bool hasData;
    void (*make)(const TempFolder& world);
};

const Start kStarts[] = {
    {"a new world", false, [](const TempFolder&) {}},
    {"level.dat", true,
     [](const TempFolder& world) {
         writeFile(world / "level.dat", LevelStorage::_encodeLevelDat(named("Before")));
     }},
    {"level.dat and an older level.dat_old", true,
     [](const TempFolder& world) {
         writeFile(world / "level.dat", LevelStorage::_encodeLevelDat(named("Before")));
         writeFile(world / "level.dat_old", LevelStorage::_encodeLevelDat(named("Older")));
     }},
    {"a damaged level.dat over a good level.dat_old", true,
     [](const TempFolder& world) {
         writeFile(world / "level.dat", "damaged");
         writeFile(world / "level.dat_old", LevelStorage::_encodeLevelDat(named("Before")));
     }},
    {"a level.dat_new left by a crash", true,
     [](const TempFolder& world) {
         writeFile(world / "level.dat", LevelStorage::_encodeLevelDat(named("Before")));
         writeFile(world / "level.dat_new", LevelStorage::_encodeLevelDat(named("Left")).substr(0, 20));
     }},
};

const struct {
    Crash crash;
    uint32_t seed;
} kCrashes[] = {
    {Crash::LoseUnsynced, 0},     {Crash::LoseSomeUnsynced, 1}, {Crash::LoseSomeUnsynced, 2},
    {Crash::LoseSomeUnsynced, 3}, {Crash::TearLastWrite, 4},    {Crash::TearLastWriteToZeros, 5},
};

} // namespace

TEST(LevelDatPowerCutTest, ReadsTheDataBeforeOrTheDataWritten) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.what);
        uint64_t operations = 0;
        {
            TempFolder world;
            start.make(world);
            FaultInjectionEnv env;
            ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, named("Written"), env).isOk());
            operations = env.operationCount();
        }
        // The last cut falls after the write: it must have been durable.
        for (uint64_t cut = 1; cut <= operations + 1; ++cut) {
            for (const auto& crash : kCrashes) {
                SCOPED_TRACE(testing::Message() << "cut at operation " << cut << ", crash "
                                                << int(crash.crash) << " seed " << crash.seed);
                TempFolder world;
                start.make(world);
                bool written = false;
                {
                    FaultInjectionEnv env;
                    env.cutPowerAt(cut);
                    written = LevelStorage::_writeLevelDat(world.path, named("Written"), env).isOk();
                    env.cutPower();
                    env.restart(crash.crash, crash.seed);
                }
                EXPECT_EQ(written, cut > operations);

                LevelData data;
                const StorageStatus read = LevelStorage::_readLevelDat(world.path, data);
                if (read.isNotFound()) {
                    EXPECT_FALSE(start.hasData || written) << "the world's data is gone";
                } else {
                    ASSERT_TRUE(read.isOk()) << read.message();
                    if (written) {
                        EXPECT_EQ(data.levelName, "Written");
                    } else {
                        EXPECT_TRUE(data.levelName == "Written" ||
                                    (start.hasData && data.levelName == "Before"))
                            << data.levelName;
                    }
                }

                ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, named("After")).isOk());
                LevelData after;
                ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, after).isOk());
                EXPECT_EQ(after.levelName, "After");
                EXPECT_FALSE(std::filesystem::exists(world / "level.dat_new"));
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}
