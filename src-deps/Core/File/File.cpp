/*
 * Walks, measures, copies, creates and deletes folder trees through POSIX calls, with the path
 * splitting this needs. forEachFileInDirectory drives the tree operations: deleting, sizing and
 * copying are callbacks on it. It reads entries with lstat, so a link met on the way is seen as a
 * link and cannot lead the walk out of the tree or into a loop. The helpers built on stat do
 * follow links, for the places where the target matters.
 */
#include "Core/File/File.h"

#include "util/Util.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

bool FileStatus::isDirectory() const {
    // The type is a number within the S_IFMT bits, not one flag per kind, so it is masked and
    // compared whole.
    return (mode & S_IFMT) == S_IFDIR;
}

bool FileStatus::isSymbolicLink() const {
    return (mode & S_IFMT) == S_IFLNK;
}

namespace {

bool _isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool _readStatus(const std::string& path, FileStatus& out) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        return false;
    }
    out.mode = st.st_mode;
    out.size = st.st_size;
    return true;
}

bool _isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool _isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void _copyFile(const std::string& from, const std::string& to) {
    // Opening the target before the source is what leaves an empty file when the source cannot be
    // read.
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    if (std::FILE* in = std::fopen(from.c_str(), "rb")) {
        char buffer[64 * 1024];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), in)) > 0) {
            // A short write, as on a full disk, ends the copy and keeps the part already written.
            if (std::fwrite(buffer, 1, got, out) != got) {
                break;
            }
        }
        std::fclose(in);
    }
    std::fclose(out);
}

} // namespace

int32_t File::forEachFileInDirectory(const std::string& path, bool recursive, const WalkCallback& callback) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return 1;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        const std::string full = path + "/" + name;
        FileStatus status;
        if (!_readStatus(full, status)) {
            continue;
        }
        // Going down before the callback lets deleteDirectory remove each folder after its
        // contents. The result is ignored, so a sub-folder that cannot be opened is still
        // reported. Each level keeps its directory stream open during the descent.
        if (recursive && status.isDirectory()) {
            forEachFileInDirectory(full, true, callback);
        }
        callback(full, status);
    }
    ::closedir(dir);
    return 0;
}

bool File::removePath(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

void File::deleteDirectory(const std::string& path) {
    FileStatus top;
    if (!_readStatus(path, top)) {
        return;
    }
    if (!top.isDirectory()) {
        // A link (or a file) where a folder was expected: only it goes.
        removePath(path);
        return;
    }
    forEachFileInDirectory(path, true,
                           [](const std::string& entry, const FileStatus&) { removePath(entry); });
    // Fails and leaves the folder in place if something inside could not be removed.
    removePath(path);
}

uint64_t File::getDirectorySize(const std::string& path) {
    uint64_t total = 0;
    forEachFileInDirectory(path, true, [&total](const std::string&, const FileStatus& status) {
        // A folder's own size and the length of a link's path are not file content.
        if (!status.isDirectory() && !status.isSymbolicLink()) {
            total += static_cast<uint64_t>(status.size);
        }
    });
    return total;
}

bool File::createDirectories(const std::string& path) {
    const std::vector<std::string> prefixes = getPathPrefixes(path);
    size_t first = 0; // the first prefix that may need creating
    // Searches from the longest prefix down, so only the missing tail is created: for "a/b/c" with
    // just "a" present, first becomes 1 and mkdir runs for "a/b" and "a/b/c". If nothing exists,
    // first stays 0.
    for (size_t i = prefixes.size(); i > 0; --i) {
        if (::access(prefixes[i - 1].c_str(), F_OK) == 0) {
            first = i;
            break;
        }
    }
    // The whole path exists already, but it may be a file. There is always at least one prefix, so
    // back() is valid.
    if (first == prefixes.size()) {
        return _isDirectory(prefixes.back());
    }
    for (size_t i = first; i < prefixes.size(); ++i) {
        const std::string& prefix = prefixes[i];
        // EEXIST on a folder means that someone else made it since the search above, which counts
        // as success.
        if (::mkdir(prefix.c_str(), 0755) != 0 && !(errno == EEXIST && _isDirectory(prefix))) {
            return false;
        }
    }
    return true;
}

int32_t File::getFileSize(std::FILE* file) {
    if (file == nullptr) {
        return 0;
    }
    const off_t position = ::ftello(file);
    // A stream that cannot seek, such as a pipe, gives 0.
    if (position < 0 || ::fseeko(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const off_t end = ::ftello(file);
    ::fseeko(file, position, SEEK_SET);
    if (end <= position) {
        return 0;
    }
    const off_t size = end - position;
    // Capped, not wrapped: 3 GiB remaining gives 2147483647.
    return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

std::string File::normalizePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    bool inSeparators = false;
    for (char c : path) {
        // A run of separators only sets the flag; the "/" is written once an ordinary character
        // follows, so separators at the end vanish without trimming.
        if (_isSeparator(c)) {
            inSeparators = true;
            continue;
        }
        if (inSeparators) {
            out += '/';
            inSeparators = false;
        }
        out += c;
    }
    // A path made only of separators is the root.
    if (inSeparators && out.empty()) {
        out += '/';
    }
    return out;
}

std::vector<std::string> File::getPathPrefixes(std::string_view path) {
    const std::string normalized = normalizePath(path);
    std::vector<std::string> prefixes(1);
    for (char c : normalized) {
        // A leading "/" meets an empty prefix and starts no new one, so "/a/b" begins with "/a"
        // and not with an empty string. Later separators copy the prefix so far, and the copy
        // grows on.
        if (c == '/' && !prefixes.back().empty()) {
            prefixes.push_back(prefixes.back());
        }
        prefixes.back() += c;
    }
    return prefixes;
}

void File::copyDirectoryFiles(const std::string& source, const std::string& destination) {
    forEachFileInDirectory(source, true, [&](const std::string& entry, const FileStatus& status) {
        if (status.isDirectory()) {
            return;
        }
        // A link is copied as the file it points to; a link to a folder or to
        // nothing is skipped.
        if (status.isSymbolicLink() && !_isRegularFile(entry)) {
            return;
        }
        // Entry paths begin with source exactly as passed in, so the rest starts with "/": source
        // "a", entry "a/b/c.txt" and destination "d" give "d/b/c.txt".
        const std::string target = destination + entry.substr(source.size());
        // _copyFile makes no folders, so the target's must come first. Since this runs per file,
        // empty source folders are not recreated.
        createDirectories(Util::getDirectory(target));
        _copyFile(entry, target);
    });
}

bool File::copySubdirectories(const std::string& source, const std::string& destination) {
    forEachFileInDirectory(source, true, [&](const std::string& entry, const FileStatus& status) {
        // Handing on only folders is what leaves out the files directly in source.
        if (status.isDirectory()) {
            copyDirectoryFiles(entry, destination + entry.substr(source.size()));
        }
    });
    return true;
}
