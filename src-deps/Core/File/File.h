#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the directory walk reports of an entry, read without following a
// symbolic link.
struct FileStatus {
    uint32_t mode = 0; // st_mode: type bits and permissions
    int64_t size = 0;  // bytes; for a link, the length of its target's path

    bool isDirectory() const;
    bool isSymbolicLink() const;
};

// File-system helpers over POSIX. Paths are byte strings with "/" as the
// separator; "\\" is accepted as one wherever a path is split or normalised.
// The functions keep no state: any thread may call them, and a tree that
// another thread changes at the same time gives whatever the file system
// delivers.
namespace File {

// Receives each entry's path (folder + "/" + name) and status; its result is
// ignored.
using WalkCallback = std::function<void(const std::string& path, const FileStatus& status)>;

// Calls `callback` for every entry of the folder at `path`, in the order the
// file system delivers them, skipping "." and "..". With `recursive`, a
// sub-folder is walked before it is reported itself, so contents always come
// before their folder. Symbolic links are reported as links and never
// descended into. Entries whose status cannot be read are skipped. Returns 0
// when the folder was walked, 1 when it cannot be opened (no callback then).
int32_t forEachFileInDirectory(const std::string& path, bool recursive, const WalkCallback& callback);

// Removes the file, link or empty folder at `path`; true when something was
// removed, false when nothing was there or it could not be removed.
bool removePath(const std::string& path);

// Deletes the folder at `path` with everything below it, the folder itself
// last. Symbolic links inside are removed, their targets left untouched; a
// `path` that is itself a link loses only the link. A missing folder changes
// nothing.
void deleteDirectory(const std::string& path);

// Total bytes of every file below the folder, at any depth; 0 when the folder
// cannot be opened.
uint64_t getDirectorySize(const std::string& path);

// Creates every missing folder along `path`, the last component included.
// False when one cannot be created (the folders made so far stay), when
// `path` is empty, or when it names something that is not a folder.
bool createDirectories(const std::string& path);

// Bytes from the file's current position to its end; 0 for none. The
// position is left where it was.
int32_t getFileSize(std::FILE* file);

// Turns every run of separators ("/" or "\\", mixed) into one "/" and drops
// separators at the end: "a//b\\c/" gives "a/b/c", "\\\\x" gives "/x".
std::string normalizePath(std::string_view path);

// The normalised path's prefixes that end just before each separator,
// followed by the whole: "a/b/c" gives "a", "a/b", "a/b/c"; "/a/b" gives
// "/a", "/a/b"; an empty path gives one empty string.
std::vector<std::string> getPathPrefixes(std::string_view path);

// Copies every file below `source`, at any depth, to the same relative place
// below `destination`, creating folders as needed and replacing files. A
// source file that cannot be read leaves an empty target.
void copyDirectoryFiles(const std::string& source, const std::string& destination);

// Copies every file that lies inside a sub-folder of `source` (at any depth)
// to the same relative place below `destination`; files directly in `source`
// are not copied. Always true.
bool copySubdirectories(const std::string& source, const std::string& destination);

} // namespace File
