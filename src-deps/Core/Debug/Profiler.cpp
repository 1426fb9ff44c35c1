#include "Core/Debug/Profiler.h"

#include "Core/Threading/ThreadId.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex mutex;
    bool running = false;                            // guarded by mutex
    Profiler::Factory factory;                       // guarded by mutex
    std::vector<std::unique_ptr<PerfTimer>> records; // guarded by mutex
    std::string outputFolder;                        // guarded by mutex
    // Bumped by every init and shutdown, so that a thread's slot from an
    // earlier registry is never used again.
    std::atomic<uint64_t> generation{1};
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// The calling thread's record and the registry generation it belongs to.
struct Slot {
    uint64_t generation = 0;
    PerfTimer* record = nullptr;
};
thread_local Slot slot;

std::vector<std::unique_ptr<PerfTimer>> _takeRecords(Registry& r) {
    std::lock_guard lock(r.mutex);
    r.running = false;
    r.factory = nullptr;
    r.generation.fetch_add(1);
    return std::move(r.records);
}

// Sets the registry up before main and dumps it at exit.
struct Lifetime {
    Lifetime() { Profiler::init(); }
    ~Lifetime() { Profiler::shutdown(); }
} lifetime;

} // namespace

void Profiler::init(Factory factory) {
    shutdown();
    if (!factory) {
        factory = [] { return std::make_unique<PerfTimer>(getCurrentThreadId()); };
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factory = std::move(factory);
    r.running = true;
    r.generation.fetch_add(1);
}

void Profiler::shutdown() {
    // The dumps are written outside the lock: they read the output folder.
    _takeRecords(registry()).clear();
}

PerfTimer* Profiler::getThreadRecord() {
    Registry& r = registry();
    if (slot.record != nullptr && slot.generation == r.generation.load()) {
        return slot.record;
    }
    Factory factory;
    uint64_t generation = 0;
    {
        std::lock_guard lock(r.mutex);
        if (!r.running) {
            return nullptr;
        }
        factory = r.factory;
        generation = r.generation.load();
    }
    // The factory runs outside the lock; it may look up the worker pool.
    std::unique_ptr<PerfTimer> record = factory();
    PerfTimer* raw = record.get();
    {
        std::lock_guard lock(r.mutex);
        if (raw != nullptr && r.running && r.generation.load() == generation) {
            r.records.push_back(std::move(record));
            slot = {generation, raw};
            return raw;
        }
    }
    // The registry changed meanwhile: the record goes, outside the lock.
    return nullptr;
}

void Profiler::setOutputFolder(std::string folder) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.outputFolder = std::move(folder);
}

std::string Profiler::getOutputFolder() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.outputFolder;
}
