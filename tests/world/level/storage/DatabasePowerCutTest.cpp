// The database survives power cuts: a stream of write batches, every few of
// them synced, is cut at a random operation (while opening, writing, flushing or
// compacting), the crash leaves the files as a real one could, and the
// database must open holding exactly the writes up to some point at or after
// the last synced one, none garbled.

#include "support/FaultInjectionEnv.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <leveldb/iterator.h>
#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <algorithm>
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
constexpr int kMaxBatch = 4;
constexpr int kSyncOneIn = 5; // batches
// Opening, 150 writes in batches and the flushes they cause take about this
// many operations; cuts fall anywhere in them, or after the last write.
constexpr uint64_t kOperationsPerCut = 300;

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
    case Crash::TearLastWriteToZeros: return "tear last write to zeros";
    }
    return "?";
}

// One database and the writes it must hold, through cut after cut.
class PowerCuts {
public:
    explicit PowerCuts(uint32_t seed) : random(seed) {}

    // Writes until the power goes at a random operation, restarts as `crash`
    // leaves the files, and checks what the database holds. When repair is
    // set, an open that reports corruption is followed by leveldb's repair.
    // Returns whether the open reported corruption.
    bool cutOnce(Crash crash, bool repair) {
        const uint64_t cutAt = 1 + random() % kOperationsPerCut;
        SCOPED_TRACE(testing::Message()
                     << "cut " << cuts++ << " at operation " << cutAt << ", " << nameOf(crash));

        int lastSynced = -1; // the last write of the last synced batch acknowledged
        int made = next - 1; // the last write handed to the database
        {
            FaultInjectionEnv env;
            const TestDatabase database(env);
            env.cutPowerAt(cutAt);
            std::unique_ptr<leveldb::DB> db;
            if (database.open(path, db).ok()) {
                while (made + 1 < next + kMaxWritesPerCut) {
                    const int count =
                        std::min<int>(1 + random() % kMaxBatch, next + kMaxWritesPerCut - made - 1);
                    leveldb::WriteBatch batch;
                    for (int i = made + 1; i <= made + count; ++i) {
                        batch.Put(keyOf(i), valueOf(i));
                    }
                    leveldb::WriteOptions options;
                    options.sync = random() % kSyncOneIn == 0;
                    made += count;
                    if (!db->Write(options, &batch).ok()) {
                        break;
                    }
                    if (options.sync) {
                        lastSynced = made;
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
        leveldb::Status opened = database.open(path, db);
        const bool corrupt = opened.IsCorruption();
        if (corrupt && repair) {
            const leveldb::Status repaired = leveldb::RepairDB(path, database.options);
            EXPECT_TRUE(repaired.ok()) << repaired.ToString();
            opened = database.open(path, db);
        }
        EXPECT_TRUE(opened.ok()) << opened.ToString();
        if (!opened.ok()) {
            return corrupt;
        }
        std::map<std::string, int> found;
        int last = next - 1; // the last write that survived
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator({}));
        for (it->SeekToFirst(); it->Valid(); it->Next()) {
            const int index = indexOf(it->value().ToString());
            EXPECT_EQ(it->value().ToString(), valueOf(index))
                << "garbled value under " << it->key().ToString();
            EXPECT_LE(index, made) << "a write that was never made";
            found[it->key().ToString()] = index;
            last = std::max(last, index);
        }
        EXPECT_TRUE(it->status().ok()) << it->status().ToString();
        EXPECT_GE(last, lastSynced) << "a synced write was lost";

        // Exactly the writes up to the last one that survived: no holes.
        for (int i = next; i <= last; ++i) {
            held[keyOf(i)] = i;
        }
        EXPECT_TRUE(found == held) << "expected/found:" << differences(held, found) << " (writes " << next
                                   << " to " << last << " survived of " << made << ")";
        held = found;
        next = last + 1;
        return corrupt;
    }

    std::mt19937 random;
    TempFolder folder;
    const std::string path = folder / "db";
    std::map<std::string, int> held; // key -> number of the write it holds
    int next = 0;                    // number of the next write
    int cuts = 0;
};

} // namespace

class DatabasePowerCutTest : public testing::TestWithParam<uint32_t> {};

TEST_P(DatabasePowerCutTest, LosesOnlyWhatCameAfterTheLastSyncedWrite) {
    PowerCuts run(GetParam());
    const Crash crashes[] = {Crash::LoseUnsynced, Crash::LoseSomeUnsynced, Crash::LoseSomeUnsynced,
                             Crash::TearLastWrite};
    for (int cut = 0; cut < kCutsPerSeed && !HasFailure(); ++cut) {
        EXPECT_FALSE(run.cutOnce(crashes[run.random() % 4], false));
    }
    EXPECT_GT(run.next, kCutsPerSeed * 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DatabasePowerCutTest, testing::Values(1u, 2u, 3u, 4u, 5u));

// Where a torn write reads as zeros, the database opens through most such
// tails; a manifest record torn so reads as corruption, never as garbled
// data, and leveldb's repair then rebuilds a database that loses nothing
// synced.
TEST(DatabaseZeroedWriteTest, ZeroedManifestIsCorruptionThatRepairMends) {
    PowerCuts run(99);
    int corrupt = 0;
    for (int cut = 0; cut < 60 && !HasFailure(); ++cut) {
        corrupt += run.cutOnce(Crash::TearLastWriteToZeros, true) ? 1 : 0;
    }
    RecordProperty("corrupt opens", corrupt);
}
