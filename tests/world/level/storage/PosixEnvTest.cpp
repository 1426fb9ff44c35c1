/*
 * Checks PosixEnv, the layer that gives leveldb its files, locks and background thread, on a real
 * file system. The plain tests call it directly and look at the result with standard streams and
 * std::filesystem as well. The lock tests bring in a second opener or a forked child, and the last
 * two tests go through FaultInjectionEnv, which can cut the power or fail a chosen operation, to
 * check what is synced and when. The file objects come back as raw pointers that the caller owns,
 * so most are put into a unique_ptr at once.
 */
#include "world/level/storage/PosixEnv.h"

#include "support/FaultInjectionEnv.h"
#include "support/TempFolder.h"

#include <leveldb/db.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using leveldb::Slice;
using leveldb::Status;

namespace {

// A failed ASSERT in here ends only this helper, not the calling test. The file is closed before
// the helper returns, so the caller can read or rename it straight away.
void writeFile(PosixEnv& env, const std::string& path, const std::string& bytes) {
    leveldb::WritableFile* file = nullptr;
    ASSERT_TRUE(env.NewWritableFile(path, &file).ok());
    std::unique_ptr<leveldb::WritableFile> owned(file);
    ASSERT_TRUE(file->Append(bytes).ok());
    ASSERT_TRUE(file->Close().ok());
}

// Reads with a standard stream instead of PosixEnv, so that the code under test does not vouch for
// itself. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(PosixEnvTest, WritesAndReadsFiles) {
    TempFolder folder;
    PosixEnv& env = PosixEnv::getDefault();
    const std::string path = folder / "a/b/c/file"; // the folders do not exist yet

    leveldb::WritableFile* writable = nullptr;
    ASSERT_TRUE(env.NewWritableFile(path, &writable).ok());
    std::unique_ptr<leveldb::WritableFile> ownedWritable(writable);
    EXPECT_TRUE(writable->Append("hello").ok());
    EXPECT_TRUE(writable->Flush().ok());
    EXPECT_EQ(readFile(path), "hello"); // unbuffered: already in the file
    EXPECT_TRUE(writable->Append(" world").ok());
    EXPECT_TRUE(writable->Sync().ok());
    EXPECT_TRUE(writable->Close().ok());
    // Closing twice is allowed and reports success again, while an append after closing has to
    // fail.
    EXPECT_TRUE(writable->Close().ok());
    EXPECT_FALSE(writable->Append("late").ok());

    EXPECT_TRUE(env.FileExists(path));
    uint64_t size = 0;
    EXPECT_TRUE(env.GetFileSize(path, &size).ok());
    // "hello" and " world" make 5 + 6 = 11 bytes; the late append has added nothing.
    EXPECT_EQ(size, 11u);

    leveldb::SequentialFile* sequential = nullptr;
    ASSERT_TRUE(env.NewSequentialFile(path, &sequential).ok());
    std::unique_ptr<leveldb::SequentialFile> ownedSequential(sequential);
    // A returned Slice may point into this buffer, so each result is checked before the next read
    // overwrites it.
    char scratch[100];
    Slice got;
    EXPECT_TRUE(sequential->Read(5, &got, scratch).ok());
    EXPECT_EQ(got.ToString(), "hello");
    // The first read stopped at offset 5; skipping the space puts the next one at offset 6, the
    // start of "world".
    EXPECT_TRUE(sequential->Skip(1).ok());
    EXPECT_TRUE(sequential->Read(100, &got, scratch).ok());
    EXPECT_EQ(got.ToString(), "world");
    // At the end of the file a read succeeds with an empty slice, and that is how a caller finds
    // the end. Asking for more than is left, as the read before did, is no error either.
    EXPECT_TRUE(sequential->Read(100, &got, scratch).ok());
    EXPECT_TRUE(got.empty());

    leveldb::RandomAccessFile* random = nullptr;
    ASSERT_TRUE(env.NewRandomAccessFile(path, &random).ok());
    std::unique_ptr<leveldb::RandomAccessFile> ownedRandom(random);
    // Reads at an offset do not depend on each other, so they may jump back. From offset 8 only
    // the 3 bytes "rld" are left of the 100 asked for; offset 11, the file's size, and offset 100,
    // far past it, both give success and no bytes.
    const struct {
        uint64_t offset;
        size_t n;
        const char* expected;
    } reads[] = {{6, 5, "world"}, {0, 5, "hello"}, {8, 100, "rld"}, {11, 1, ""}, {100, 5, ""}};
    for (const auto& r : reads) {
        EXPECT_TRUE(random->Read(r.offset, r.n, &got, scratch).ok());
        EXPECT_EQ(got.ToString(), r.expected) << r.offset;
    }

    writeFile(env, path, "new"); // an existing file starts empty
    // Without emptying the old 11 bytes first, the file would now read "newlo world".
    EXPECT_EQ(readFile(path), "new");
}

TEST(PosixEnvTest, MissingFilesAreIoErrorsNamingTheFile) {
    TempFolder folder;
    PosixEnv& env = PosixEnv::getDefault();
    const std::string missing = folder / "missing";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The system's own error text after the second colon is left open.
    auto check = [&](const Status& status, const std::string& context) {
        EXPECT_TRUE(status.IsIOError()) << status.ToString();
        EXPECT_EQ(status.ToString().rfind("IO error: " + context + ": ", 0), 0u) << status.ToString();
    };
    leveldb::SequentialFile* sequential = nullptr;
    check(env.NewSequentialFile(missing, &sequential), missing);
    EXPECT_EQ(sequential, nullptr);
    leveldb::RandomAccessFile* random = nullptr;
    check(env.NewRandomAccessFile(missing, &random), missing);
    EXPECT_EQ(random, nullptr);
    uint64_t size = 1;
    check(env.GetFileSize(missing, &size), missing);
    check(env.RemoveFile(missing), missing);
    // When a rename fails, the message names the source and not the target.
    check(env.RenameFile(missing, folder / "target"), missing);
    // Starts with an entry in it to show that the list is emptied even when the folder cannot be
    // read.
    std::vector<std::string> children{"stale"};
    check(env.GetChildren(missing, &children), missing + "/*");
    EXPECT_TRUE(children.empty());
    EXPECT_FALSE(env.FileExists(missing));
}

TEST(PosixEnvTest, FoldersAndListing) {
    TempFolder folder;
    PosixEnv& env = PosixEnv::getDefault();
    EXPECT_TRUE(env.CreateDir(folder / "x/y/z").ok());
    // Making a folder that already exists counts as success, and missing parents are made on the
    // way.
    EXPECT_TRUE(env.CreateDir(folder / "x/y/z").ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y/z"));
    writeFile(env, folder / "x/one", "1");
    writeFile(env, folder / "x/two", "2");

    std::vector<std::string> children;
    ASSERT_TRUE(env.GetChildren(folder / "x", &children).ok());
    // A folder is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(children.begin(), children.end());
    // The list includes "." and "..", and it goes one level deep: y appears, but not the z inside
    // it.
    EXPECT_EQ(children, (std::vector<std::string>{".", "..", "one", "two", "y"}));

    EXPECT_TRUE(env.RemoveDir(folder / "x").ok()); // not empty: stays
    EXPECT_TRUE(std::filesystem::exists(folder / "x/one"));
    EXPECT_TRUE(env.RemoveDir(folder / "x/y/z").ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "x/y/z"));
    EXPECT_TRUE(env.RemoveFile(folder / "x/one").ok());
    EXPECT_FALSE(env.FileExists(folder / "x/one"));
}

TEST(PosixEnvTest, RenameReplacesTheTargetInOneStep) {
    TempFolder folder;
    PosixEnv& env = PosixEnv::getDefault();
    // In leveldb, CURRENT names the live manifest. It is replaced by renaming a finished temporary
    // file over it, so that a reader finds the old name or the new one and never a missing or
    // half-written file.
    writeFile(env, folder / "CURRENT", "MANIFEST-000001\n");
    writeFile(env, folder / "CURRENT.tmp", "MANIFEST-000002\n");
    ASSERT_TRUE(env.RenameFile(folder / "CURRENT.tmp", folder / "CURRENT").ok());
    EXPECT_EQ(readFile(folder / "CURRENT"), "MANIFEST-000002\n");
    EXPECT_FALSE(env.FileExists(folder / "CURRENT.tmp"));

    // A rename that fails must not have removed the target first.
    EXPECT_FALSE(env.RenameFile(folder / "CURRENT.tmp", folder / "CURRENT").ok());
    // The temporary file was moved away by the first rename, so the second one has no source. The
    // target must still hold the text from the first.
    EXPECT_EQ(readFile(folder / "CURRENT"), "MANIFEST-000002\n");
}

TEST(PosixEnvTest, LockIsExclusiveAcrossOpensAndProcesses) {
    TempFolder folder;
    PosixEnv& env = PosixEnv::getDefault();
    const std::string path = folder / "db/LOCK";

    leveldb::FileLock* lock = nullptr;
    ASSERT_TRUE(env.LockFile(path, &lock).ok()); // creates the folder and the empty file
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    // A start value that is not null, and is never followed, shows that a refused lock sets the
    // caller's pointer to null.
    leveldb::FileLock* second = reinterpret_cast<leveldb::FileLock*>(1);
    // This second attempt comes from the same process. fcntl record locks belong to a process and
    // would not refuse it by themselves, so exclusion has to hold here as well as between
    // processes.
    const Status refused = env.LockFile(path, &second);
    EXPECT_TRUE(refused.IsIOError());
    EXPECT_EQ(second, nullptr);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child locks through an instance of its own, not through the copy of the parent's
        // that fork gave it.
        PosixEnv own;
        leveldb::FileLock* other = nullptr;
        // The answer travels as the exit code, 0 for a proper refusal, because a failed
        // expectation in the child would not reach the parent's test results. _exit also skips the
        // exit handlers and static destructors copied from the parent.
        _exit(own.LockFile(path, &other).IsIOError() && other == nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the lock";

    EXPECT_TRUE(env.UnlockFile(lock).ok());
    // After the unlock the same path can be locked again, and the variable takes a new handle in
    // place of the released one.
    ASSERT_TRUE(env.LockFile(path, &lock).ok());
    EXPECT_TRUE(env.UnlockFile(lock).ok());
}

TEST(PosixEnvTest, SecondOpenOfADatabaseFails) {
    TempFolder folder;
    leveldb::Options options;
    options.create_if_missing = true;
    options.env = &PosixEnv::getDefault();
    const std::string path = folder / "db";

    leveldb::DB* first = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(options, path, &first).ok());
    std::unique_ptr<leveldb::DB> ownedFirst(first);
    ASSERT_TRUE(first->Put({}, "key", "value").ok());

    leveldb::DB* second = nullptr;
    const Status status = leveldb::DB::Open(options, path, &second);
    EXPECT_TRUE(status.IsIOError()) << status.ToString();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(status.ToString(), "IO error: " + path + "/LOCK: held by another open of this database");

    std::string value;
    // The refused open must leave the first one working.
    EXPECT_TRUE(first->Get({}, "key", &value).ok());
    EXPECT_EQ(value, "value");
    // Closing the first database gives up its lock, so the same path opens again on the next line.
    ownedFirst.reset();
    ASSERT_TRUE(leveldb::DB::Open(options, path, &second).ok());
    delete second;
}

TEST(PosixEnvTest, BackgroundJobsRunInOrderOnOneThread) {
    // An instance of its own keeps jobs scheduled by other code out of the recorded order.
    PosixEnv env;
    struct Record {
        std::mutex mutex;
        std::condition_variable done;
        std::vector<int> order;               // guarded by mutex
        std::vector<std::thread::id> threads; // guarded by mutex
    } record;
    // Schedule takes a plain function and one pointer, so all that a job needs has to hang on that
    // pointer.
    struct Job {
        Record* record;
        int index;
    };
    constexpr int kJobs = 100;
    std::vector<Job> jobs;
    // The list is filled before the first job is scheduled: each job is passed by address, and a
    // vector that was still growing could move its elements.
    for (int i = 0; i < kJobs; ++i) {
        jobs.push_back({&record, i});
    }
    auto run = [](void* arg) {
        const Job& job = *static_cast<Job*>(arg);
        std::lock_guard lock(job.record->mutex);
        job.record->order.push_back(job.index);
        job.record->threads.push_back(std::this_thread::get_id());
        job.record->done.notify_all();
    };
    for (Job& job : jobs) {
        env.Schedule(run, &job);
    }
    std::unique_lock lock(record.mutex);
    // The time limit turns a lost job into a failure instead of a hang. The condition is checked
    // under the mutex before waiting, so jobs that finished earlier are not missed, and the lock
    // is still held for the reads below.
    ASSERT_TRUE(
        record.done.wait_for(lock, std::chrono::seconds(30), [&] { return record.order.size() == kJobs; }));
    for (int i = 0; i < kJobs; ++i) {
        EXPECT_EQ(record.order[i], i);
        // One thread id for all 100 jobs, which is also not the caller's, shows a single
        // background thread.
        EXPECT_EQ(record.threads[i], record.threads[0]);
    }
    EXPECT_NE(record.threads[0], std::this_thread::get_id());
}

// What PosixEnv syncs, followed through the fault environment, which knows
// what a power cut that loses every unsynced change would leave.
TEST(PosixEnvTest, SyncedBytesSurviveAPowerCutWithTheirNames) {
    using Steps = std::function<void(FaultInjectionEnv&, const TempFolder&)>;
    // The steps run against the fault environment, and the expected map gives each file's contents
    // after the power cut and restart.
    struct Case {
        const char* what;
        Steps steps;
        std::map<std::string, std::optional<std::string>> expected; // nullopt: absent
    };
    // Creates the file without syncing anything. The caller decides when the returned object dies,
    // which matters because destroying a file syncs what it still holds.
    auto create = [](FaultInjectionEnv& env, const std::string& path) {
        leveldb::WritableFile* file = nullptr;
        EXPECT_TRUE(env.NewWritableFile(path, &file).ok());
        return std::unique_ptr<leveldb::WritableFile>(file);
    };
    // The file object is gone when this returns, so the rename that follows works on a finished
    // file whose bytes are already durable.
    auto writeSynced = [&](FaultInjectionEnv& env, const std::string& path, const std::string& bytes) {
        auto file = create(env, path);
        EXPECT_TRUE(file->Append(bytes).ok());
        EXPECT_TRUE(file->Sync().ok());
    };
    const Case cases[] = {
        {"the first sync makes the name durable",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             auto file = create(env, folder / "000005.log");
             EXPECT_TRUE(file->Append("a").ok());
             EXPECT_TRUE(file->Sync().ok());
             EXPECT_TRUE(file->Append("b").ok());
             // The cut has to come while the file object is alive: its destructor would otherwise
             // sync the "b", and only "a" is expected back.
             env.cutPower();
         },
         {{"000005.log", "a"}}},
        {"closing syncs the rest",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             auto file = create(env, folder / "000005.log");
             EXPECT_TRUE(file->Append("a").ok());
             EXPECT_TRUE(file->Close().ok());
         },
         {{"000005.log", "a"}}},
        {"destroying syncs the rest",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             auto file = create(env, folder / "000005.log");
             EXPECT_TRUE(file->Append("a").ok());
         },
         {{"000005.log", "a"}}},
        {"syncing a manifest makes the names made before it durable",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             auto manifest = create(env, folder / "MANIFEST-000002");
             EXPECT_TRUE(manifest->Append("1").ok());
             // This sync comes before the table and the log exist, so it cannot cover their names;
             // the second manifest sync does that.
             EXPECT_TRUE(manifest->Sync().ok());
             auto table = create(env, folder / "000007.ldb");
             auto log = create(env, folder / "000008.log");
             EXPECT_TRUE(manifest->Append("2").ok());
             EXPECT_TRUE(manifest->Sync().ok());
             // Created after the last sync, with the power cut right behind it, so nothing has
             // made this name durable and it must be absent.
             auto late = create(env, folder / "000009.ldb");
             env.cutPower();
         },
         {{"MANIFEST-000002", "12"}, {"000007.ldb", ""}, {"000008.log", ""}, {"000009.ldb", std::nullopt}}},
        {"a rename is durable once it returns",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             writeSynced(env, folder / "000003.dbtmp", "new");
             EXPECT_TRUE(env.RenameFile(folder / "000003.dbtmp", folder / "CURRENT").ok());
             env.cutPower();
         },
         {{"CURRENT", "new"}, {"000003.dbtmp", std::nullopt}}},
        {"a rename cut before its folder sync is undone",
         [&](FaultInjectionEnv& env, const TempFolder& folder) {
             writeSynced(env, folder / "000003.dbtmp", "new");
             // Both names are expected back as they were: CURRENT with the "old" that the loop
             // wrote beforehand, and the temporary file with its synced "new".
             env.cutPowerAt(2); // the rename, then its folder sync
             EXPECT_TRUE(env.RenameFile(folder / "000003.dbtmp", folder / "CURRENT").ok()); // it was made
         },
         {{"CURRENT", "old"}, {"000003.dbtmp", "new"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(PosixEnv::getDefault(), folder / "CURRENT", "old"); // made outside: durable
        {
            FaultInjectionEnv env;
            c.steps(env, folder);
            // Cuts the power for the cases that did not do so themselves. Their file objects are
            // already destroyed here, so whatever closing or destroying syncs has been done.
            env.cutPower();
            env.restart(FaultInjectionEnv::Crash::LoseUnsynced, 1);
        }
        for (const auto& [name, bytes] : c.expected) {
            if (bytes) {
                EXPECT_EQ(readFile(folder / name), *bytes) << name;
            } else {
                EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
            }
        }
    }
}

TEST(PosixEnvTest, SyncsThatFailUnheardAreReportedByTheNextSync) {
    // Two syncs have no caller that hears of a failure: the one made when a file object is
    // destroyed, and the folder sync after a rename that has already taken place.
    for (const bool inRename : {false, true}) {
        SCOPED_TRACE(inRename ? "folder sync after a rename" : "sync of a dropped file");
        TempFolder folder;
        FaultInjectionEnv env;
        leveldb::WritableFile* dropped = nullptr;
        ASSERT_TRUE(env.NewWritableFile(folder / "000005.log", &dropped).ok());
        ASSERT_TRUE(dropped->Append("synced").ok());
        ASSERT_TRUE(dropped->Sync().ok());
        if (inRename) {
            delete dropped;
            // The count starts at this call and not with the environment's first operation, since
            // creating, writing and syncing the log came before it.
            env.failOperation(2, EIO, false); // the rename, then its folder sync
            EXPECT_TRUE(env.RenameFile(folder / "000005.log", folder / "000006.log").ok());
            EXPECT_EQ(env.lastFailure(), "syncFolder " + folder.path);
        } else {
            // Gives the destructor something to sync; the earlier text is already durable.
            ASSERT_TRUE(dropped->Append("unsynced").ok());
            env.failOperation(1, EIO, false);
            delete dropped; // its sync fails, and no caller is there to hear it
            EXPECT_EQ(env.lastFailure(), "syncFile " + (folder / "000005.log"));
        }

        leveldb::WritableFile* next = nullptr;
        ASSERT_TRUE(env.NewWritableFile(folder / "000007.log", &next).ok());
        std::unique_ptr<leveldb::WritableFile> owned(next);
        ASSERT_TRUE(next->Append("synced").ok());
        // Nothing is wrong with this file: its sync hands over the failure kept from before, so
        // the error appears on another file of the same environment. "Input/output error" is the
        // system's text for EIO.
        const Status status = next->Sync();
        EXPECT_TRUE(status.IsIOError());
        EXPECT_NE(status.ToString().find("Input/output error"), std::string::npos) << status.ToString();
        EXPECT_TRUE(next->Sync().ok()); // reported once
    }
}
