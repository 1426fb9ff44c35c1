#include "world/level/storage/PosixEnv.h"

#include "Core/Debug/ThreadName.h"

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

class PosixFile final : public leveldb::WritableFile {
public:
    PosixFile(std::string name, int fd) : name(std::move(name)), fd(fd) {}
    ~PosixFile() override {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    Status Append(const Slice& data) override {
        const char* next = data.data();
        size_t left = data.size();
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

    Status Close() override {
        if (fd < 0) {
            return Status::OK();
        }
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? Status::OK() : _errorStatus(name, errno);
    }

    // Nothing is buffered here.
    Status Flush() override { return Status::OK(); }

    Status Sync() override {
        if (::fdatasync(fd) != 0) {
            return _errorStatus(name, errno);
        }
        return Status::OK();
    }

private:
    const std::string name;
    int fd; // -1 once closed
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
    *result = new PosixFile(name, fd);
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
            return Status::IOError(name, "held by another open of this database");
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
