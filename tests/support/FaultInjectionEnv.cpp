/*
 * Stands between leveldb and the real file system, makes chosen operations fail and plays power
 * cuts. Operations pass through _enter, which counts them and decides on failure before the disk
 * is touched. Beside the real files a model is kept: names maps each name to its present file,
 * inodes tells how much of a file is synced, and folders holds durable entries and the changes
 * since. syncFile and syncFolder make state durable; restart turns the model back into files.
 * PosixEnv calls back into both syncs while the mutex is held, so the mutex must be recursive.
 */
#include "support/FaultInjectionEnv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>
#include <thread>

using leveldb::Slice;
using leveldb::Status;

namespace {

// The result is the key into folders, so it must match the text syncFolder is given: "db/LOG"
// gives "db", and a bare "LOG" gives ".".
std::string _folderName(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? "." : name.substr(0, slash);
}

// A file shorter than length comes back whole, and one that cannot be opened gives an empty
// string.
std::string _readPrefix(const std::string& path, uint64_t length) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() > length) {
        bytes.resize(length);
    }
    return bytes;
}

void _writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Each call runs under the environment's lock, so that what reaches the disk
// and what the model records happen in one order.
class FaultInjectionEnv::WritableFile final : public leveldb::WritableFile {
public:
    // Takes ownership of file. The inode is the model's own number from nextInode, not the file
    // system's.
    WritableFile(FaultInjectionEnv& env, leveldb::WritableFile* file, std::string name, uint64_t inode)
        : env(env), file(file), name(std::move(name)), inode(inode) {}
    ~WritableFile() override {
        std::lock_guard lock(env.mutex);
        // Destroying the file is not counted as an operation here, but a sync made while it goes
        // would still be credited to this inode.
        const Syncing syncing(env, inode);
        file.reset();
    }

    Status Append(const Slice& data) override {
        std::lock_guard lock(env.mutex);
        Status status = env._enter("Append", name);
        if (status.ok()) {
            status = file->Append(data);
        }
        // A failed append leaves the model's length as it was.
        if (status.ok()) {
            env._appended(inode, data.size());
        }
        return status;
    }

    Status Flush() override {
        std::lock_guard lock(env.mutex);
        Status status = env._enter("Flush", name);
        return status.ok() ? file->Flush() : status;
    }

    // What becomes durable is learnt from the syncFile and syncFolder calls
    // that PosixEnv's file makes.
    Status Sync() override {
        std::lock_guard lock(env.mutex);
        const Status status = env._enter("Sync", name);
        // The sync counts as one operation above, and each syncFile or syncFolder made inside it
        // as another, so an injected failure can land on either step.
        const Syncing syncing(env, inode);
        return status.ok() ? file->Sync() : status;
    }

    // The descriptor goes whatever the result, as with close(2).
    Status Close() override {
        std::lock_guard lock(env.mutex);
        const Status status = env._enter("Close", name);
        const Syncing syncing(env, inode);
        const Status closed = file->Close();
        return status.ok() ? closed : status;
    }

private:
    // The file's syncs reach this inode, whatever it is named now: PosixEnv's
    // file names itself by the name it was opened with.
    struct Syncing {
        // Zero stands for no file being synced. The destructor sets zero and not the earlier
        // value, so these scopes must not nest.
        Syncing(FaultInjectionEnv& env, uint64_t inode) : env(env) { env.syncingInode = inode; }
        ~Syncing() { env.syncingInode = 0; }
        FaultInjectionEnv& env;
    };

    FaultInjectionEnv& env;
    std::unique_ptr<leveldb::WritableFile> file;
    const std::string name;
    const uint64_t inode;
};

class FaultInjectionEnv::SequentialFile final : public leveldb::SequentialFile {
public:
    SequentialFile(FaultInjectionEnv& env, leveldb::SequentialFile* file, std::string name)
        : env(env), file(file), name(std::move(name)) {}

    Status Read(size_t n, Slice* result, char* scratch) override {
        std::lock_guard lock(env.mutex);
        const Status status = env._enter("Read", name);
        // A failed read still sets an empty slice, so the caller does not look at an unset result.
        if (!status.ok()) {
            *result = Slice(scratch, 0);
            return status;
        }
        return file->Read(n, result, scratch);
    }

    Status Skip(uint64_t n) override {
        std::lock_guard lock(env.mutex);
        const Status status = env._enter("Skip", name);
        return status.ok() ? file->Skip(n) : status;
    }

private:
    FaultInjectionEnv& env;
    const std::unique_ptr<leveldb::SequentialFile> file;
    const std::string name;
};

class FaultInjectionEnv::RandomAccessFile final : public leveldb::RandomAccessFile {
public:
    RandomAccessFile(FaultInjectionEnv& env, leveldb::RandomAccessFile* file, std::string name)
        : env(env), file(file), name(std::move(name)) {}

    Status Read(uint64_t offset, size_t n, Slice* result, char* scratch) const override {
        std::lock_guard lock(env.mutex);
        const Status status = env._enter("Read", name);
        if (!status.ok()) {
            *result = Slice(scratch, 0);
            return status;
        }
        return file->Read(offset, n, result, scratch);
    }

private:
    FaultInjectionEnv& env;
    const std::unique_ptr<leveldb::RandomAccessFile> file;
    const std::string name;
};

void FaultInjectionEnv::failOperation(uint64_t n, int error, bool persistent) {
    std::lock_guard lock(mutex);
    // n counts from 1, because _enter counts an operation before it compares: with 10 operations
    // done, n = 1 fails the 11th. With persistent set, the later ones fail as well until
    // clearFailure.
    failAt = operations + n;
    failError = error;
    failPersistent = persistent;
}

void FaultInjectionEnv::clearFailure() {
    std::lock_guard lock(mutex);
    // Ends injected failures only. A power cut, planned or already happened, and a refused name
    // stay in force.
    failAt = 0;
}

void FaultInjectionEnv::cutPowerAt(uint64_t n) {
    std::lock_guard lock(mutex);
    // Counted like failOperation, but from that operation on everything that passes _enter fails
    // until restart.
    cutAt = operations + n;
}

void FaultInjectionEnv::cutPower() {
    std::lock_guard lock(mutex);
    powerOut = true;
}

bool FaultInjectionEnv::isPowerOut() const {
    std::lock_guard lock(mutex);
    return powerOut;
}

uint64_t FaultInjectionEnv::operationCount() const {
    std::lock_guard lock(mutex);
    return operations;
}

uint64_t FaultInjectionEnv::failureCount() const {
    std::lock_guard lock(mutex);
    return failures;
}

void FaultInjectionEnv::refuseReading(const std::string& name, int error) {
    std::lock_guard lock(mutex);
    // Applies to opening this name for reading; files already open go on reading. An empty name
    // refuses nothing.
    refusedName = name;
    refusedError = error;
}

std::string FaultInjectionEnv::lastFailure() const {
    std::lock_guard lock(mutex);
    return lastFailureText;
}

Status FaultInjectionEnv::_enter(const char* operation, const std::string& name) {
    // The caller holds the lock and has not touched the disk yet, so a failed operation leaves
    // both the files and the model unchanged.
    ++operations;
    if (cutAt != 0 && operations >= cutAt) {
        powerOut = true;
        // The planned cut fires once; powerOut carries the state on from here.
        cutAt = 0;
    }
    // With failAt = 11, operation 11 is due, and 12 onwards only if the failure is persistent.
    const bool due = failAt != 0 && (operations == failAt || (failPersistent && operations > failAt));
    if (!powerOut && !due) {
        return Status::OK();
    }
    ++failures;
    lastFailureText = std::string(operation) + " " + name;
    if (powerOut) {
        return Status::IOError(name, "the power is out");
    }
    return Status::IOError(name, std::generic_category().message(failError));
}

void FaultInjectionEnv::_appended(uint64_t inode, uint64_t bytes) {
    const auto found = inodes.find(inode);
    if (found != inodes.end()) {
        // The length before the append is its offset: 30 bytes added to a file of 100 are kept as
        // offset 100, length 30, and the file's length becomes 130. restart tears this append. An
        // inode already forgotten is skipped, as no crash can bring it back.
        lastAppend = {inode, found->second.length, bytes};
        found->second.length += bytes;
    }
}

Status FaultInjectionEnv::syncFile(int, const std::string& name) {
    std::lock_guard lock(mutex);
    const Status status = _enter("syncFile", name);
    // A sync made from within a WritableFile call names its inode through syncingInode, which
    // holds even after a rename. For other syncs the name is looked up.
    uint64_t id = syncingInode;
    if (const auto found = names.find(name); id == 0 && found != names.end()) {
        id = found->second;
    }
    if (const auto found = inodes.find(id); status.ok() && found != inodes.end()) {
        // No real sync is made. A crash is played by restart from the model, so recording the
        // length is all that durability needs here.
        found->second.synced = found->second.length;
    }
    return status;
}

FaultInjectionEnv::Folder& FaultInjectionEnv::_folderOf(const std::string& name) {
    return folders[_folderName(name)];
}

// Gives the model's number for a name and starts following a regular file that is on disk but not
// yet known. Zero means there is no such file, and callers test for it.
uint64_t FaultInjectionEnv::_follow(const std::string& name) {
    const auto known = names.find(name);
    if (known != names.end()) {
        return known->second;
    }
    struct stat info;
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    const uint64_t inode = nextInode++;
    const auto size = static_cast<uint64_t>(info.st_size);
    // A file first met on disk was not written through this model, so its whole content counts as
    // synced and its name as durable.
    inodes[inode] = Inode{size, size, true, {}};
    names[name] = inode;
    _folderOf(name).durable[name] = inode;
    return inode;
}

void FaultInjectionEnv::_save(const std::string& name, uint64_t inode) {
    // Must run before the real file is emptied, removed or replaced, since its bytes are read from
    // disk here. Only the synced part is kept: of 130 bytes with 100 synced, 100 are saved. With
    // onDisk false, restart uses this copy.
    Inode& saved = inodes[inode];
    saved.saved = _readPrefix(name, saved.synced);
    saved.onDisk = false;
}

void FaultInjectionEnv::_forgetUnreachable() {
    std::map<uint64_t, bool> reachable;
    for (const auto& [name, inode] : names) {
        reachable[inode] = true;
    }
    for (const auto& [path, folder] : folders) {
        for (const auto& [name, inode] : folder.durable) {
            reachable[inode] = true;
        }
        for (const FolderChange& change : folder.changes) {
            // Remove and Rename changes carry inode 0. They act on a name that a durable entry or
            // an earlier Create brought in, so there is nothing more to mark.
            if (change.kind == FolderChange::Create) {
                reachable[change.inode] = true;
            }
        }
    }
    // restart looks up inodes with at(), so a number that a durable entry or a pending Create
    // still holds must not be dropped.
    std::erase_if(inodes, [&](const auto& entry) { return !reachable.contains(entry.first); });
}

Status FaultInjectionEnv::NewSequentialFile(const std::string& name, leveldb::SequentialFile** result) {
    std::lock_guard lock(mutex);
    Status status = _enter("NewSequentialFile", name);
    if (!status.ok()) {
        return status;
    }
    // This comes after _enter, so a refused open counts as an operation but not in failureCount or
    // lastFailure.
    if (!refusedName.empty() && name == refusedName) {
        return Status::IOError(name, std::generic_category().message(refusedError));
    }
    _follow(name);
    leveldb::SequentialFile* file = nullptr;
    status = PosixEnv::NewSequentialFile(name, &file);
    if (status.ok()) {
        *result = new SequentialFile(*this, file, name);
    }
    return status;
}

Status FaultInjectionEnv::NewRandomAccessFile(const std::string& name, leveldb::RandomAccessFile** result) {
    std::lock_guard lock(mutex);
    Status status = _enter("NewRandomAccessFile", name);
    if (!status.ok()) {
        return status;
    }
    if (!refusedName.empty() && name == refusedName) {
        return Status::IOError(name, std::generic_category().message(refusedError));
    }
    _follow(name);
    leveldb::RandomAccessFile* file = nullptr;
    status = PosixEnv::NewRandomAccessFile(name, &file);
    if (status.ok()) {
        *result = new RandomAccessFile(*this, file, name);
    }
    return status;
}

// Emptying an existing file gives its name a new inode: a crash brings back
// either one.
Status FaultInjectionEnv::NewWritableFile(const std::string& name, leveldb::WritableFile** result) {
    std::lock_guard lock(mutex);
    Status status = _enter("NewWritableFile", name);
    if (!status.ok()) {
        return status;
    }
    const uint64_t existing = _follow(name);
    // PosixEnv empties the file when it opens it, so the synced bytes are copied out first.
    if (existing != 0) {
        _save(name, existing);
    }
    leveldb::WritableFile* file = nullptr;
    status = PosixEnv::NewWritableFile(name, &file);
    if (!status.ok()) {
        // The open failed, so the old file is taken to be still in place and its saved copy is
        // dropped.
        if (existing != 0) {
            inodes[existing].onDisk = true;
            inodes[existing].saved.clear();
        }
        return status;
    }
    const uint64_t inode = nextInode++;
    inodes[inode] = Inode{};
    names[name] = inode;
    // The folder's durable entry still points to the old inode until syncFolder. If the name held
    // inode 3 and now holds 4, a crash that loses this change brings back 3 from its saved bytes.
    _folderOf(name).changes.push_back({FolderChange::Create, name, {}, inode});
    *result = new WritableFile(*this, file, name, inode);
    return status;
}

Status FaultInjectionEnv::GetChildren(const std::string& dir, std::vector<std::string>* result) {
    std::lock_guard lock(mutex);
    const Status status = _enter("GetChildren", dir);
    return status.ok() ? PosixEnv::GetChildren(dir, result) : status;
}

Status FaultInjectionEnv::RemoveFile(const std::string& name) {
    std::lock_guard lock(mutex);
    Status status = _enter("RemoveFile", name);
    if (!status.ok()) {
        return status;
    }
    const uint64_t inode = _follow(name);
    if (inode != 0) {
        // The removal is not durable until the folder is synced, so a crash may need these bytes
        // again.
        _save(name, inode);
    }
    status = PosixEnv::RemoveFile(name);
    if (!status.ok()) {
        if (inode != 0) {
            inodes[inode].onDisk = true;
            inodes[inode].saved.clear();
        }
        return status;
    }
    names.erase(name);
    _folderOf(name).changes.push_back({FolderChange::Remove, name, {}, 0});
    return status;
}

Status FaultInjectionEnv::CreateDir(const std::string& name) {
    std::lock_guard lock(mutex);
    const Status status = _enter("CreateDir", name);
    // Folders themselves are not modelled: restart neither takes away a folder made here nor
    // brings back one that RemoveDir removed.
    return status.ok() ? PosixEnv::CreateDir(name) : status;
}

Status FaultInjectionEnv::RemoveDir(const std::string& name) {
    std::lock_guard lock(mutex);
    const Status status = _enter("RemoveDir", name);
    return status.ok() ? PosixEnv::RemoveDir(name) : status;
}

Status FaultInjectionEnv::GetFileSize(const std::string& name, uint64_t* size) {
    std::lock_guard lock(mutex);
    const Status status = _enter("GetFileSize", name);
    return status.ok() ? PosixEnv::GetFileSize(name, size) : status;
}

// The model moves first: PosixEnv syncs the folder inside RenameFile, and
// that sync must find the rename made. A failure after the rename itself
// (the folder sync) leaves it made.
Status FaultInjectionEnv::RenameFile(const std::string& source, const std::string& target) {
    std::lock_guard lock(mutex);
    Status status = _enter("RenameFile", source);
    // A rename onto itself must not reach the steps below: _save would mark the file as no longer
    // on disk although it is.
    if (!status.ok() || source == target) {
        return status.ok() ? PosixEnv::RenameFile(source, target) : status;
    }
    const uint64_t moved = _follow(source);
    const uint64_t replaced = _follow(target);
    if (moved == 0) {
        return PosixEnv::RenameFile(source, target); // nothing to move: it fails
    }
    // The rename overwrites the target, so its synced bytes are copied out while it is still
    // there.
    if (replaced != 0) {
        _save(target, replaced);
    }
    names.erase(source);
    names[target] = moved;
    const bool sameFolder = _folderName(source) == _folderName(target);
    // Within one folder the rename is a single change, which a crash keeps or loses as a whole.
    // Across folders it is two changes in separate lists, so a crash can keep one without the
    // other, leaving the file under both names or neither.
    if (sameFolder) {
        _folderOf(source).changes.push_back({FolderChange::Rename, source, target, 0});
    } else {
        _folderOf(source).changes.push_back({FolderChange::Remove, source, {}, 0});
        _folderOf(target).changes.push_back({FolderChange::Create, target, {}, moved});
    }

    status = PosixEnv::RenameFile(source, target);
    struct stat info;
    // A source that still exists shows that the rename did not happen. If it is gone, only a later
    // step failed and the model's move stands.
    if (!status.ok() && ::stat(source.c_str(), &info) == 0) {
        // Not renamed: undo.
        names[source] = moved;
        names.erase(target);
        if (replaced != 0) {
            names[target] = replaced;
            inodes[replaced].onDisk = true;
            inodes[replaced].saved.clear();
        }
        _folderOf(source).changes.pop_back();
        if (!sameFolder) {
            _folderOf(target).changes.pop_back();
        }
    }
    return status;
}

Status FaultInjectionEnv::LockFile(const std::string& name, leveldb::FileLock** lock) {
    std::lock_guard guard(mutex);
    const Status status = _enter("LockFile", name);
    if (!status.ok()) {
        *lock = nullptr;
        return status;
    }
    return PosixEnv::LockFile(name, lock);
}

// Never fails: the lock must go, or the database could not be opened again.
Status FaultInjectionEnv::UnlockFile(leveldb::FileLock* lock) {
    // Not counted either, so it does not shift the operation numbers, and it works with the power
    // out.
    return PosixEnv::UnlockFile(lock);
}

Status FaultInjectionEnv::syncFolder(const std::string& folder) {
    std::lock_guard lock(mutex);
    const Status status = _enter("syncFolder", folder);
    if (status.ok()) {
        Folder& synced = folders[folder];
        synced.durable.clear();
        for (const auto& [name, inode] : names) {
            if (_folderName(name) == folder) {
                // This makes the name durable, not the content. A new file that was appended to
                // but never synced comes back empty after LoseUnsynced.
                synced.durable[name] = inode;
            }
        }
        synced.changes.clear();
        // Runs after the changes are cleared, because a pending Create would keep its inode alive.
        // A file that was replaced or removed before this sync loses its last holder here, and its
        // saved bytes go with it.
        _forgetUnreachable();
    }
    return status;
}

void FaultInjectionEnv::SleepForMicroseconds(int) {
    // The requested time is ignored, so back-off in the database costs the test no real waiting.
    std::this_thread::yield();
}

void FaultInjectionEnv::restart(Crash crash, uint32_t seed) {
    std::lock_guard lock(mutex);
    // The same seed after the same operations gives the same crash. below(n) draws from 0 to n -
    // 1, and gives 0 for n = 0.
    std::mt19937 random(seed);
    auto below = [&](uint64_t n) { return n == 0 ? 0 : random() % n; };

    std::map<uint64_t, std::string> nameOf; // inode -> its name now
    for (const auto& [name, inode] : names) {
        nameOf[inode] = name;
    }

    struct Survivor {
        std::string name;
        std::string bytes; // rewritten whole, unless inPlace
        bool inPlace = false;
        uint64_t length = 0; // inPlace: cut to this, zeros after keep
        uint64_t keep = 0;
    };
    // All survivors are worked out before the disk is changed, since the bytes of one may have to
    // be read under a name that another takes back.
    std::vector<Survivor> survivors;
    std::map<std::string, uint64_t> surviving; // name -> inode

    for (auto& [path, folder] : folders) {
        std::map<std::string, uint64_t> kept;
        // The tearing crashes lose nothing but part of the last append, so the names stay as they
        // are now.
        if (crash == Crash::TearLastWrite || crash == Crash::TearLastWriteToZeros) {
            for (const auto& [name, inode] : names) {
                if (_folderName(name) == path) {
                    kept[name] = inode;
                }
            }
        } else {
            kept = folder.durable;
            // Changes survive as a prefix in the order they were made: with 3 pending, 0 to 3 of
            // them are applied, so a later change is not kept without the earlier ones.
            const size_t applied = crash == Crash::LoseUnsynced ? 0 : below(folder.changes.size() + 1);
            for (size_t i = 0; i < applied; ++i) {
                const FolderChange& change = folder.changes[i];
                if (change.kind == FolderChange::Create) {
                    kept[change.name] = change.inode;
                } else if (const auto found = kept.find(change.name); found != kept.end()) {
                    // The number is copied first because the erase ends the iterator. A rename
                    // then overwrites the target's entry, so the file it replaced goes in the same
                    // step.
                    const uint64_t inode = found->second;
                    kept.erase(found);
                    if (change.kind == FolderChange::Rename) {
                        kept[change.target] = inode;
                    }
                }
            }
        }

        for (const auto& [name, id] : kept) {
            const Inode& inode = inodes.at(id);
            Survivor survivor;
            survivor.name = name;
            const auto current = nameOf.find(id);
            // The file was emptied, removed or replaced, so its bytes are no longer under a name
            // on disk and come from the copy _save made.
            if (!inode.onDisk || current == nameOf.end()) {
                survivor.bytes = inode.saved;
            } else {
                uint64_t keep = inode.synced;
                uint64_t zeros = 0;
                if (crash == Crash::LoseSomeUnsynced) {
                    // With 100 of 130 bytes synced, between 100 and 130 are kept.
                    keep += below(inode.length - inode.synced + 1);
                } else if (crash == Crash::TearLastWrite || crash == Crash::TearLastWriteToZeros) {
                    keep = inode.length;
                    const uint64_t end = lastAppend.offset + lastAppend.length;
                    // Synced bytes cannot tear. An append at offset 100 of length 30 ends at 130:
                    // with 100 synced, 100 to 129 bytes are kept, so at least one is lost, and the
                    // zeros variant fills back up to 130. With 130 synced, nothing is torn.
                    const uint64_t from = std::max(inode.synced, lastAppend.offset);
                    if (id == lastAppend.inode && end > from) {
                        keep = from + below(end - from);
                        zeros = crash == Crash::TearLastWriteToZeros ? end - keep : 0;
                    }
                }
                if (current->second == name) {
                    survivor.inPlace = true;
                    survivor.keep = keep;
                    survivor.length = keep + zeros;
                } else {
                    // The file comes back under another name than it has now, as after a lost
                    // rename from a to b: the bytes are read from b and written to a.
                    survivor.bytes = _readPrefix(current->second, keep) + std::string(zeros, '\0');
                }
            }
            survivors.push_back(std::move(survivor));
            surviving[name] = id;
        }
    }

    // Every file followed now that the crash does not keep as it is goes
    // first; then the survivors are laid down.
    for (const auto& [name, inode] : names) {
        // The same name with another inode also goes, since the file there now is not the one that
        // survives under that name.
        const auto kept = surviving.find(name);
        if (kept == surviving.end() || kept->second != inode) {
            ::unlink(name.c_str());
        }
    }
    // The removals must be finished by now, or they would delete files restored here.
    for (const Survivor& survivor : survivors) {
        if (survivor.inPlace) {
            // Cutting and growing again leaves zeros after the kept bytes.
            ::truncate(survivor.name.c_str(), static_cast<off_t>(survivor.keep));
            ::truncate(survivor.name.c_str(), static_cast<off_t>(survivor.length));
        } else {
            _writeWhole(survivor.name, survivor.bytes);
        }
    }

    // What is on disk now is all there is, and durable.
    inodes.clear();
    // nextInode is not wound back, so a file object left from before the restart finds no inode
    // here and cannot alter the new model.
    names.clear();
    for (auto& [path, folder] : folders) {
        folder.durable.clear();
        folder.changes.clear();
    }
    folders.clear();
    for (const Survivor& survivor : survivors) {
        // Sizes are read afresh from the disk, so each survivor starts out fully synced with a
        // durable name.
        _follow(survivor.name);
    }
    lastAppend = {};
    // The power is back, but the operation count goes on, and a persistent failure or a refused
    // name still applies.
    powerOut = false;
    cutAt = 0;
}
