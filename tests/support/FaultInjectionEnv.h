#pragma once

#include "world/level/storage/PosixEnv.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// PosixEnv with the faults of real disks, for the database's crash and error
// tests.
//
// Power cuts. Besides doing every operation, the environment keeps what a
// machine crash would leave, learning what is durable from PosixEnv's own
// syncFile and syncFolder calls: the bytes of each file up to its last sync,
// and each folder's names as of its last sync followed by the creations,
// removals and renames made since, in order. Creating a file, removing it
// and renaming over it are folder changes; syncing a file makes its bytes
// durable, whatever it is named by then, but not its name. cutPower stops
// the machine: from then on every operation fails. restart then leaves the
// files as the chosen crash would and turns the power back on. As the
// machine never loses power for real, the syncs are only recorded, not made.
//
// Errors. failOperation makes one counted operation fail with an errno
// (EIO, ENOSPC, ...) before it does anything, or that one and every one
// after it.
//
// Counted operations: every call of the Env that touches the file system
// (FileExists and UnlockFile excepted), every Read, Skip, Append, Flush, Sync
// and Close of a file it opened, and every syncFile and syncFolder, in the
// order they start.
//
// Only files named through this environment are followed; a file it has not
// seen before counts as durable as it is. Locks are not followed.
//
// Any thread may call anything; one lock orders all operations and the model
// (the operations run under it). Destroy only after every database using it
// is closed.
class FaultInjectionEnv final : public PosixEnv {
public:
    enum class Crash {
        // The worst a power cut can do: every unsynced byte and every folder
        // change since the folder's last sync is lost.
        LoseUnsynced,
        // A random part survives: a prefix of each folder's unsynced changes
        // and of each file's unsynced bytes.
        LoseSomeUnsynced,
        // Everything written survives but the last Append, of which only a
        // random part survives.
        TearLastWrite,
        // As TearLastWrite, but the rest of the torn write reads as zeros:
        // the file's size reached the disk and its data did not, as some file
        // systems allow.
        TearLastWriteToZeros,
    };

    FaultInjectionEnv() = default;
    ~FaultInjectionEnv() override = default;

    // The n-th counted operation from now (1 for the next) fails with
    // `error`, as do all after it when persistent. Replaces an earlier one.
    void failOperation(uint64_t n, int error, bool persistent);
    // No more failures; the power stays as it is.
    void clearFailure();
    // Every opening of the file for reading fails with `error`, as for a
    // file whose mode refuses it (EACCES); an empty name refuses none.
    void refuseReading(const std::string& name, int error);
    // The power goes out at the n-th counted operation from now, which fails
    // like every later one.
    void cutPowerAt(uint64_t n);
    void cutPower();
    bool isPowerOut() const;
    // Leaves the files as `crash` does, with random choices drawn from seed,
    // and turns the power on. Any time after a cut; files opened before it
    // must not be used again. It restarts the files only: a restarted machine
    // runs a new process, so a database is opened again through a new
    // environment (PosixEnv keeps what it owes the folders it synced).
    void restart(Crash crash, uint32_t seed);

    uint64_t operationCount() const;
    // Failures injected so far, and what the last one hit ("Append
    // /path/000003.log"), power cuts included.
    uint64_t failureCount() const;
    std::string lastFailure() const;

    leveldb::Status NewSequentialFile(const std::string& name, leveldb::SequentialFile** result) override;
    leveldb::Status NewRandomAccessFile(const std::string& name, leveldb::RandomAccessFile** result) override;
    leveldb::Status NewWritableFile(const std::string& name, leveldb::WritableFile** result) override;
    leveldb::Status GetChildren(const std::string& dir, std::vector<std::string>* result) override;
    leveldb::Status RemoveFile(const std::string& name) override;
    leveldb::Status CreateDir(const std::string& name) override;
    leveldb::Status RemoveDir(const std::string& name) override;
    leveldb::Status GetFileSize(const std::string& name, uint64_t* size) override;
    leveldb::Status RenameFile(const std::string& source, const std::string& target) override;
    leveldb::Status LockFile(const std::string& name, leveldb::FileLock** lock) override;
    leveldb::Status UnlockFile(leveldb::FileLock* lock) override;
    leveldb::Status syncFile(int fd, const std::string& name) override;
    leveldb::Status syncFolder(const std::string& folder) override;
    // Yields instead: the database's write throttle must not make tests sleep.
    void SleepForMicroseconds(int micros) override;

private:
    class WritableFile;
    class SequentialFile;
    class RandomAccessFile;

    struct Inode {
        uint64_t length = 0;
        uint64_t synced = 0;
        bool onDisk = true; // else its synced bytes are in saved
        std::string saved;  // what a crash could bring back once it is gone
    };
    struct FolderChange {
        enum Kind {
            Create,
            Remove,
            Rename
        } kind;
        std::string name;
        std::string target; // Rename only
        uint64_t inode;     // Create only
    };
    struct Folder {
        std::map<std::string, uint64_t> durable; // name -> inode
        std::vector<FolderChange> changes;       // since the last sync
    };
    struct LastAppend {
        uint64_t inode = 0;
        uint64_t offset = 0;
        uint64_t length = 0;
    };

    // Counts an operation; its failure, if one is due.
    leveldb::Status _enter(const char* operation, const std::string& name);
    void _appended(uint64_t inode, uint64_t bytes);
    // The inode now named `name`, following an existing file as durable; 0
    // when there is no such file.
    uint64_t _follow(const std::string& name);
    // Keeps the synced bytes of the inode named `name` before it goes.
    void _save(const std::string& name, uint64_t inode);
    Folder& _folderOf(const std::string& name);
    void _forgetUnreachable();

    mutable std::recursive_mutex mutex;
    // All below guarded by mutex.
    uint64_t operations = 0;
    uint64_t failAt = 0; // 0: none
    int failError = 0;
    bool failPersistent = false;
    uint64_t cutAt = 0; // 0: none
    bool powerOut = false;
    uint64_t failures = 0;
    std::string refusedName;
    int refusedError = 0;
    std::string lastFailureText;
    uint64_t nextInode = 1;
    std::map<uint64_t, Inode> inodes;
    std::map<std::string, uint64_t> names; // full path -> inode, as the files are now
    std::map<std::string, Folder> folders; // by folder path
    LastAppend lastAppend;
    // The inode of the file whose Sync, Close or destruction is running.
    uint64_t syncingInode = 0;
};
