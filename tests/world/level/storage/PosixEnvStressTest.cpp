#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"

#include "support/TempFolder.h"

#include <leveldb/db.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Writers and readers share one database while its background thread flushes
// and compacts tables: the environment's queue, its files and the compressor
// are used from all those threads at once.
TEST(PosixEnvStressTest, DatabaseUnderConcurrentWritersAndReaders) {
    TempFolder folder;
    auto env = std::make_unique<PosixEnv>();
    leveldb::ZlibCompressor compressor(-1);
    leveldb::Options options;
    options.create_if_missing = true;
    options.env = env.get();
    options.write_buffer_size = 64 << 10; // many flushes and compactions
    options.blockCompressors[0] = &compressor;
    leveldb::DB* opened = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(options, folder / "db", &opened).ok());
    std::unique_ptr<leveldb::DB> db(opened);

    constexpr int kWriters = 3;
    constexpr int kRecords = 400;
    auto keyOf = [](int writer, int i) { return "w" + std::to_string(writer) + "/" + std::to_string(i); };
    auto valueOf = [](int writer, int i) {
        return std::string(500 + i % 300, static_cast<char>('a' + writer));
    };
    std::atomic<int> failures{0};
    std::atomic<int> writersDone{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            for (int i = 0; i < kRecords; ++i) {
                if (!db->Put({}, keyOf(w, i), valueOf(w, i)).ok()) {
                    ++failures;
                }
            }
            ++writersDone;
        });
    }
    threads.emplace_back([&] {
        // Reads what the writers have written so far, until they are done.
        std::string value;
        for (int round = 0; writersDone < kWriters; ++round) {
            const int w = round % kWriters;
            const int i = round % kRecords;
            const leveldb::Status status = db->Get({}, keyOf(w, i), &value);
            if (!(status.ok() && value == valueOf(w, i)) && !status.IsNotFound()) {
                ++failures;
            }
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);

    std::string value;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kRecords; ++i) {
            ASSERT_TRUE(db->Get({}, keyOf(w, i), &value).ok());
            EXPECT_EQ(value, valueOf(w, i));
        }
    }
    db.reset();
    env.reset(); // stops its background thread
}
