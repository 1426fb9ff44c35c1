#pragma once

#include "support/TestAppPlatform.h"

#include <map>
#include <mutex>
#include <string>
#include <thread>

// Assets only from `files`; records the thread that read each path.
// Header-only, for the core tests.
class MapAssetPlatform : public TestAppPlatform {
public:
    MapAssetPlatform() : TestAppPlatform("") { filesOnly = true; }

    std::string readAssetFile(const std::string& path) const override {
        std::lock_guard<std::mutex> lock(mutex);
        readers[path] = std::this_thread::get_id();
        return TestAppPlatform::readAssetFile(path);
    }

    mutable std::mutex mutex;
    mutable std::map<std::string, std::thread::id> readers;
};
