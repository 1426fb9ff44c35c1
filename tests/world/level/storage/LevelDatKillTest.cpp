// "level.dat" survives its writer being killed at any moment: a child
// rewrites it with rising seeds and acknowledges each finished write, the
// parent kills it at a random point, and the world must then read as the
// last acknowledged data or as the write that was under way.

#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include "support/Deadline.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace {

constexpr int kRuns = 30;
constexpr int kMaxWritesPerRun = 1000;

LevelData dataFor(int32_t seed) {
    LevelData data;
    data.seed = seed;
    data.levelName = "World " + std::to_string(seed);
    return data;
}

[[noreturn]] void writeUntilKilled(const std::string& folder, int32_t first, int ackFd) {
    for (int32_t seed = first; seed < first + kMaxWritesPerRun; ++seed) {
        if (!LevelStorage::_writeLevelDat(folder, dataFor(seed)).isOk()) {
            _exit(2);
        }
        if (write(ackFd, &seed, sizeof seed) != sizeof seed) {
            _exit(3);
        }
    }
    _exit(0);
}

} // namespace

TEST(LevelDatKillTest, ReadsTheLastOrTheInterruptedWrite) {
    TempFolder world;
    ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, dataFor(0)).isOk());
    int32_t acknowledged = 0; // the newest seed known to be written
    std::mt19937 random(4242);

    for (int run = 0; run < kRuns; ++run) {
        const int killAfter = static_cast<int>(random() % 40);
        SCOPED_TRACE(testing::Message() << "run " << run << ", kill after " << killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(world.path, acknowledged + 1, fds[1]);
        }
        close(fds[1]);
        int acks = 0;
        auto readAck = [&] {
            int32_t seed = -1;
            try {
                if (Deadline::readBefore(fds[0], &seed, sizeof seed) != sizeof seed) {
                    return false;
                }
            } catch (const Deadline::Passed&) {
                kill(child, SIGKILL); // a writer that hangs must not outlive the test
                waitpid(child, nullptr, 0);
                throw;
            }
            EXPECT_EQ(seed, acknowledged + 1);
            acknowledged = seed;
            ++acks;
            return true;
        };
        while (acks < killAfter && readAck()) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (readAck()) {
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the writer failed with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        LevelData data;
        ASSERT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
        ASSERT_TRUE(data.seed == acknowledged || data.seed == acknowledged + 1) << "seed " << data.seed;
        EXPECT_EQ(data.levelName, "World " + std::to_string(data.seed));
        acknowledged = data.seed;
    }
}
