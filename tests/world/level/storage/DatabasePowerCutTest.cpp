// The database survives power cuts: a stream of writes, every few of them
// synced, is cut at a random operation (while opening, writing, flushing or
// compacting), the crash leaves the files as a real one could, and the
// database must open holding exactly the writes up to some point at or after
// the last synced one, none garbled.

#include "support/FaultInjectionEnv.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <leveldb/iterator.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Crash = FaultInjectionEnv::Crash;

namespace {

constexpr int kCutsPerSeed = 100;
constexpr int kKeys = 400;
constexpr int kMaxWritesPerCut = 150; // below kKeys: no key is written twice between cuts
constexpr int kSyncEvery = 7;
// Opening, 150 writes and the flushes they cause take about this many
// operations; cuts fall anywhere in them, or after the last write.
constexpr uint64_t kOperationsPerCut = 500;

std::string keyOf(int i) {
    return "key" + std::to_string(i % kKeys);
}

// 200 to 1199 bytes, compressible, starting with the write's number.
std::string valueOf(int i) {
    std::string value = std::to_string(i) + ":";
    const int length = 200 + (i * 7919) % 1000;
    for (int j = 0; j < length; ++j) {
        value.push_back(static_cast<char>('a' + (j / 29 + i) % 13));
    }
    return value;
}

int indexOf(const std::string& value) {
    return std::stoi(value.substr(0, value.find(':')));
}

// The keys on which two states differ, as "key: expected/found".
std::string differences(const std::map<std::string, int>& expected, const std::map<std::string, int>& found) {
    std::string text;
    auto describe = [](const std::map<std::string, int>& state, const std::string& key) {
        const auto it = state.find(key);
        return it == state.end() ? std::string("none") : std::to_string(it->second);
    };
    std::map<std::string, bool> keys;
    for (const auto& [key, index] : expected) {
        keys[key] = true;
    }
    for (const auto& [key, index] : found) {
        keys[key] = true;
    }
    for (const auto& [key, unused] : keys) {
        if (describe(expected, key) != describe(found, key)) {
            text += " " + key + ": " + describe(expected, key) + "/" + describe(found, key);
        }
    }
    return text;
}

const char* nameOf(Crash crash) {
    switch (crash) {
    case Crash::LoseUnsynced: return "lose unsynced";
    case Crash::LoseSomeUnsynced: return "lose some unsynced";
    case Crash::TearLastWrite: return "tear last write";
    }
    return "?";
}

} // namespace

class DatabasePowerCutTest : public testing::TestWithParam<uint32_t> {};

TEST_P(DatabasePowerCutTest, LosesOnlyWhatCameAfterTheLastSyncedWrite) {
    TempFolder folder;
    const std::string path = folder / "db";
    std::mt19937 random(GetParam());

    std::map<std::string, int> held; // key -> number of the write it holds
    int next = 0;                    // number of the next write
    for (int cut = 0; cut < kCutsPerSeed; ++cut) {
        const uint64_t cutAt = 1 + random() % kOperationsPerCut;
        const Crash crash = std::vector{Crash::LoseUnsynced, Crash::LoseSomeUnsynced, Crash::LoseSomeUnsynced,
                                        Crash::TearLastWrite}[random() % 4];
        SCOPED_TRACE(testing::Message()
                     << "cut " << cut << " at operation " << cutAt << ", " << nameOf(crash));

        int lastSynced = -1;
        int attempted = next;
        {
            FaultInjectionEnv env;
            const TestDatabase database(env);
            env.cutPowerAt(cutAt);
            std::unique_ptr<leveldb::DB> db;
            if (database.open(path, db).ok()) {
                for (; attempted < next + kMaxWritesPerCut; ++attempted) {
                    leveldb::WriteOptions options;
                    options.sync = attempted % kSyncEvery == 0;
                    if (!db->Put(options, keyOf(attempted), valueOf(attempted)).ok()) {
                        break;
                    }
                    if (options.sync) {
                        lastSynced = attempted;
                    }
                }
            }
            env.cutPower(); // if it has not gone yet; the database closes without it
            db.reset();
            env.restart(crash, static_cast<uint32_t>(random()));
        }

        // A new process after the restart.
        FaultInjectionEnv env;
        const TestDatabase database(env);
        std::unique_ptr<leveldb::DB> db;
        const leveldb::Status opened = database.open(path, db);
        ASSERT_TRUE(opened.ok()) << opened.ToString();
        std::map<std::string, int> found;
        int last = next - 1; // the last write that survived
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator({}));
        for (it->SeekToFirst(); it->Valid(); it->Next()) {
            const int index = indexOf(it->value().ToString());
            ASSERT_EQ(it->value().ToString(), valueOf(index))
                << "garbled value under " << it->key().ToString();
            ASSERT_LE(index, attempted) << "a write that was never made";
            found[it->key().ToString()] = index;
            last = std::max(last, index);
        }
        ASSERT_TRUE(it->status().ok()) << it->status().ToString();
        it.reset();
        ASSERT_GE(last, lastSynced) << "a synced write was lost";

        // Exactly the writes up to the last one that survived: no holes.
        for (int i = next; i <= last; ++i) {
            held[keyOf(i)] = i;
        }
        ASSERT_TRUE(found == held) << "expected/found:" << differences(held, found) << " (writes " << next
                                   << " to " << last << " survived of " << attempted << ")";
        next = last + 1;
    }
    EXPECT_GT(next, kCutsPerSeed * 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DatabasePowerCutTest, testing::Values(1u, 2u, 3u, 4u, 5u));
