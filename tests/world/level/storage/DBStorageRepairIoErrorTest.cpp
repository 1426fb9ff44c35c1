// A storage whose writes failed repairs its database when it is destroyed.
// That repair may meet failing I/O too (the disk that failed the write is
// likely to fail again): with its N-th file operation failing (EIO or
// ENOSPC, once or from then on), for every N, the world must reopen on a
// healthy disk holding every record it held before.

#include "world/level/storage/DBStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/IoErrorCases.h"
#include "support/TempFolder.h"

#include <leveldb/status.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int kRecords = 12;

std::string keyOf(int i) {
    return "record" + std::to_string(i);
}

std::string valueOf(int i) {
    return std::to_string(i) + std::string(400 + 50 * i, static_cast<char>('a' + i));
}

// Records 0 .. kRecords / 2 - 1 in a table (the open after they were logged
// wrote one), the others in the log of the last open.
void makeWorld(const std::string& world) {
    FaultInjectionEnv env;
    for (const int first : {0, kRecords / 2}) {
        DBStorage storage("w", world, env);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok);
        for (int i = first; i < first + kRecords / 2; ++i) {
            storage.saveData(keyOf(i), valueOf(i));
        }
    }
}

// Opens the world, marks the storage corrupted as a failed write would, and
// destroys it with the n-th operation from then on failing (none for 0).
// Returns the operations that closing and repairing took.
uint64_t closeAndRepair(const std::string& world, uint64_t n, int error, bool persistent) {
    FaultInjectionEnv env;
    auto storage = std::make_unique<DBStorage>("w", world, env);
    EXPECT_EQ(storage->getState().state, LevelStorageState::Ok);
    storage->_checkStatus(leveldb::Status::IOError("000005.log", "written elsewhere"));
    const uint64_t before = env.operationCount();
    if (n > 0) {
        env.failOperation(n, error, persistent);
    }
    storage.reset();
    return env.operationCount() - before;
}

} // namespace

class DBStorageRepairIoErrorTest : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DBStorageRepairIoErrorTest, ARepairThatFailsLosesNothing) {
    const auto [error, persistent] = GetParam();
    TempFolder folder;
    const std::string base = folder / "base";
    makeWorld(base);
    ASSERT_FALSE(HasFatalFailure());

    uint64_t operations = 0;
    {
        const std::string world = folder / "clean";
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        operations = closeAndRepair(world, 0, error, persistent);
    }
    for (uint64_t n = 1; n <= operations; ++n) {
        const std::string world = folder / ("run" + std::to_string(n));
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        closeAndRepair(world, n, error, persistent);
        SCOPED_TRACE(testing::Message() << "operation " << n << " of " << operations << " failed");

        FaultInjectionEnv env; // the disk is healthy again
        auto storage = std::make_unique<DBStorage>("w", world, env);
        if (storage->getState().state != LevelStorageState::Ok) {
            storage = std::make_unique<DBStorage>("w", world, env);
        }
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok) << storage->getState().message;
        for (int i = 0; i < kRecords; ++i) {
            EXPECT_TRUE(storage->loadData(keyOf(i)) == valueOf(i)) << keyOf(i) << " is lost or garbled";
        }
        storage.reset();
        std::filesystem::remove_all(world);
        if (HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, DBStorageRepairIoErrorTest, ioErrorCases(), ioErrorCaseName);
