/*
 * Keeps each world as a folder below one worlds folder and lists, reads, saves, renames, deletes
 * and imports worlds there. Operations on a single world join its id to the base path and leave
 * the settings format to LevelStorage, passing its status back where the caller can act on it. An
 * import builds a complete flushed copy beside the worlds folder, then swaps it in with two
 * renames. Since a stop between those renames leaves no worlds folder, the constructor looks for
 * the set-aside one before it creates an empty one.
 */
#include "world/level/storage/ExternalFileLevelStorageSource.h"

#include "Core/File/File.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Siblings of the worlds folder used by copyLevelsFrom: the copy being made,
// and the worlds it replaces until the copy is in place.
constexpr const char* kStagingSuffix = ".copy";
constexpr const char* kPreviousSuffix = ".old";

// stat follows links, so a link to a folder counts as a folder; a path that cannot be examined
// counts as none.
bool _isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Ids are joined to the base path as plain text, so "a/b" or ".." would name a folder elsewhere,
// and a NUL would cut the path short once it is passed as a C string.
bool _isSingleFolderName(const std::string& id) {
    return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos &&
           id.find('\0') == std::string::npos;
}

// Also used on folders, with O_DIRECTORY: flushing a file does not by itself make its name in the
// folder durable. The descriptor is closed even when fsync fails.
bool _syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Copies the file's bytes and flushes the copy to the device.
bool _copyFileDurably(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof(buffer));
        if (got == 0) {
            break;
        }
        if (got < 0) {
            // An interrupted read is tried again; any other error ends the loop with ok false.
            ok = errno == EINTR;
            continue;
        }
        // write may take less than it was given: of 65536 bytes read, a first write of 40000
        // leaves 25536 to be sent from buffer + 40000.
        ssize_t written = 0;
        while (ok && written < got) {
            const ssize_t n = ::write(out, buffer + written, static_cast<size_t>(got - written));
            if (n > 0) {
                written += n;
            } else if (n < 0 && errno != EINTR) {
                ok = false;
            }
        }
    }
    ok = ok && ::fsync(out) == 0;
    // close comes before ok in the condition so that it runs after a failed copy too.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

// Copies every file below a sub-folder of source into target (which
// exists); entries under skip are left out. False at the first failure.
bool _copySubfolderFiles(const fs::path& source, const fs::path& target, const fs::path& skip) {
    std::error_code error;
    fs::recursive_directory_iterator it(source, fs::directory_options::none, error);
    // Every folder walked is noted here, but one is created in the target only when a file below
    // it is copied, hence the existence test before the flush at the end.
    std::vector<fs::path> folders{target};
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const fs::path relative = entry.path().lexically_relative(source);
        const fs::file_status status = entry.symlink_status(error);
        if (error) {
            return false;
        }
        if (fs::is_directory(status)) {
            // The copy itself, when source contains the worlds folder.
            if (fs::equivalent(entry.path(), skip, error)) {
                // Without this the walk would descend into the staging folder and copy its own
                // output.
                it.disable_recursion_pending();
            } else {
                folders.push_back(target / relative);
            }
            error.clear();
            continue;
        }
        // A link is copied as the file it points to; a link to a folder or to
        // nothing is left out, as are files directly in source.
        if (fs::is_symlink(status) && !fs::is_regular_file(fs::status(entry.path(), error))) {
            error.clear();
            continue;
        }
        // Counts path components: "notes.txt" has one and is skipped, "World/level.dat" has two
        // and is copied.
        if (std::distance(relative.begin(), relative.end()) < 2) {
            continue;
        }
        const fs::path to = target / relative;
        fs::create_directories(to.parent_path(), error);
        if (error || !_copyFileDurably(entry.path().string(), to.string())) {
            return false;
        }
    }
    // A failure to open source or to advance the walk ends the loop through its condition and is
    // told apart from a normal end only here.
    if (error) {
        return false;
    }
    for (const fs::path& folder : folders) {
        std::error_code missing;
        if (fs::exists(folder, missing) && !_syncPath(folder.string(), O_RDONLY | O_DIRECTORY)) {
            return false;
        }
    }
    return true;
}

} // namespace

ExternalFileLevelStorageSource::ExternalFileLevelStorageSource(const std::string& storageRoot)
    : basePath(storageRoot + kWorldsFolder) {
    // A copy that stopped between its two renames left the worlds aside.
    const std::string previous = basePath + kPreviousSuffix;
    // Both folders exist when a copy stopped after its second rename; the one in place is then the
    // new one and stays. This test has to precede createDirectories, which would put an empty
    // folder in the way of the restore.
    if (!_isDirectory(basePath) && _isDirectory(previous)) {
        ::rename(previous.c_str(), basePath.c_str());
    }
    File::createDirectories(basePath);
}

std::string ExternalFileLevelStorageSource::getName() const {
    return "External File Level Storage";
}

void ExternalFileLevelStorageSource::getLevelList(std::vector<WorldSummary>& out) {
    File::forEachFileInDirectory(basePath, false, [&](const std::string& path, const FileStatus& status) {
        // A link to a world's folder is listed as the folder is (the world
        // opens through it, as the host opens it).
        if (!status.isDirectory() && !(status.isSymbolicLink() && _isDirectory(path))) {
            return;
        }
        LevelData data;
        const StorageStatus read = LevelStorage::_readLevelDat(path, data);
        if (read.isNotFound()) {
            return; // no world
        }
        WorldSummary summary;
        // Text after the last slash; with no slash, npos + 1 wraps to 0 and the whole path is the
        // id.
        summary.id = path.substr(path.rfind('/') + 1);
        if (!read.isOk()) {
            summary.name = summary.id;
            summary.damaged = true;
            summary.unreadable = read.isIoError();
            summary.damage = read.message();
            summary.sizeOnDisk = static_cast<int64_t>(File::getDirectorySize(path));
            out.push_back(std::move(summary));
            return;
        }
        summary.name = data.levelName;
        // Keeps the low 32 bits: 4294967301 (2^32 + 5) becomes 5, and 2147483648 becomes
        // -2147483648.
        summary.lastPlayed =
            static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(data.lastPlayed)));
        summary.gameType = data.gameType;
        summary.seed = data.seed;
        summary.sizeOnDisk = static_cast<int64_t>(File::getDirectorySize(path));
        out.push_back(std::move(summary));
    });
}

LevelData ExternalFileLevelStorageSource::getLevelData(const std::string& id) {
    LevelData data;
    (void)LevelStorage::_readLevelDat(_worldFolder(id), data); // the defaults when it fails
    return data;
}

StorageStatus ExternalFileLevelStorageSource::saveLevelData(const std::string& id, const LevelData& data) {
    const std::string folder = _worldFolder(id);
    LevelData probe;
    // Only the status of this read matters; what lands in probe is dropped.
    if (const StorageStatus read = LevelStorage::_readLevelDat(folder, probe); !read.isReadable()) {
        return read.withContext("not written over");
    }
    return LevelStorage::_writeLevelDat(folder, data);
}

std::unique_ptr<LevelStorage> ExternalFileLevelStorageSource::createLevelStorage(const std::string& id) {
    return std::make_unique<DBStorage>(id, _worldFolder(id));
}

void ExternalFileLevelStorageSource::deleteLevel(const std::string& id) {
    // An empty id would otherwise resolve to the worlds folder itself, and ".." to its parent.
    if (_isSingleFolderName(id)) {
        File::deleteDirectory(_worldFolder(id));
    }
}

StorageStatus ExternalFileLevelStorageSource::renameLevel(const std::string& id, const std::string& newName) {
    const std::string folder = _worldFolder(id);
    LevelData data;
    if (const StorageStatus read = LevelStorage::_readLevelDat(folder, data); !read.isOk()) {
        return read;
    }
    // The settings just read are written back with this one field changed. When the later write of
    // "levelname.txt" fails, "level.dat" already carries the new name.
    data.levelName = newName;
    if (const StorageStatus written = LevelStorage::_writeLevelDat(folder, data); !written.isOk()) {
        return written;
    }
    return LevelStorage::_writeLevelName(folder + "/levelname.txt", newName);
}

bool ExternalFileLevelStorageSource::copyLevelsFrom(const std::string& folder) {
    const std::string source = File::normalizePath(folder);
    if (source.empty() || !_isDirectory(source)) {
        return false;
    }
    const std::string staging = basePath + kStagingSuffix;
    const std::string previous = basePath + kPreviousSuffix;
    // Files left from an earlier attempt would otherwise end up among the new worlds.
    File::deleteDirectory(staging);
    // With no worlds folder in place, the set-aside one may hold the only copy of the worlds, so
    // it is kept.
    if (_isDirectory(basePath)) {
        File::deleteDirectory(previous); // left by a copy that ended before its clean-up
    }
    if (!File::createDirectories(staging) || !_copySubfolderFiles(source, staging, staging)) {
        File::deleteDirectory(staging);
        return false;
    }
    // ENOENT means there is no old worlds folder to set aside, and the copy can go straight into
    // place.
    if (::rename(basePath.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
        File::deleteDirectory(staging);
        return false;
    }
    // Until this rename succeeds nothing stands at basePath; on failure the old worlds are moved
    // back before the staging copy is dropped.
    if (::rename(staging.c_str(), basePath.c_str()) != 0) {
        ::rename(previous.c_str(), basePath.c_str());
        File::deleteDirectory(staging);
        return false;
    }
    // The renames are entries in the parent folder, so it is flushed before the old worlds are
    // deleted.
    _syncPath(fs::path(basePath).parent_path().string(), O_RDONLY | O_DIRECTORY);
    File::deleteDirectory(previous);
    return true;
}
