// The level's save (Level::onAppSuspended: the settings, the saved data,
// the dirty chunks through the chunk storage, then the storage brought to
// the disk) under power cuts and I/O errors, through the fault environment
// the world storage is given.
//
// Power cuts: session after session opens the world, saves twice and
// closes, and the power goes at a random operation (or after the close).
// The world must open, holding in every chunk, the settings and the saved
// data a value that was written, no older than the last save that reported
// success (or the last close).
//
// I/O errors: EIO and ENOSPC at every operation of one save, once or from
// then on. Nothing may crash; a failure of what the save writes must show
// in the storage's state and message; a save that reports success holds
// everything; and with the disk healthy the world reopens with the previous
// save or this one everywhere.

#include "support/ChunkNeighborhood.h"
#include "support/FaultInjectionEnv.h"
#include "support/IoErrorCases.h"
#include "support/SavingLevel.h"
#include "support/TempFolder.h"

#include "Core/Threading/WorkerPool.h"
#include "world/level/storage/DBStorage.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>

using Crash = FaultInjectionEnv::Crash;
using SavingLevel::Found;
using SavingLevel::kChunks;

namespace {

// Sessions of each seed after the measuring one: 500 cuts in all.
constexpr int32_t kSessions = 100;

// Opens the world through a healthy disk, repairing it once when it does
// not open, and reads it; error is the state's message when it still does
// not open.
Found reopen(const std::string& world, std::string& error) {
    FaultInjectionEnv env;
    auto storage = std::make_unique<DBStorage>("w", world, env);
    if (storage->getState().state != LevelStorageState::Ok) {
        storage = std::make_unique<DBStorage>("w", world, env);
    }
    if (storage->getState().state != LevelStorageState::Ok) {
        error = storage->getState().message;
        return {};
    }
    return SavingLevel::read(*storage);
}

// By place (the chunks, then the settings and the saved data): the last
// value written and the last one known durable; -1 for none.
struct Values {
    std::array<int32_t, kChunks + 2> written;
    std::array<int32_t, kChunks + 2> durable;

    Values() {
        written.fill(-1);
        durable.fill(-1);
    }
};

std::array<int32_t, kChunks + 2> flatten(const Found& found) {
    std::array<int32_t, kChunks + 2> values{};
    for (int32_t c = 0; c < kChunks; ++c) {
        values[static_cast<size_t>(c)] = found.chunks[static_cast<size_t>(c)];
    }
    values[kChunks] = found.settings;
    values[kChunks + 1] = found.data;
    return values;
}

const char* placeName(size_t place) {
    static const char* const names[] = {"chunk (0, 0)", "chunk (1, 0)", "chunk (0, 1)",
                                        "chunk (1, 1)", "level.dat",    "saved data"};
    return names[place];
}

class PowerCutWorld {
public:
    explicit PowerCutWorld(uint32_t seed) : random(seed) {}

    // One session; cutAt 0 never cuts. Returns the operations it made.
    uint64_t session(uint64_t cutAt, Crash crash) {
        SCOPED_TRACE(testing::Message() << "cut at operation " << cutAt << ", crash " << int(crash));
        uint64_t operations = 0;
        bool closed = false;
        {
            FaultInjectionEnv env;
            if (cutAt > 0) {
                env.cutPowerAt(cutAt);
            }
            {
                SavingLevel::Session open(world.path, env);
                for (int32_t save = 0; save < 2 && open.isOpen(); ++save) {
                    const int32_t value = ++saves;
                    const uint32_t which = save == 0 && saves == 1 ? 15u : 1u + random() % 15;
                    open.write(value, which);
                    for (int32_t c = 0; c < kChunks; ++c) {
                        if ((which >> c & 1) != 0) {
                            values.written[static_cast<size_t>(c)] = value;
                        }
                    }
                    values.written[kChunks] = values.written[kChunks + 1] = value;
                    if (open.save()) {
                        values.durable = values.written;
                    }
                }
            }
            operations = env.operationCount();
            closed = !env.isPowerOut();
            env.cutPower();
            env.restart(crash, static_cast<uint32_t>(random()));
        }
        if (closed) {
            values.durable = values.written;
        }

        std::string error;
        const std::array<int32_t, kChunks + 2> found = flatten(reopen(world.path, error));
        EXPECT_EQ(error, "") << "the world does not open";
        for (size_t place = 0; place < found.size(); ++place) {
            EXPECT_GE(found[place], values.durable[place])
                << placeName(place) << " lost its last saved value (-2: garbled)";
            EXPECT_LE(found[place], values.written[place]) << placeName(place);
            // What survived is where the next session starts from.
            values.durable[place] = values.written[place] = found[place];
        }
        return operations;
    }

    std::mt19937 random;
    TempFolder world;
    int32_t saves = 0;
    Values values;
};

// A flat world with the worker pool its level loads chunks with.
class LevelSaveFaultTest : public testing::Test {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        WorkerPool::init(2);
    }
    void TearDown() override { WorkerPool::shutdown(); }
};

class LevelSavePowerCutTest : public LevelSaveFaultTest, public testing::WithParamInterface<uint32_t> {};

class LevelSaveIoErrorTest : public LevelSaveFaultTest,
                             public testing::WithParamInterface<std::tuple<int, bool>> {};

} // namespace

TEST_P(LevelSavePowerCutTest, KeepsEverySuccessfulSave) {
    PowerCutWorld world(GetParam());
    // A session without a cut measures how far cuts may fall.
    const uint64_t operations = world.session(0, Crash::LoseUnsynced);
    ASSERT_GT(operations, 0u);
    const Crash crashes[] = {Crash::LoseUnsynced, Crash::LoseSomeUnsynced, Crash::TearLastWrite,
                             Crash::TearLastWriteToZeros};
    for (int32_t session = 0; session < kSessions && !HasFailure(); ++session) {
        world.session(1 + world.random() % (operations + operations / 8), crashes[world.random() % 4]);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelSavePowerCutTest, testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_P(LevelSaveIoErrorTest, FailuresAreReportedAndThePreviousSaveReopens) {
    const auto [error, persistent] = GetParam();
    TempFolder folder;
    const std::string base = folder / "base";
    {
        FaultInjectionEnv env;
        SavingLevel::Session open(base, env);
        ASSERT_TRUE(open.isOpen());
        open.write(1, 15);
        ASSERT_TRUE(open.save()) << open.storage->getState().message;
    }

    // The operations of the save itself, counted on a clean run.
    uint64_t saveOperations = 0;
    {
        const std::string world = folder / "clean";
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        FaultInjectionEnv env;
        SavingLevel::Session open(world, env);
        open.write(2, 15);
        const uint64_t before = env.operationCount();
        ASSERT_TRUE(open.save());
        saveOperations = env.operationCount() - before;
    }
    ASSERT_GT(saveOperations, 0u);

    for (uint64_t n = 1; n <= saveOperations; ++n) {
        const std::string world = folder / ("run" + std::to_string(n));
        std::filesystem::copy(base, world, std::filesystem::copy_options::recursive);
        std::string failure;
        bool saved = false;
        {
            FaultInjectionEnv env;
            SavingLevel::Session open(world, env);
            ASSERT_TRUE(open.isOpen());
            open.write(2, 15);
            env.failOperation(n, error, persistent);
            saved = open.save();
            failure = env.lastFailure();
            SCOPED_TRACE(testing::Message() << "operation " << n << " failed: " << failure);
            const LevelStorageResult state = open.storage->getState();
            if (env.failureCount() > 0 && mustReport(failure)) {
                EXPECT_FALSE(saved);
                EXPECT_NE(state.state, LevelStorageState::Ok);
                EXPECT_FALSE(state.message.empty());
                EXPECT_NE(state.message, "OK");
            }
            // The level goes on and closes, still failing when persistent.
        }
        SCOPED_TRACE(testing::Message()
                     << "operation " << n << " failed: " << failure << (saved ? ", saved" : ""));
        std::string openError;
        const std::array<int32_t, kChunks + 2> found = flatten(reopen(world, openError));
        ASSERT_EQ(openError, "") << "the world does not open";
        for (size_t place = 0; place < found.size(); ++place) {
            if (saved) {
                EXPECT_EQ(found[place], 2) << placeName(place) << ": the save reported success";
            } else {
                EXPECT_TRUE(found[place] == 1 || found[place] == 2)
                    << placeName(place) << " holds " << found[place];
            }
        }
        std::filesystem::remove_all(world);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, LevelSaveIoErrorTest,
                         testing::Combine(testing::Values(EIO, ENOSPC), testing::Bool()));
