#pragma once

#include <string>
#include <utility>
#include <vector>

// The options file: text lines of a key, a colon and a value, each ended by
// "\n". The key is everything before the first ':' of a line, the value
// everything after it, both as they stand (no trimming, no unescaping).
//
// No state beyond the path; any thread, one file per caller.
class OptionsFile {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // A file larger than this is read only up to the last whole line in it.
    static constexpr size_t kMaxFileSize = 1 << 20;

    explicit OptionsFile(std::string path) : path(std::move(path)) {}

    // The pairs in file order; lines without ':' are skipped; a file that
    // cannot be opened gives none.
    Pairs read() const;
    // read, telling a file that is missing (problem empty) from one that is
    // there but cannot be read (a pipe, a device or a folder among them,
    // which are never waited on): that one is moved aside to the path
    // followed by ".unreadable", so that the next write does not replace
    // it, and problem says why and where it went. A file cut at
    // kMaxFileSize is said too.
    Pairs read(std::string& problem) const;
    // Truncates the file and writes one line per pair in the given order;
    // when the file cannot be opened, or is not a regular file, nothing is
    // written and nothing said.
    void write(const Pairs& pairs) const;

    // The pairs of a file's text, as read gives them.
    static Pairs parse(const std::string& text);

    const std::string& getPath() const { return path; }

private:
    std::string path;
};
