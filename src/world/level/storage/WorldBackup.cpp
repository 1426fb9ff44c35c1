/*
 * Copies a world's folder to the first free "-old" name beside it. copyWorld picks the name and
 * copyTree does the copying, calling itself for each subfolder and stopping at the first failure,
 * after which copyWorld deletes the partial copy.
 */
#include "world/level/storage/WorldBackup.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMaxAttempts = 1000;

bool copyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // create_directory gives false for a folder that already exists, so a copy is never merged
    // into one.
    if (!fs::create_directory(to, error) || error) {
        return false;
    }
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = to / it->path().filename();
        const fs::file_status status = it->symlink_status(error);
        if (error) {
            return false;
        }
        if (fs::is_directory(status)) {
            if (!copyTree(it->path(), target)) {
                return false;
            }
        } else if (fs::is_regular_file(status)) {
            if (!fs::copy_file(it->path(), target, fs::copy_options::none, error) || error) {
                return false;
            }
            // If one size cannot be read, its call returns the largest value and the comparison
            // fails; if neither can, error is set.
            if (fs::file_size(it->path(), error) != fs::file_size(target, error) || error) {
                return false;
            }
        }
    }
    return !error;
}

} // namespace

std::string WorldBackup::copyWorld(const std::string& worldsFolder, const std::string& id) {
    std::error_code error;
    const fs::path source = fs::path(worldsFolder) / id;
    // An empty id would make the source the worlds folder itself.
    if (id.empty() || !fs::is_directory(source, error)) {
        return {};
    }
    for (int32_t attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string copyId = id + "-old" + (attempt == 1 ? std::string() : std::to_string(attempt));
        const fs::path target = fs::path(worldsFolder) / copyId;
        // symlink_status makes a dangling link count as a taken name. With "w-old" taken, the
        // second attempt tries "w-old2".
        if (fs::exists(fs::symlink_status(target, error))) {
            continue;
        }
        if (copyTree(source, target)) {
            return copyId;
        }
        fs::remove_all(target, error);
        return {};
    }
    return {};
}
