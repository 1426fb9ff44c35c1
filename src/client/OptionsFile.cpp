#include "client/OptionsFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        return {};
    }
    std::string text;
    char chunk[4096];
    while (text.size() < kMaxFileSize) {
        const size_t got = std::fread(chunk, 1, sizeof(chunk), file.get());
        if (got == 0) {
            break;
        }
        text.append(chunk, std::min(got, kMaxFileSize - text.size()));
    }
    return parse(text);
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
