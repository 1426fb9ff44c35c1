#include "world/level/storage/DBStorage.h"

#include "support/Deadline.h"
#include "support/TempFolder.h"

#include "Core/Threading/WorkerPool.h"

#include <leveldb/status.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

std::string keyOf(int i) {
    return "record" + std::to_string(i);
}

std::string valueOf(int i) {
    return std::string(static_cast<size_t>(100 + i % 900), static_cast<char>('a' + i % 26));
}

} // namespace

// The IO worker writes thousands of queued saves while a streaming-style
// reader scans the database and the main thread polls the state; the
// storage is destroyed with saves still queued, and all of them are there
// when the world opens again.
TEST(DBStorageStressTest, QueuedSavesReachTheDatabaseBeforeItCloses) {
    constexpr int kRecords = 3000;
    TempFolder world;
    WorkerPool::init(3);
    {
        DBStorage storage("w", world.path);
        ASSERT_EQ(storage.getState().state, LevelStorageState::Ok);
        std::atomic<bool> done{false};
        std::thread reader([&] {
            DBChunkRecords records;
            while (!done.load()) {
                records.clear();
                (void)storage._loadRecords("record1", records);
                for (const DBChunkRecords::Entry& entry : records.entries) {
                    ASSERT_LE(entry.start, entry.end);
                }
                (void)storage.hasKey(keyOf(kRecords - 1));
            }
        });
        for (int i = 0; i < kRecords; ++i) {
            storage.saveData(keyOf(i), valueOf(i));
            if (i % 100 == 0) {
                EXPECT_FALSE(storage.isCorrupted());
                EXPECT_EQ(storage.getState().state, LevelStorageState::Ok);
            }
        }
        done = true;
        reader.join();
    }
    WorkerPool::shutdown();

    DBStorage reopened("w", world.path);
    ASSERT_EQ(reopened.getState().state, LevelStorageState::Ok);
    for (int i = 0; i < kRecords; ++i) {
        ASSERT_EQ(reopened.loadData(keyOf(i)), valueOf(i)) << i;
    }
}

// A failed write sets the state on the thread that wrote while the main
// thread reads it: the pair is always seen whole.
TEST(DBStorageStressTest, StateSetOnAnotherThreadIsReadWhole) {
    TempFolder world;
    DBStorage storage("w", world.path);
    std::atomic<bool> started{false};
    std::thread writer([&] {
        started = true;
        for (int i = 0; i < 2000; ++i) {
            storage._checkStatus(leveldb::Status::IOError("file " + std::to_string(i % 2), "failed"));
        }
    });
    try {
        Deadline::waitUntil([&] { return started.load(); }, [] { std::this_thread::yield(); });
    } catch (const Deadline::Passed&) {
        writer.join();
        throw;
    }
    bool seenCorrupted = false;
    for (int i = 0; i < 20000 && !seenCorrupted; ++i) {
        const LevelStorageResult result = storage.getState();
        if (result.state == LevelStorageState::Corrupted) {
            seenCorrupted = true;
            EXPECT_TRUE(result.message == "IO error: file 0: failed" ||
                        result.message == "IO error: file 1: failed")
                << result.message;
        } else {
            EXPECT_EQ(result.message, "OK");
        }
    }
    writer.join();
    EXPECT_TRUE(storage.isCorrupted());
}
