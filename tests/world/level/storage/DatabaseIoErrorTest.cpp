// The database under failing I/O: a cycle of opening, writing (which flushes
// and compacts tables), closing and reopening runs with its N-th file operation failing (EIO or
// ENOSPC, once or from then on), for every N. Nothing may crash, a failure
// must reach the caller whenever it touched what the database writes, and
// with the disk healthy again the database must reopen holding the synced
// state it started from and every write it acknowledged.

#include "support/FaultInjectionEnv.h"
#include "support/IoErrorCases.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <leveldb/iterator.h>
#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int kBaseRecords = 120;
constexpr int kCycleRecords = 40;
constexpr int kBatch = 4;

std::string keyOf(int i) {
    return "key" + std::to_string(i);
}

std::string valueOf(int i) {
    std::string value = std::to_string(i) + ":";
    const int length = 300 + (i * 7919) % 1500;
    for (int j = 0; j < length; ++j) {
        value.push_back(static_cast<char>('a' + (j / 31 + i) % 11));
    }
    return value;
}

// The synced state every run starts from: records written in synced
// batches, most of them in tables, the last ones in the log.
void makeBase(const std::string& path) {
    FaultInjectionEnv env;
    const TestDatabase database(env);
    std::unique_ptr<leveldb::DB> db;
    ASSERT_TRUE(database.open(path, db).ok());
    leveldb::WriteOptions synced;
    synced.sync = true;
    for (int i = 0; i < kBaseRecords; ++i) {
        ASSERT_TRUE(db->Put(synced, keyOf(i), valueOf(i)).ok());
        if (i == kBaseRecords - 20) {
            db->CompactRange(nullptr, nullptr);
        }
    }
}

// What one cycle did: the records it had acknowledged, and whether any call
// reported a failure.
struct Cycle {
    int acknowledged = kBaseRecords; // records kBaseRecords .. acknowledged - 1
    bool failureReported = false;
};

Cycle runCycle(FaultInjectionEnv& env, const std::string& path) {
    Cycle cycle;
    auto check = [&](const leveldb::Status& status) {
        cycle.failureReported = cycle.failureReported || !status.ok();
        return status.ok();
    };
    TestDatabase database(env);
    // Small enough that the writes flush several tables and compact them,
    // each step able to fail.
    database.options.write_buffer_size = 16 << 10;
    {
        std::unique_ptr<leveldb::DB> db;
        if (!check(database.open(path, db))) {
            return cycle;
        }
        for (int first = kBaseRecords; first < kBaseRecords + kCycleRecords; first += kBatch) {
            leveldb::WriteBatch batch;
            for (int i = first; i < first + kBatch; ++i) {
                batch.Put(keyOf(i), valueOf(i));
            }
            leveldb::WriteOptions options;
            options.sync = (first / kBatch) % 3 == 0;
            if (!check(db->Write(options, &batch))) {
                return cycle;
            }
            cycle.acknowledged = first + kBatch;
        }
        // A failure of the flushes and compactions in the background shows in
        // the next write.
        leveldb::WriteOptions synced;
        synced.sync = true;
        if (!check(db->Put(synced, "marker", "1"))) {
            return cycle;
        }
    }
    std::unique_ptr<leveldb::DB> db;
    if (!check(database.open(path, db))) {
        return cycle;
    }
    std::string value;
    for (int i = 0; i < cycle.acknowledged; i += 7) {
        if (!check(db->Get({}, keyOf(i), &value))) {
            return cycle;
        }
    }
    // The next synced write hears of a folder sync that failed unheard.
    leveldb::WriteOptions synced;
    synced.sync = true;
    check(db->Put(synced, "marker", "2"));
    return cycle;
}

} // namespace

class DatabaseIoErrorTest : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DatabaseIoErrorTest, EveryFailingOperationIsReportedAndLosesNothingSynced) {
    const auto [error, persistent] = GetParam();
    TempFolder folder;
    const std::string base = folder / "base";
    makeBase(base);
    ASSERT_FALSE(HasFatalFailure());

    uint64_t operations = 0;
    {
        const std::string path = folder / "clean";
        std::filesystem::copy(base, path);
        FaultInjectionEnv env;
        const Cycle clean = runCycle(env, path);
        ASSERT_FALSE(clean.failureReported);
        ASSERT_EQ(clean.acknowledged, kBaseRecords + kCycleRecords);
        operations = env.operationCount();
    }

    for (uint64_t n = 1; n <= operations; ++n) {
        const std::string path = folder / ("run" + std::to_string(n));
        std::filesystem::copy(base, path);
        Cycle cycle;
        std::string failure;
        {
            FaultInjectionEnv env;
            env.failOperation(n, error, persistent);
            cycle = runCycle(env, path);
            failure = env.lastFailure();
        }
        SCOPED_TRACE(testing::Message() << "operation " << n << " failed: " << failure);
        if (mustReport(failure)) {
            EXPECT_TRUE(cycle.failureReported);
        }

        FaultInjectionEnv env; // the disk is healthy again
        const TestDatabase database(env);
        std::unique_ptr<leveldb::DB> db;
        const leveldb::Status opened = database.open(path, db);
        ASSERT_TRUE(opened.ok()) << opened.ToString();
        int found = 0;
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator({}));
        std::map<std::string, std::string> records;
        for (it->SeekToFirst(); it->Valid(); it->Next()) {
            records[it->key().ToString()] = it->value().ToString();
        }
        ASSERT_TRUE(it->status().ok()) << it->status().ToString();
        for (int i = 0; i < kBaseRecords + kCycleRecords; ++i) {
            const auto record = records.find(keyOf(i));
            if (record == records.end()) {
                EXPECT_GE(i, cycle.acknowledged) << "record " << i << " was lost";
                continue;
            }
            EXPECT_EQ(record->second, valueOf(i)) << "record " << i << " is garbled";
            ++found;
        }
        EXPECT_GE(found, cycle.acknowledged);
        it.reset();
        db.reset();
        std::filesystem::remove_all(path);
        if (HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, DatabaseIoErrorTest, ioErrorCases(), ioErrorCaseName);
