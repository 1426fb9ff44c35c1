/*
 * Loads and stores key:value text through raw file descriptors, so that a pipe, device or folder
 * at the path is recognised before any data moves. Reading gathers bytes up to the size limit and
 * hands the text to parse; a failure other than a missing file moves the entry aside and is worded
 * for the caller. Writing empties the file in place and puts out lines that parse can split again.
 */
#include "client/OptionsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

// Closing the stream also closes the descriptor under it, so once fdopen has succeeded no separate
// close may follow.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A pipe, device or socket where the file should be; no errno.
constexpr int kNotAFile = -1;

} // namespace

OptionsFile::Pairs OptionsFile::parse(const std::string& text) {
    Pairs pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // The search runs past the line's end, hence the test against end. In "abc\nk:v" the first
        // line finds the colon at 5 while end is 3 and is skipped; the second gives ("k", "v").
        const size_t colon = text.find(':', start);
        if (colon != std::string::npos && colon < end) {
            pairs.emplace_back(text.substr(start, colon - start), text.substr(colon + 1, end - colon - 1));
        }
        start = end + 1;
    }
    return pairs;
}

OptionsFile::Pairs OptionsFile::read() const {
    std::string problem;
    return read(problem);
}

OptionsFile::Pairs OptionsFile::read(std::string& problem) const {
    problem.clear();
    // Opened without waiting: a pipe or a device at the path must not hold
    // the start-up until something writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Taken at once, before a later call can change errno. Zero means readable so far.
    int error = fd < 0 ? errno : 0;
    std::string text;
    bool cut = false;
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            error = errno;
        } else if (!S_ISREG(st.st_mode)) {
            error = S_ISDIR(st.st_mode) ? EISDIR : kNotAFile;
        }
        char chunk[4096];
        while (error == 0) {
            const ssize_t got = ::read(fd, chunk, sizeof(chunk));
            if (got < 0) {
                // An interrupted read leaves error at 0, so the loop tries again; any other
                // failure ends it through its condition.
                if (errno != EINTR) {
                    error = errno;
                }
                continue;
            }
            if (got == 0) {
                break;
            }
            // A file of exactly 1048576 bytes passes whole, and one byte more sets cut.
            if (text.size() + static_cast<size_t>(got) > kMaxFileSize) {
                text.append(chunk, kMaxFileSize - text.size());
                cut = true;
                break;
            }
            text.append(chunk, static_cast<size_t>(got));
        }
        ::close(fd);
    }
    if (error == 0) {
        if (cut) {
            // The line the limit cuts through is not read either.
            text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
            problem = path + " is larger than " + std::to_string(kMaxFileSize >> 20) +
                      " MiB: the lines after its first " + std::to_string(text.size()) +
                      " bytes were not read";
        }
        return parse(text);
    }
    if (error == ENOENT) {
        return {};
    }
    const std::string aside = path + ".unreadable";
    problem = path + " could not be read (" +
              (error == kNotAFile ? std::string("it is not a regular file")
                                  : std::generic_category().message(error)) +
              "): the defaults are used";
    // The rename replaces an older file kept under that name.
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        problem += ", and the file was kept as " + aside;
    } else {
        problem += ", and the file could not be moved aside (" + std::generic_category().message(errno) +
                   "): it will be replaced";
    }
    return {};
}

void OptionsFile::write(const Pairs& pairs) const {
    // Never waits on a pipe, and never writes into anything but a file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    // The type is checked before the truncation, which is why open is not given O_TRUNC.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return;
    }
    FilePtr file(::fdopen(fd, "wb"));
    if (file == nullptr) {
        ::close(fd);
        return;
    }
    // Nothing is escaped: a key must hold no ':' or line break and a value no line break, or parse
    // will not give the same pair back.
    for (const auto& [key, value] : pairs) {
        std::string line = key;
        line += ':';
        line += value;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file.get());
    }
}
