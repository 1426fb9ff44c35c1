#include "world/level/storage/PosixEnv.h"

#include "Core/Debug/ThreadName.h"
#include "world/level/storage/LevelStorageState.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <system_error>
#include <utility>

namespace {

using leveldb::Slice;
using leveldb::Status;

constexpr int kOpenFlags = O_CLOEXEC;
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

Status _errorStatus(const std::string& context, int error) {
    std::string message = std::generic_category().message(error);
    return Status::IOError(context, message.empty() ? "?" : message);
}

// Every folder along the name, the last path component excluded. Failures,
// such as folders that exist, are left for the open that follows to report.
void _createParentFolders(const std::string& name) {
    for (size_t slash = name.find('/', 1); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        ::mkdir(name.substr(0, slash).c_str(), kFolderMode);
    }
}

int _open(const std::string& name, int flags) {
    _createParentFolders(name);
    int fd;
    do {
        fd = ::open(name.c_str(), flags | kOpenFlags, kFileMode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads until n bytes came or the file ended; offset < 0 reads at the file
// position. Returns the number of bytes read, or -1 with errno set.
ssize_t _readFully(int fd, char* scratch, size_t n, off_t offset) {
    size_t done = 0;
    while (done < n) {
        const ssize_t got = offset < 0
                                ? ::read(fd, scratch + done, n - done)
                                : ::pread(fd, scratch + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

class PosixSequentialFile final : public leveldb::SequentialFile {
public:
    PosixSequentialFile(std::string name, int fd) : name(std::move(name)), fd(fd) {}
    ~PosixSequentialFile() override { ::close(fd); }

    // Fewer than n bytes only at the end of the file.
    Status Read(size_t n, Slice* result, char* scratch) override {
        const ssize_t got = _readFully(fd, scratch, n, -1);
        if (got < 0) {
            *result = Slice(scratch, 0);
            return _errorStatus(name, errno);
        }
        *result = Slice(scratch, static_cast<size_t>(got));
        return Status::OK();
    }

    Status Skip(uint64_t n) override {
        if (::lseek(fd, static_cast<off_t>(n), SEEK_CUR) < 0) {
            return _errorStatus(name, errno);
        }
        return Status::OK();
    }

private:
    const std::string name;
    const int fd;
};

// pread(2) keeps no file position, so concurrent readers need no lock.
class PosixRandomAccessFile final : public leveldb::RandomAccessFile {
public:
    PosixRandomAccessFile(std::string name, int fd) : name(std::move(name)), fd(fd) {}
    ~PosixRandomAccessFile() override { ::close(fd); }

    // Fewer than n bytes only at the end of the file.
    Status Read(uint64_t offset, size_t n, Slice* result, char* scratch) const override {
        const ssize_t got = _readFully(fd, scratch, n, static_cast<off_t>(offset));
        if (got < 0) {
            *result = Slice(scratch, 0);
            return _errorStatus(name, errno);
        }
        *result = Slice(scratch, static_cast<size_t>(got));
        return Status::OK();
    }

private:
    const std::string name;
    const int fd;
};

// The folder part of a file name; "." for a bare name.
std::string _folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : name.substr(0, slash);
}

bool _isManifest(const std::string& name) {
    const size_t slash = name.rfind('/');
    return name.compare(slash == std::string::npos ? 0 : slash + 1, 8, "MANIFEST") == 0;
}

// Durability beyond fdatasync(2), which makes a file's bytes durable but not
// its name: the first Sync of a file syncs its folder too, as does every
// Sync of a manifest (before the manifest's bytes, so that no crash keeps a
// manifest naming files whose names were lost). Closing or destroying a file
// syncs what was appended since its last Sync: the database drops a log when
// it moves to the next, and a synced write to the new log must not outlast
// unsynced ones before it. A destructor cannot report a failed sync, so the
// next Sync in the folder does.
class PosixFile final : public leveldb::WritableFile {
public:
    PosixFile(PosixEnv& env, std::string name, int fd)
        : env(env), name(std::move(name)), folder(_folderOf(this->name)), fd(fd),
          isManifest(_isManifest(this->name)) {}
    ~PosixFile() override {
        if (fd >= 0) {
            if (unsynced) {
                const Status status = _makeDurable();
                if (!status.ok()) {
                    env._recordLostSync(folder, status);
                }
            }
            ::close(fd);
        }
    }

    Status Append(const Slice& data) override {
        const char* next = data.data();
        size_t left = data.size();
        unsynced = unsynced || left > 0;
        while (left > 0) {
            const ssize_t written = ::write(fd, next, left);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return _errorStatus(name, errno);
            }
            next += written;
            left -= static_cast<size_t>(written);
        }
        return Status::OK();
    }

    // The descriptor is closed even when the sync before it fails.
    Status Close() override {
        if (fd < 0) {
            return Status::OK();
        }
        const Status synced = unsynced ? Sync() : Status::OK();
        const int result = ::close(fd);
        fd = -1;
        if (!synced.ok()) {
            return synced;
        }
        return result == 0 ? Status::OK() : _errorStatus(name, errno);
    }

    // Nothing is buffered here.
    Status Flush() override { return Status::OK(); }

    Status Sync() override {
        const Status lost = env._takeLostSync(folder);
        return lost.ok() ? _makeDurable() : lost;
    }

private:
    Status _makeDurable() {
        Status status;
        if (isManifest || !folderSynced) {
            status = env.syncFolder(folder);
            folderSynced = status.ok();
        }
        if (status.ok()) {
            status = env.syncFile(fd, name);
        }
        if (status.ok()) {
            unsynced = false;
        }
        return status;
    }

    PosixEnv& env;
    const std::string name;
    const std::string folder;
    int fd; // -1 once closed
    const bool isManifest;
    bool folderSynced = false; // the folder was synced since the file was made
    bool unsynced = false;     // appended to since the last Sync
};

class PosixFileLock final : public leveldb::FileLock {
public:
    explicit PosixFileLock(int fd) : fd(fd) {}
    // Closing the descriptor releases the lock.
    ~PosixFileLock() override { ::close(fd); }

private:
    const int fd;
};

class NoOpLogger final : public leveldb::Logger {
public:
    void Logv(const char*, std::va_list) override {}
};

} // namespace

PosixEnv& PosixEnv::getDefault() {
    static PosixEnv* const env = new PosixEnv();
    return *env;
}

PosixEnv::PosixEnv() = default;

PosixEnv::~PosixEnv() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    jobReady.notify_all();
    if (backgroundThread.joinable()) {
        backgroundThread.join();
    }
}

Status PosixEnv::NewSequentialFile(const std::string& name, leveldb::SequentialFile** result) {
    const int fd = _open(name, O_RDONLY);
    if (fd < 0) {
        return _errorStatus(name, errno);
    }
    *result = new PosixSequentialFile(name, fd);
    return Status::OK();
}

Status PosixEnv::NewRandomAccessFile(const std::string& name, leveldb::RandomAccessFile** result) {
    const int fd = _open(name, O_RDONLY);
    if (fd < 0) {
        return _errorStatus(name, errno);
    }
    *result = new PosixRandomAccessFile(name, fd);
    return Status::OK();
}

Status PosixEnv::NewWritableFile(const std::string& name, leveldb::WritableFile** result) {
    const int fd = _open(name, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0) {
        return _errorStatus(name, errno);
    }
    *result = new PosixFile(*this, name, fd);
    return Status::OK();
}

bool PosixEnv::FileExists(const std::string& name) {
    return ::access(name.c_str(), F_OK) == 0;
}

Status PosixEnv::GetChildren(const std::string& dir, std::vector<std::string>* result) {
    result->clear();
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) {
        return _errorStatus(dir + "/*", errno);
    }
    while (const dirent* entry = ::readdir(folder)) {
        result->emplace_back(entry->d_name);
    }
    ::closedir(folder);
    return Status::OK();
}

Status PosixEnv::RemoveFile(const std::string& name) {
    if (::unlink(name.c_str()) != 0) {
        return _errorStatus(name, errno);
    }
    return Status::OK();
}

Status PosixEnv::CreateDir(const std::string& name) {
    _createParentFolders(name);
    ::mkdir(name.c_str(), kFolderMode);
    return Status::OK();
}

Status PosixEnv::RemoveDir(const std::string& name) {
    ::rmdir(name.c_str());
    return Status::OK();
}

Status PosixEnv::GetFileSize(const std::string& name, uint64_t* size) {
    struct stat info;
    if (::stat(name.c_str(), &info) != 0) {
        *size = 0;
        return _errorStatus(name, errno);
    }
    *size = static_cast<uint64_t>(info.st_size);
    return Status::OK();
}

Status PosixEnv::RenameFile(const std::string& source, const std::string& target) {
    if (::rename(source.c_str(), target.c_str()) != 0) {
        return _errorStatus(source, errno);
    }
    // The database takes a failed rename for one not made; this one was.
    const std::string folder = _folderOf(target);
    const Status synced = syncFolder(folder);
    if (!synced.ok()) {
        _recordLostSync(folder, synced);
    }
    return Status::OK();
}

Status PosixEnv::LockFile(const std::string& name, leveldb::FileLock** lock) {
    *lock = nullptr;
    const int fd = _open(name, O_RDWR | O_CREAT);
    if (fd < 0) {
        return _errorStatus(name, errno);
    }
    // flock(2) locks belong to the open file, not to the process: a second
    // open in this process is refused like one from another process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Status::IOError(name, kDatabaseHeldText);
        }
        return _errorStatus(name, error);
    }
    *lock = new PosixFileLock(fd);
    return Status::OK();
}

Status PosixEnv::UnlockFile(leveldb::FileLock* lock) {
    delete lock;
    return Status::OK();
}

void PosixEnv::Schedule(void (*function)(void*), void* arg) {
    {
        std::lock_guard lock(mutex);
        if (!backgroundThread.joinable()) {
            backgroundThread = std::thread(&PosixEnv::_runBackgroundJobs, this);
        }
        queue.push_back({function, arg});
    }
    jobReady.notify_one();
}

void PosixEnv::_runBackgroundJobs() {
    setThreadName("leveldb");
    while (true) {
        Job job{};
        {
            std::unique_lock lock(mutex);
            jobReady.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                return;
            }
            job = queue.front();
            queue.pop_front();
        }
        job.function(job.arg);
    }
}

void PosixEnv::StartThread(void (*function)(void*), void* arg) {
    std::thread(function, arg).detach();
}

Status PosixEnv::GetTestDirectory(std::string* path) {
    *path = "tmp/leveldb_tests/" + std::to_string(::getpid());
    CreateDir(*path);
    return Status::OK();
}

Status PosixEnv::NewLogger(const std::string&, leveldb::Logger** result) {
    *result = new NoOpLogger();
    return Status::OK();
}

uint64_t PosixEnv::NowMicros() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void PosixEnv::SleepForMicroseconds(int micros) {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

Status PosixEnv::syncFile(int fd, const std::string& name) {
    if (::fdatasync(fd) != 0) {
        return _errorStatus(name, errno);
    }
    return Status::OK();
}

void PosixEnv::_recordLostSync(const std::string& folder, const Status& status) {
    std::lock_guard lock(lostSyncMutex);
    lostSyncs.emplace(folder, status);
}

Status PosixEnv::_takeLostSync(const std::string& folder) {
    std::lock_guard lock(lostSyncMutex);
    const auto found = lostSyncs.find(folder);
    if (found == lostSyncs.end()) {
        return Status::OK();
    }
    Status status = found->second;
    lostSyncs.erase(found);
    return status;
}

Status PosixEnv::syncFolder(const std::string& folder) {
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return _errorStatus(folder, errno);
    }
    Status status;
    if (::fsync(fd) != 0) {
        status = _errorStatus(folder, errno);
    }
    ::close(fd);
    return status;
}
