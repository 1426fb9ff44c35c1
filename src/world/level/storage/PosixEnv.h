#pragma once

#include <leveldb/env.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The world database's view of the file system, its background thread and its
// clock, over POSIX. Writes are unbuffered: every Append reaches the kernel
// before it returns, so a process that is killed loses nothing it wrote.
// Flush does nothing and Sync flushes the file to the device. So that what
// the database synced survives a power cut with the names it is found by,
// and never a synced write without the writes before it, the first Sync of a
// file and every Sync of a MANIFEST file also sync the folder, a rename
// syncs the folder after it, and closing or destroying a file syncs what was
// written since its last Sync. A database's
// LOCK file is held with an exclusive flock(2), so a second open of the same
// database, from this process or another, fails instead of corrupting it.
// Every failure is an IO error whose context is the file name.
//
// Any thread may call any operation. Files follow leveldb's rules: a random
// access file serves concurrent readers, the others one thread at a time.
//
// Derived only by test environments that follow or fail its operations.
class PosixEnv : public leveldb::Env {
public:
    // The process-wide environment of the world database: made on first use,
    // never destroyed.
    static PosixEnv& getDefault();

    PosixEnv();
    // Stops the background thread; queued jobs that have not started are
    // dropped. Only after every database using this environment is closed.
    ~PosixEnv() override;

    PosixEnv(const PosixEnv&) = delete;
    PosixEnv& operator=(const PosixEnv&) = delete;

    leveldb::Status NewSequentialFile(const std::string& name, leveldb::SequentialFile** result) override;
    leveldb::Status NewRandomAccessFile(const std::string& name, leveldb::RandomAccessFile** result) override;
    // Creates the file, or empties an existing one.
    leveldb::Status NewWritableFile(const std::string& name, leveldb::WritableFile** result) override;
    bool FileExists(const std::string& name) override;
    // Every entry of the folder, "." and ".." included, in the order listed.
    leveldb::Status GetChildren(const std::string& dir, std::vector<std::string>* result) override;
    leveldb::Status RemoveFile(const std::string& name) override;
    // Creates the folder and every missing folder above it. Always OK.
    leveldb::Status CreateDir(const std::string& name) override;
    // Removes an empty folder. Always OK.
    leveldb::Status RemoveDir(const std::string& name) override;
    leveldb::Status GetFileSize(const std::string& name, uint64_t* size) override;
    // One rename(2): an existing target is replaced atomically, and a failed
    // rename leaves it in place. Then syncs the target's folder; a failure
    // there is reported by the next Sync in the folder, as the rename was
    // made.
    leveldb::Status RenameFile(const std::string& source, const std::string& target) override;
    // Creates the file when missing and takes an exclusive lock on it; fails
    // at once when another open holds it.
    leveldb::Status LockFile(const std::string& name, leveldb::FileLock** lock) override;
    leveldb::Status UnlockFile(leveldb::FileLock* lock) override;
    // Runs function(arg) on the one background thread, started by the first
    // call; jobs run one at a time in the order scheduled.
    void Schedule(void (*function)(void* arg), void* arg) override;
    // Runs function(arg) once on a new, detached thread.
    void StartThread(void (*function)(void* arg), void* arg) override;
    // "tmp/leveldb_tests/" followed by the process id, created.
    leveldb::Status GetTestDirectory(std::string* path) override;
    // A logger that discards everything; the database keeps no log file.
    leveldb::Status NewLogger(const std::string& name, leveldb::Logger** result) override;
    // Microseconds of a monotonic clock, not wall-clock time.
    uint64_t NowMicros() override;
    void SleepForMicroseconds(int micros) override;

    // The two ways to the device, virtual so that a test environment can
    // follow and fail them. syncFile is fdatasync(2) of an open file: its
    // bytes survive a power cut, its name need not. syncFolder is fsync(2) of
    // a folder: the names created, removed and renamed in it so far survive.
    virtual leveldb::Status syncFile(int fd, const std::string& name);
    virtual leveldb::Status syncFolder(const std::string& folder);

    // A sync that failed where no caller could hear of it (in a file's
    // destructor, after a rename) is kept, and the next Sync of a file in
    // the same folder reports it, once.
    void _recordLostSync(const std::string& folder, const leveldb::Status& status);
    leveldb::Status _takeLostSync(const std::string& folder);

private:
    struct Job {
        void (*function)(void*);
        void* arg;
    };

    void _runBackgroundJobs();

    std::mutex lostSyncMutex;
    std::map<std::string, leveldb::Status> lostSyncs; // by folder; guarded by lostSyncMutex

    std::mutex mutex;
    std::condition_variable jobReady;
    std::thread backgroundThread; // guarded by mutex; started by the first Schedule
    std::deque<Job> queue;        // guarded by mutex
    bool stopping = false;        // guarded by mutex
};
