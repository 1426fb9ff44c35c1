#pragma once

#include "world/entity/player/EventListener.h"
#include "world/entity/player/TelemetryEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Social::Telemetry {

// Queues gameplay events and hands them to its listeners: the immediate
// ones at the next update, the throttled ones (equal events merged into
// one record) in batches, when more than maxPendingCount new records wait
// or more than maxPendingSeconds passed since the last batch. Also keeps
// the common properties, copied into every new event, and the global
// properties, a memory between events.
//
// Frame thread; recordEvent and the flushes hold the lock.
class EventManager {
public:
    // Now, in 100-nanosecond ticks.
    using Clock = std::function<int64_t()>;
    static int64_t systemNow();

    // With `listener` (when given) as its first listener; `clock` defaults
    // to the system clock.
    explicit EventManager(std::unique_ptr<IEventListener> listener = nullptr, Clock clock = {});
    virtual ~EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void addListener(std::unique_ptr<IEventListener> listener);
    // The clock of the throttled batches.
    void setClock(Clock clock);

    void recordEvent(const TelemetryEvent& event);
    // Every tick and on suspend.
    void update();

    // The stored entry, or the signed integer 0 when there is none.
    Property getGlobalProperty(const std::string& name) const;
    void setGlobalProperty(const std::string& name, int32_t value);
    void setGlobalProperty(const std::string& name, uint32_t value);
    void setGlobalProperty(const std::string& name, bool value);
    void setGlobalProperty(const std::string& name, float value);
    void setGlobalProperty(const std::string& name, const std::string& value);
    void setGlobalProperty(const std::string& name, const char* value);
    void eraseGlobalProperty(const std::string& name);

    // Reach only the events made afterwards.
    void setCommonProperty(const std::string& name, int32_t value);
    void setCommonProperty(const std::string& name, uint32_t value);
    void setCommonProperty(const std::string& name, bool value);
    void setCommonProperty(const std::string& name, const std::string& value);
    void setCommonProperty(const std::string& name, const char* value);
    const PropertyMap& getCommonProperties() const { return commonProperties; }

    static constexpr int32_t maxPendingCount = 20;
    static constexpr int32_t maxPendingSeconds = 60;

private:
    using Queue = std::unordered_map<std::string, std::vector<TelemetryEvent>>;
    // Hands every event of `queue` to every listener and empties it; the
    // lock is held.
    void _flush(Queue& queue);

    std::vector<std::unique_ptr<IEventListener>> listeners;
    Queue immediateQueue;
    Queue throttledQueue;
    PropertyMap globalProperties;
    PropertyMap commonProperties;
    std::mutex mutex;
    int32_t pendingCount = 0;
    int64_t lastThrottledFlush = 0;
    Clock clock;
};

} // namespace Social::Telemetry
