#include "client/OptionsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

OptionsFile::Pairs OptionsFile::parse(const std::string& text) {
    Pairs pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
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
    FilePtr file(std::fopen(path.c_str(), "rb"));
    int error = file == nullptr ? errno : 0;
    std::string text;
    char chunk[4096];
    while (file != nullptr && text.size() < kMaxFileSize) {
        const size_t got = std::fread(chunk, 1, sizeof(chunk), file.get());
        if (got == 0) {
            if (std::ferror(file.get()) != 0) {
                error = errno != 0 ? errno : EIO;
            }
            break;
        }
        text.append(chunk, std::min(got, kMaxFileSize - text.size()));
    }
    file.reset();
    if (error == 0) {
        return parse(text);
    }
    if (error == ENOENT) {
        return {};
    }
    const std::string aside = path + ".unreadable";
    problem =
        path + " could not be read (" + std::generic_category().message(error) + "): the defaults are used";
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        problem += ", and the file was kept as " + aside;
    } else {
        problem += ", and the file could not be moved aside (" + std::generic_category().message(errno) +
                   "): it will be replaced";
    }
    return {};
}

void OptionsFile::write(const Pairs& pairs) const {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        return;
    }
    for (const auto& [key, value] : pairs) {
        std::string line = key;
        line += ':';
        line += value;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file.get());
    }
}
