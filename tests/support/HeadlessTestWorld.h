#pragma once

#include "linux/AppPlatform_Linux.h"
#include "linux/HeadlessHost.h"

#include <cstdint>
#include <optional>
#include <string>

// A world made, changed or read back without a window, by the headless host
// over a test's storage root: two workers, hosted on any free port while it
// is open. The window tests set their scenes up through it before the real
// program plays them. Header-only; for the program suite.
class HeadlessTestWorld {
public:
    struct Options {
        std::string worldName = "World";
        // What a new world is made with.
        int32_t gameType = 0;
        GeneratorType generator = GeneratorType::Flat;
        std::optional<int32_t> seed{};
    };

    HeadlessTestWorld(const std::string& storageRoot, const Options& options)
        : platform(_settings(storageRoot)), host(platform, _hostOptions(options)) {}
    explicit HeadlessTestWorld(const std::string& storageRoot) : HeadlessTestWorld(storageRoot, Options()) {}

    // Opens the world, or makes it; empty, else why that failed.
    std::string open() {
        std::string error;
        return host.open(error) ? std::string() : "not opened: " + error;
    }

    AppPlatform_Linux platform;
    HeadlessHost host;

private:
    static AppPlatform_Linux::Settings _settings(const std::string& storageRoot) {
        AppPlatform_Linux::Settings settings;
        settings.storageRoot = storageRoot;
        return settings;
    }
    static HeadlessHost::Options _hostOptions(const Options& options) {
        HeadlessHost::Options host;
        host.worldName = options.worldName;
        host.workerCount = 2;
        host.generator = options.generator;
        host.gameType = options.gameType;
        host.seed = options.seed;
        host.port = 0;
        return host;
    }
};
