// A world's save cycle through DBStorage (open, named records, players,
// level.dat, more records, close) with its N-th file operation failing (EIO
// or ENOSPC, once or from then on), for every N. Nothing may crash; a failure
// of what the save writes must show in the storage's state and message (in
// the open, or in what the open repaired); and
// with the disk healthy again the world must open holding every record,
// player and setting as the previous save left it or as this one wrote it,
// and what this save wrote before its first failure.

#include "world/level/storage/DBStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/IoErrorCases.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kRecords = 10;

std::string keyOf(int i) {
    return "record" + std::to_string(i);
}

std::string valueOf(int i, int save) {
    std::string value = std::to_string(save) + ":";
    for (int j = 0; j < 300 + 97 * i; ++j) {
        value.push_back(static_cast<char>('a' + (i + j / 7 + save) % 19));
    }
    return value;
}

std::unique_ptr<CompoundTag> playerOf(int save) {
    auto tag = std::make_unique<CompoundTag>();
    tag->putInt("Save", save);
    return tag;
}

LevelData settingsOf(int save) {
    LevelData data;
    data.levelName = "Save " + std::to_string(save);
    data.seed = save;
    return data;
}

// What one save made: the last step acknowledged before the first failure
// the storage reported (steps: records, then the two players, level.dat and
// the last records), and whether level.dat was written.
struct Save {
    int acknowledged = 0;
    bool levelDatWritten = false;
    LevelStorageResult state{LevelStorageState::Unknown, "", ""};
    // The environment's operations until the storage began to close.
    uint64_t operationsBeforeClose = 0;
};

constexpr int kSteps = kRecords + 3;

// Step s of save `save`; false when the storage reported a failure.
bool step(DBStorage& storage, int s, int save) {
    if (s < kRecords - 2) {
        storage.saveData(keyOf(s), valueOf(s, save));
    } else if (s == kRecords - 2) {
        storage.savePlayerTag("", playerOf(save).get());
    } else if (s == kRecords - 1) {
        storage.savePlayerTag("Sam", playerOf(save).get());
    } else if (s == kRecords) {
        if (!storage.saveLevelData(settingsOf(save))) {
            return false;
        }
    } else {
        const int i = s - 3;
        storage.saveData(keyOf(i), valueOf(i, save));
    }
    return !storage.isCorrupted();
}

Save runSave(const std::string& world, FaultInjectionEnv& env, int save) {
    Save result;
    DBStorage storage("w", world, env);
    result.state = storage.getState();
    if (result.state.state != LevelStorageState::Ok) {
        result.operationsBeforeClose = env.operationCount();
        return result;
    }
    for (int s = 0; s < kSteps; ++s) {
        const bool ok = step(storage, s, save);
        if (s == kRecords && ok) {
            result.levelDatWritten = true;
        }
        if (!ok) {
            break;
        }
        result.acknowledged = s + 1;
    }
    for (int s = result.acknowledged; s < kSteps; ++s) {
        step(storage, s, save); // the game goes on after a failure
    }
    result.state = storage.getState();
    result.operationsBeforeClose = env.operationCount();
    return result;
}

// The save that step s of the checked save must show: save 1 when it was
// acknowledged, else either.
void expectSaved(const Save& save, int s, int found) {
    if (s < save.acknowledged) {
        EXPECT_EQ(found, 1) << "step " << s << " was acknowledged and lost";
    } else {
        EXPECT_TRUE(found == 0 || found == 1) << "step " << s << " holds save " << found;
    }
}

} // namespace

class DBStorageIoErrorTest : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DBStorageIoErrorTest, FailuresAreReportedAndThePreviousSaveReopens) {
    const auto [error, persistent] = GetParam();
    TempFolder folder;
    const std::string base = folder / "base";
    {
        FaultInjectionEnv env;
        const Save first = runSave(base, env, 0);
        ASSERT_EQ(first.acknowledged, kSteps) << first.state.message;
    }

    uint64_t operations = 0;
    {
        const std::string world = folder / "clean";
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        FaultInjectionEnv env;
        ASSERT_EQ(runSave(world, env, 1).acknowledged, kSteps);
        operations = env.operationCount();
    }

    for (uint64_t n = 1; n <= operations; ++n) {
        const std::string world = folder / ("run" + std::to_string(n));
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        Save save;
        std::string failure;
        {
            FaultInjectionEnv env;
            env.failOperation(n, error, persistent);
            save = runSave(world, env, 1);
            failure = env.lastFailure();
            SCOPED_TRACE(testing::Message() << "operation " << n << " failed: " << failure);
            // Failures while the storage closes have no one to report to.
            const bool duringSave = env.failureCount() > 0 && n <= save.operationsBeforeClose;
            if (duringSave && mustReport(failure, false)) {
                // An open that failed is repaired and opened again at once;
                // the repair lost nothing (the records are checked below),
                // and says nothing.
                if (save.state.state == LevelStorageState::Ok) {
                    EXPECT_EQ(save.state.repairs, "");
                } else {
                    EXPECT_NE(save.state.message, "OK");
                    EXPECT_FALSE(save.state.message.empty());
                }
            }
            if (save.state.state == LevelStorageState::Ok) {
                EXPECT_EQ(save.acknowledged, kSteps);
            }
        }
        SCOPED_TRACE(testing::Message() << "operation " << n << " failed: " << failure << "; state "
                                        << int(save.state.state) << " " << save.state.message);

        FaultInjectionEnv env; // the disk is healthy again
        auto storage = std::make_unique<DBStorage>("w", world, env);
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok) << storage->getState().message;
        for (int i = 0; i < kRecords; ++i) {
            const std::string value = storage->loadData(keyOf(i));
            ASSERT_FALSE(value.empty()) << keyOf(i) << " is gone";
            const int found = std::stoi(value);
            EXPECT_EQ(value, valueOf(i, found)) << keyOf(i) << " is garbled";
            // Records 0 .. kRecords - 3 are steps 0 .. kRecords - 3; the last
            // two are written again after level.dat.
            expectSaved(save, i < kRecords - 2 ? i : i + 3, found);
        }
        for (const char* player : {"", "Sam"}) {
            const std::unique_ptr<CompoundTag> tag = storage->loadPlayerData(player);
            ASSERT_NE(tag, nullptr) << "player '" << player << "' is gone";
            expectSaved(save, player[0] == '\0' ? kRecords - 2 : kRecords - 1, tag->getInt("Save"));
        }
        LevelData settings;
        ASSERT_TRUE(storage->loadLevelData(settings));
        EXPECT_EQ(settings.levelName, "Save " + std::to_string(settings.seed));
        if (save.levelDatWritten) {
            EXPECT_EQ(settings.seed, 1);
        } else {
            EXPECT_TRUE(settings.seed == 0 || settings.seed == 1);
        }
        storage.reset();
        std::filesystem::remove_all(world);
        if (HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, DBStorageIoErrorTest, ioErrorCases(), ioErrorCaseName);
