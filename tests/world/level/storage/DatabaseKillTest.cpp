// A database written through PosixEnv survives its process being killed at
// any moment: a child writes records and acknowledges each one once the
// database has taken it, the parent kills the child at a random point and
// reopens the database, which must open and hold every acknowledged record.

#include "world/level/storage/PosixEnv.h"

#include "support/Deadline.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <leveldb/db.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kRuns = 30;
constexpr int kMaxRecordsPerRun = 5000;

std::string keyOf(int i) {
    return "record" + std::to_string(i);
}

// 1000 to 2999 bytes in runs of one letter: several records fill the
// smallest write buffer, and the blocks compress.
std::string valueOf(int i) {
    std::string value = std::to_string(i) + ":";
    const int length = 1000 + (i * 7919) % 2000;
    for (int j = 0; j < length; ++j) {
        value.push_back(static_cast<char>('a' + (j / 37 + i) % 11));
    }
    return value;
}

// The child: writes records from `first` on and acknowledges each one by its
// number. Uses an environment of its own: the parent's default one may have
// a background thread, which fork does not copy.
[[noreturn]] void writeUntilKilled(const std::string& path, int first, int ackFd) {
    auto* env = new PosixEnv(); // never freed: the process ends by SIGKILL or _exit
    auto* database = new TestDatabase(*env);
    leveldb::DB* db = nullptr;
    if (!leveldb::DB::Open(database->options, path, &db).ok()) {
        _exit(2);
    }
    for (int i = first; i < first + kMaxRecordsPerRun; ++i) {
        if (!db->Put({}, keyOf(i), valueOf(i)).ok()) {
            _exit(3);
        }
        if (write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(4);
        }
    }
    _exit(0);
}

} // namespace

TEST(DatabaseKillTest, KeepsEveryAcknowledgedWrite) {
    TempFolder folder;
    const std::string path = folder / "db";
    std::mt19937 random(20240611);
    int acknowledged = 0; // records 0 to acknowledged - 1

    for (int run = 0; run < kRuns; ++run) {
        // A few runs die while the database is still opening.
        const int killAfter =
            random() % 4 == 0 ? static_cast<int>(random() % 3) : static_cast<int>(random() % 300);
        SCOPED_TRACE(testing::Message() << "run " << run << ", kill after " << killAfter);
        const int firstOfRun = acknowledged;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, firstOfRun, fds[1]);
        }
        close(fds[1]);

        auto readAck = [&] {
            int i = -1;
            try {
                if (Deadline::readBefore(fds[0], &i, sizeof i) != sizeof i) {
                    return false;
                }
            } catch (const Deadline::Passed&) {
                kill(child, SIGKILL); // a writer that hangs must not outlive the test
                waitpid(child, nullptr, 0);
                throw;
            }
            EXPECT_EQ(i, acknowledged);
            ++acknowledged;
            return true;
        };
        while (acknowledged - firstOfRun < killAfter && readAck()) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (readAck()) { // written before the kill
        }
        close(fds[0]);
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the writer failed with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        TestDatabase database(PosixEnv::getDefault());
        leveldb::DB* db = nullptr;
        const leveldb::Status opened = leveldb::DB::Open(database.options, path, &db);
        ASSERT_TRUE(opened.ok()) << opened.ToString();
        std::unique_ptr<leveldb::DB> owned(db);
        const int from = run == kRuns - 1 ? 0 : firstOfRun; // the last run checks everything
        for (int i = from; i < acknowledged; ++i) {
            std::string value;
            const leveldb::Status found = db->Get({}, keyOf(i), &value);
            ASSERT_TRUE(found.ok()) << "record " << i << ": " << found.ToString();
            ASSERT_TRUE(value == valueOf(i)) << "record " << i;
        }
    }
    EXPECT_GT(acknowledged, kRuns * 50);
}
