#pragma once

#include "world/entity/player/EventManager.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Reading the offline telemetry log (TelemetryEvents::localLog) in tests.
namespace TelemetryLog {

// Hands everything the player's manager queued to its listeners, the
// throttled batch too: each call moves the manager's clock 61 seconds on.
inline void flush(Player& player) {
    Social::Telemetry::EventManager* manager = player.getEventing();
    if (manager == nullptr) {
        return;
    }
    static int64_t shift = 0;
    shift += int64_t{61} * 10'000'000;
    manager->setClock([later = shift] { return Social::Telemetry::EventManager::systemNow() + later; });
    manager->update();
}

// The property or measurement `key` of an event as a number (bools 0 or 1,
// 0 when absent).
inline double number(const TelemetryEvents::Event& event, const std::string& key) {
    if (event.properties.isMember(key)) {
        return event.properties[key].asDouble();
    }
    return event.measurements.isMember(key) ? event.measurements[key].asDouble() : 0.0;
}

// `key` of every logged event of that name, oldest first.
inline std::vector<double> values(const std::string& name, const std::string& key) {
    std::vector<double> found;
    for (const TelemetryEvents::Event& event : TelemetryEvents::localLog()) {
        if (event.name == name) {
            found.push_back(number(event, key));
        }
    }
    return found;
}

// Whether an event of that name with all these numbers is logged.
inline bool has(const std::string& name, std::initializer_list<std::pair<const char*, double>> numbers = {}) {
    for (const TelemetryEvents::Event& event : TelemetryEvents::localLog()) {
        bool all = event.name == name;
        for (const auto& [key, value] : numbers) {
            all = all && (event.properties.isMember(key) || event.measurements.isMember(key)) &&
                  number(event, key) == value;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

} // namespace TelemetryLog
