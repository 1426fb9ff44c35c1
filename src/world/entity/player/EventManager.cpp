/*
 * Events wait in two maps keyed by event name, one immediate and one throttled, until update
 * passes them to the listeners on its own thread. recordEvent, addListener and update share one
 * non-recursive mutex, so a listener that called back into them during a flush would deadlock.
 * recordEvent raises pendingCount, and update compares it with the limits. The clock and both
 * property maps are used without the lock.
 */
#include "world/entity/player/EventManager.h"

#include <chrono>
#include <utility>

namespace Social::Telemetry {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
} // namespace

int64_t EventManager::systemNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// setClock comes before the first clock reading, since calling an empty std::function throws.
// Taking that reading here starts the first throttled interval at construction instead of at tick
// 0.
EventManager::EventManager(std::unique_ptr<IEventListener> listener, Clock clock) {
    addListener(std::move(listener));
    setClock(std::move(clock));
    lastThrottledFlush = this->clock();
    commonProperties["BuildNumber"] = Json::Value("v0.11.0");
    commonProperties["Flavor"] = Json::Value("Alpha");
    commonProperties["Plat"] = Json::Value("Win10");
    commonProperties["Cheevos"] = Json::Value(true);
}

void EventManager::addListener(std::unique_ptr<IEventListener> listener) {
    if (listener != nullptr) {
        const std::lock_guard<std::mutex> lock(mutex);
        listeners.push_back(std::move(listener));
    }
}

void EventManager::setClock(Clock now) {
    clock = now ? std::move(now) : Clock(&EventManager::systemNow);
}

void EventManager::recordEvent(const TelemetryEvent& event) {
    const std::lock_guard<std::mutex> lock(mutex);
    // A throttled event equal to a queued one is merged into it and leaves pendingCount alone; one
    // that differs becomes a new record. The search covers just the list under the same name.
    if (event.throttled) {
        auto [list, created] = throttledQueue.try_emplace(event.getName());
        for (TelemetryEvent& queued : list->second) {
            if (queued == event) {
                queued.merge(event);
                return;
            }
        }
        list->second.push_back(event);
        ++pendingCount;
        return;
    }
    auto [list, created] = immediateQueue.try_emplace(event.getName());
    list->second.push_back(event);
    // One count per name new to the queue: three immediate events of one name add 1. Only a
    // throttled flush zeroes the count, so these also bring that flush nearer.
    if (created) {
        ++pendingCount;
    }
}

void EventManager::update() {
    const int64_t now = clock();
    const std::lock_guard<std::mutex> lock(mutex);
    _flush(immediateQueue);
    // A limit must be passed, not just reached: a count of 21, or more than 600,000,000 ticks (60
    // * 10,000,000). lastThrottledFlush stands still while nothing is pending, so after a long
    // quiet spell the first event leaves at the next update.
    if (pendingCount != 0 &&
        (pendingCount > maxPendingCount || now - lastThrottledFlush > maxPendingSeconds * kTicksPerSecond)) {
        _flush(throttledQueue);
        lastThrottledFlush = now;
        pendingCount = 0;
    }
}

void EventManager::_flush(Queue& queue) {
    for (const auto& [name, events] : queue) {
        for (const TelemetryEvent& event : events) {
            for (const std::unique_ptr<IEventListener>& listener : listeners) {
                listener->onEvent(event);
            }
        }
    }
    queue.clear();
    // clear may keep the bucket array; rehash(0) lets it shrink to fit the empty map.
    queue.rehash(0);
}

Property EventManager::getGlobalProperty(const std::string& name) const {
    const auto found = globalProperties.find(name);
    return found != globalProperties.end() ? Property(found->first, found->second)
                                           : Property(name, Json::Value(0));
}

void EventManager::setGlobalProperty(const std::string& name, int32_t value) {
    globalProperties[name] = Json::Value(static_cast<Json::Int>(value));
}
void EventManager::setGlobalProperty(const std::string& name, uint32_t value) {
    globalProperties[name] = Json::Value(static_cast<Json::UInt>(value));
}
void EventManager::setGlobalProperty(const std::string& name, bool value) {
    globalProperties[name] = Json::Value(value);
}
void EventManager::setGlobalProperty(const std::string& name, float value) {
    globalProperties[name] = Json::Value(static_cast<double>(value));
}
void EventManager::setGlobalProperty(const std::string& name, const std::string& value) {
    globalProperties[name] = Json::Value(value);
}
// Without this overload a string literal would pick the bool one, as pointer to bool is a standard
// conversion and std::string a user-defined one. The pointer must not be null.
void EventManager::setGlobalProperty(const std::string& name, const char* value) {
    setGlobalProperty(name, std::string(value));
}
void EventManager::eraseGlobalProperty(const std::string& name) {
    globalProperties.erase(name);
}

void EventManager::setCommonProperty(const std::string& name, int32_t value) {
    commonProperties[name] = Json::Value(static_cast<Json::Int>(value));
}
void EventManager::setCommonProperty(const std::string& name, uint32_t value) {
    commonProperties[name] = Json::Value(static_cast<Json::UInt>(value));
}
void EventManager::setCommonProperty(const std::string& name, bool value) {
    commonProperties[name] = Json::Value(value);
}
void EventManager::setCommonProperty(const std::string& name, const std::string& value) {
    commonProperties[name] = Json::Value(value);
}
void EventManager::setCommonProperty(const std::string& name, const char* value) {
    setCommonProperty(name, std::string(value));
}

} // namespace Social::Telemetry
