/*
 * Four threads compress and inflate their own inputs through one shared compressor, after which
 * its byte counters must match totals worked out separately.
 */
#include "world/level/storage/ZlibCompressor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The database compresses and inflates with one instance from several
// threads at once, as the network does with packetCompressor.
TEST(ZlibCompressorStressTest, OneInstanceServesManyThreads) {
    leveldb::ZlibCompressor compressor(-1);
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::atomic<uint64_t> compressedBytes{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Lengths run from 1000 to 20303 bytes. The letter marks the thread and the number
                // at the end is unique, 205 for thread 1 in round 5, so data mixed up between
                // threads cannot pass as correct.
                std::string input(1000 + 97 * round, static_cast<char>('a' + t));
                input += std::to_string(t * kRounds + round);
                std::string stream;
                compressor.compressAndCount(input.data(), input.size(), stream);
                compressedBytes += stream.size();
                std::string output;
                if (!compressor.decompressInto(stream.data(), stream.size(), output) || output != input) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    // Adds up the input lengths again on one thread; an update lost between threads would leave
    // bytesIn below this sum.
    uint64_t inputBytes = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int round = 0; round < kRounds; ++round) {
            inputBytes += 1000 + 97 * round + std::to_string(t * kRounds + round).size();
        }
    }
    EXPECT_EQ(compressor.bytesIn, inputBytes);
    EXPECT_EQ(compressor.bytesOut, compressedBytes);
}
