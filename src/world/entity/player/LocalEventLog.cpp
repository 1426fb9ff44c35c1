/*
 * Each accepted event is reduced to its name, properties JSON and measurements JSON and appended
 * to a bounded shared log.
 */
#include "world/entity/player/LocalEventLog.h"

#include "world/entity/player/TelemetryEvent.h"
#include "world/entity/player/TelemetryEvents.h"

#include <utility>

namespace Social::Telemetry {

LocalEventLog::LocalEventLog(std::function<bool()> signedIn) : signedIn(std::move(signedIn)) {}

void LocalEventLog::onEvent(const TelemetryEvent& event) {
    if (!signedIn || !signedIn()) {
        return;
    }
    std::deque<TelemetryEvents::Event>& log = TelemetryEvents::localLog();
    // The oldest entry makes room first, so this append keeps the log within kLimit.
    if (log.size() >= TelemetryEvents::kLimit) {
        log.pop_front();
    }
    log.push_back({event.getName(), event.getPropertiesJson(), event.getMeasurementsJson()});
}

} // namespace Social::Telemetry
