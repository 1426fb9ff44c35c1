#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Small file-system steps for building test fixtures. Header-only, so that
// the core tests, which link no support library, can use them too.

// Writes `bytes` to the file at `path`, creating its folders; returns `path`.
inline std::string writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Creates the folder at `path` with its parents; returns `path`.
inline std::string makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
    return path;
}

// The whole file, or empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
