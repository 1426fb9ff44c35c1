#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUBRIN_FUZZ_HAVE_MALLOC_HOOKS 1
#endif
#endif

#ifdef KUBRIN_FUZZ_HAVE_MALLOC_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

// The most heap a stretch of code held at once, counted from the
// sanitizer's allocation hooks: lets a target check that what a reader keeps
// stays in proportion to the input it was given. Blocks allocated before the
// meter started and freed while it runs are not counted, so the figure can
// only be low. Measures nothing (peak 0) without AddressSanitizer. One meter
// at a time, on the fuzzing thread.
class AllocationMeter {
public:
    AllocationMeter() {
        live = 0;
        peak = 0;
        active = true;
        _installOnce();
    }
    ~AllocationMeter() { active = false; }

    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    size_t peakBytes() const { return peak; }

private:
#ifdef KUBRIN_FUZZ_HAVE_MALLOC_HOOKS
    static void _onMalloc(const volatile void*, size_t size) {
        if (active) {
            live += static_cast<long long>(size);
            if (live > static_cast<long long>(peak)) {
                peak = static_cast<size_t>(live);
            }
        }
    }
    static void _onFree(const volatile void* pointer) {
        if (active && pointer != nullptr) {
            live -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
        }
    }
    static void _installOnce() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(_onMalloc, _onFree) != 0;
        (void)installed;
    }
#else
    static void _installOnce() {}
#endif

    static inline bool active = false;
    static inline long long live = 0;
    static inline size_t peak = 0;
};
