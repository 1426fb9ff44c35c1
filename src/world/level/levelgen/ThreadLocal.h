#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

// One object per thread, made by a factory on the thread's first get and
// kept until the holder is destroyed, which deletes every object it made
// (threads that end do not delete theirs). The terrain generators keep their
// per-thread generator data in one.
//
// Each holder has a process-unique id; a thread finds its object in a small
// cache of its own keyed by that id, so a destroyed holder's entries are
// never taken for a later holder's (a thread drops them on its next miss).
//
// Threads: get from any thread; the factory runs under the holder's mutex.
// The holder is destroyed once no thread uses it any more.
template <typename T>
class ThreadLocal {
public:
    explicit ThreadLocal(std::function<std::unique_ptr<T>()> factory)
        : factory(std::move(factory)), id(nextId().fetch_add(1, std::memory_order_relaxed)) {
        const std::lock_guard<std::mutex> lock(liveMutex());
        liveIds().insert(id);
    }
    ~ThreadLocal() {
        const std::lock_guard<std::mutex> lock(liveMutex());
        liveIds().erase(id);
    }
    ThreadLocal(const ThreadLocal&) = delete;
    ThreadLocal& operator=(const ThreadLocal&) = delete;

    T& get() {
        std::vector<Slot>& slots = threadSlots();
        for (const Slot& slot : slots) {
            if (slot.id == id) {
                return *static_cast<T*>(slot.object);
            }
        }
        {
            const std::lock_guard<std::mutex> lock(liveMutex());
            std::erase_if(slots, [](const Slot& slot) { return !liveIds().contains(slot.id); });
        }
        T* made = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            objects.push_back(factory());
            made = objects.back().get();
        }
        slots.push_back({id, made});
        return *made;
    }

    // How many threads have an object.
    size_t size() {
        const std::lock_guard<std::mutex> lock(mutex);
        return objects.size();
    }

private:
    struct Slot {
        uint64_t id;
        void* object;
    };

    static std::atomic<uint64_t>& nextId() {
        static std::atomic<uint64_t> counter{1};
        return counter;
    }
    static std::mutex& liveMutex() {
        static std::mutex mutex;
        return mutex;
    }
    // The ids of the holders that exist; guarded by liveMutex.
    static std::unordered_set<uint64_t>& liveIds() {
        static std::unordered_set<uint64_t> ids;
        return ids;
    }
    static std::vector<Slot>& threadSlots() {
        thread_local std::vector<Slot> slots;
        return slots;
    }

    std::function<std::unique_ptr<T>()> factory;
    const uint64_t id;
    std::mutex mutex;
    std::vector<std::unique_ptr<T>> objects; // guarded by mutex
};
