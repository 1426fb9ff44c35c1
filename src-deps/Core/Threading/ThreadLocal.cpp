#include "Core/Threading/ThreadLocal.h"

#include <unordered_map>

namespace ThreadLocalDetail {

namespace {

// The live holders by id. Never destroyed: threads may end after the static
// objects of the process are gone.
struct Registry {
    std::mutex mutex;
    std::unordered_map<uint64_t, HolderBase*> holders; // guarded by mutex
};

Registry& registry() {
    static Registry* const instance = new Registry();
    return *instance;
}

std::atomic<uint64_t> nextId{1};

// The objects the calling thread was given, by holder id. Few holders
// exist, so a short vector is searched.
struct ThreadCache {
    std::vector<std::pair<uint64_t, void*>> entries;

    ~ThreadCache() {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& [id, object] : entries) {
            const auto holder = r.holders.find(id);
            if (holder != r.holders.end()) {
                holder->second->_threadEnded(object);
            }
        }
    }
};

ThreadCache& threadCache() {
    thread_local ThreadCache cache;
    return cache;
}

} // namespace

HolderBase::HolderBase() : id(nextId.fetch_add(1)) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.holders.emplace(id, this);
}

HolderBase::~HolderBase() {
    _unregister();
}

void HolderBase::_unregister() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.holders.erase(id);
}

void* HolderBase::_findForThisThread() const {
    for (const auto& [holderId, object] : threadCache().entries) {
        if (holderId == id) {
            return object;
        }
    }
    return nullptr;
}

void HolderBase::_rememberForThisThread(void* object) {
    threadCache().entries.emplace_back(id, object);
}

} // namespace ThreadLocalDetail
