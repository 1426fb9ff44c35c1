/*
 * Probes each listed data file by opening it and reading one byte, and returns those that failed
 * with their cause. run joins each path to the platform's asset root and puts essential problems
 * before optional ones. anyEssential and describe work on that list alone, so a caller can print
 * every problem before it decides whether to stop.
 */
#include "client/StartupDataCheck.h"

#include "Core/Platform/AppPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Empty when the file opens and holds at least one byte.
std::string _problemOf(const std::string& fullPath) {
    // Cleared first, so that a value left by an earlier call is not reported as the cause when
    // fopen fails without setting errno.
    errno = 0;
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) {
        return errno != 0 ? std::strerror(errno) : "cannot be opened";
    }
    char byte = 0;
    // Opening is not proof enough: on Linux a directory opens for reading and only the read fails.
    // errno is copied before fclose, which may change it.
    const size_t read = std::fread(&byte, 1, 1, file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return error != 0 ? std::strerror(error) : "cannot be read";
    }
    return read == 0 ? "the file is empty" : "";
}

} // namespace

const std::vector<std::string>& StartupDataCheck::essentialFiles() {
    static const std::vector<std::string> files = {
        "shaders/uniforms.json",   "materials/common.json",   "materials/fancy.json",
        "materials/sad.json",      "images/terrain.meta",     "images/items.meta",
        "images/terrain-atlas.tga", "images/items-opaque.png", "images/startup.images",
        "images/background.images", "images/ingame.images",   "images/font/default8.png",
        "ui/_ui_defs.json",        "lang/languages.json",
    };
    return files;
}

const std::vector<std::string>& StartupDataCheck::optionalFiles() {
    static const std::vector<std::string> files = {"images/font/ascii_runes.png", "sounds/sounds.json"};
    return files;
}

std::vector<StartupDataCheck::Problem> StartupDataCheck::run(const AppPlatform& platform) {
    std::string root = platform.getAssetRoot();
    // "assets" becomes "assets/"; an empty root stays empty, so the listed paths are then used as
    // they stand.
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    std::vector<Problem> problems;
    const auto check = [&](const std::vector<std::string>& files, bool essential) {
        for (const std::string& path : files) {
            std::string cause = _problemOf(root + path);
            if (!cause.empty()) {
                problems.push_back({path, std::move(cause), essential});
            }
        }
    };
    check(essentialFiles(), true);
    check(optionalFiles(), false);
    return problems;
}

bool StartupDataCheck::anyEssential(const std::vector<Problem>& problems) {
    for (const Problem& problem : problems) {
        if (problem.essential) {
            return true;
        }
    }
    return false;
}

std::string StartupDataCheck::describe(const Problem& problem) {
    return std::string("kubrin: the data file \"") + problem.path + "\" cannot be read (" + problem.cause +
           (problem.essential ? "); the game cannot start without it" : "); the game goes on without it");
}
