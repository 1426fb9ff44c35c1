#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ThreadLocalDetail {

// The part of a holder that a thread's cache talks to when the thread ends.
class HolderBase {
public:
    HolderBase();
    virtual ~HolderBase();
    HolderBase(const HolderBase&) = delete;
    HolderBase& operator=(const HolderBase&) = delete;

    // Unique for the life of the process: a cache never mistakes a new
    // holder for a destroyed one at the same address.
    const uint64_t id;

    // The calling thread's object of this holder, or null.
    void* _findForThisThread() const;
    // Records `object` as the calling thread's object of this holder.
    void _rememberForThisThread(void* object);
    // A thread that used `object` ended; called under the registry's lock.
    virtual void _threadEnded(void* object) = 0;
    // Ending threads no longer call this holder. The derived holder calls it
    // first thing in its destructor, while it is still whole.
    void _unregister();
};

} // namespace ThreadLocalDetail

// One object of T per thread, made by the factory on the thread's first get.
// The holder keeps every object it made: they can be walked (forEach) from
// any thread, and they are freed with the holder. The object of a thread
// that ends goes back to the holder and is handed to the next thread that
// asks for one, so threads that come and go do not pile up objects.
//
// Threads: get and forEach from any thread. An object is used only by the
// thread it was given to; forEach sees every object, so what it reads of
// them must be safe against their owners (atomics).
template <typename T>
class ThreadLocal : public ThreadLocalDetail::HolderBase {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit ThreadLocal(Factory factory) : factory(std::move(factory)) {}
    ThreadLocal() : ThreadLocal([] { return std::make_unique<T>(); }) {}
    ~ThreadLocal() override { _unregister(); }

    // The calling thread's object.
    T& get() {
        if (void* found = _findForThisThread()) {
            return *static_cast<T*>(found);
        }
        T* object = nullptr;
        {
            std::lock_guard lock(mutex);
            if (!spare.empty()) {
                object = spare.back();
                spare.pop_back();
            }
        }
        if (object == nullptr) {
            std::unique_ptr<T> made = factory();
            object = made.get();
            std::lock_guard lock(mutex);
            objects.push_back(std::move(made));
        }
        _rememberForThisThread(object);
        return *object;
    }

    // Calls f(const T&) for every object made so far, in use or spare, under
    // the holder's lock.
    template <typename F>
    void forEach(F&& f) const {
        std::lock_guard lock(mutex);
        for (const std::unique_ptr<T>& object : objects) {
            f(*object);
        }
    }

private:
    void _threadEnded(void* object) override {
        std::lock_guard lock(mutex);
        spare.push_back(static_cast<T*>(object));
    }

    const Factory factory;
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<T>> objects; // guarded by mutex
    std::vector<T*> spare;                   // guarded by mutex; objects of ended threads
};
