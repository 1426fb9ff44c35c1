#pragma once

#include "Renderer/Assert.h"

#include <memory>

namespace zge {

// The engine's process-wide instance holder. A type T derives from
// Singleton<T>; constructing a second T while one is stored raises an
// assertion. The creator stores the new object with `setInstance`; the
// stored object lives until `destroyInstance` or the process ends.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The stored instance. Without one the assertion "The singleton instance
    // doesn't exist" is raised and the result is null.
    static T* getInstance() {
        ZGE_ASSERT(_slot() != nullptr, "The singleton instance doesn't exist");
        return _slot().get();
    }
    static bool hasInstance() { return _slot() != nullptr; }
    // Takes ownership of a newly made instance.
    static void setInstance(std::unique_ptr<T> instance) { _slot() = std::move(instance); }
    static void destroyInstance() { _slot().reset(); }

protected:
    Singleton() {
        ZGE_ASSERT(_slot() == nullptr, "You attempted to create a singleton where one already exists");
    }
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& _slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace zge
