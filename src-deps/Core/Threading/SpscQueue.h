#pragma once

// The single-producer single-consumer queue under the worker pool: an
// unbounded, lock-free FIFO that grows by blocks (16 slots first, doubling up
// to 512) and reuses emptied blocks. At any moment one thread may put items
// in and one thread may take them out.
//
// Include the library only through this header. Its atomics are relaxed and
// ordered by standalone fences, which ThreadSanitizer does not see; the
// library can describe its fences to ThreadSanitizer itself only where the
// compiler offers __has_feature. Elsewhere (GCC before 14) the hooks below
// describe each fence as a release or acquire on the queue being used, so a
// ThreadSanitizer build checks the code around the queues, not the queues.
#if defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KUBRIN_QUEUE_ANNOTATED_BY_LIBRARY 1
#endif
#endif
#if !defined(KUBRIN_QUEUE_ANNOTATED_BY_LIBRARY)
#define KUBRIN_QUEUE_TSAN_HOOKS 1
extern "C" void AnnotateHappensBefore(const char* file, int line, void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, void* address);
namespace SpscQueueTsan {
// The queue whose operation the calling thread is in; fences outside any
// (construction, destruction) use one shared address.
inline thread_local void* currentQueue = nullptr;
inline int sharedAddress = 0;
inline void* address() {
    return currentQueue != nullptr ? currentQueue : &sharedAddress;
}
} // namespace SpscQueueTsan
#define AE_TSAN_ANNOTATE_RELEASE() AnnotateHappensBefore(__FILE__, __LINE__, ::SpscQueueTsan::address())
#define AE_TSAN_ANNOTATE_ACQUIRE() AnnotateHappensAfter(__FILE__, __LINE__, ::SpscQueueTsan::address())
#endif
#endif

#if defined(KUBRIN_QUEUE_TSAN_HOOKS)
// The fences are described above; GCC's note that it cannot see them is moot.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtsan"
#include <readerwriterqueue.h>
#pragma GCC diagnostic pop
#else
#include <readerwriterqueue.h>
#endif

#include <cstddef>
#include <utility>

template <typename T>
class SpscQueue {
public:
    // Producer side. Never blocks; allocates only when every block is full.
    void enqueue(T&& item) {
        Operation operation(this);
        queue.enqueue(std::move(item));
    }

    // Consumer side. False when the queue is empty.
    bool tryDequeue(T& out) {
        Operation operation(this);
        return queue.try_dequeue(out);
    }

    // Either side; a hint only, the other side may change it at once.
    size_t sizeApprox() const {
        Operation operation(const_cast<SpscQueue*>(this));
        return queue.size_approx();
    }

private:
    struct Operation {
#if defined(KUBRIN_QUEUE_TSAN_HOOKS)
        explicit Operation(void* queue) {
            SpscQueueTsan::currentQueue = queue;
        }
        ~Operation() {
            SpscQueueTsan::currentQueue = nullptr;
        }
#else
        explicit Operation(void*) {}
#endif
    };

    moodycamel::ReaderWriterQueue<T> queue;
};
