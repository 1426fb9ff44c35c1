/*
 * Holds one event's properties and measurements, folds equal events together and turns them into
 * JSON. The add methods differ mainly in the JSON kind they store, and that kind counts:
 * operator== compares it, so two events meant to merge must add a key through the same kind of
 * method. Measurements stay outside the comparison, because they are what merge combines.
 */
#include "world/entity/player/TelemetryEvent.h"

namespace Social::Telemetry {

// Common properties go in first, so an added property of the same name does not replace them.
TelemetryEvent::TelemetryEvent(std::string name, const PropertyMap& common)
    : name(std::move(name)), properties(common) {}

void TelemetryEvent::addIntProperty(const std::string& key, int32_t value) {
    // The cast picks the signed JSON kind; a value added as unsigned would not equal it in
    // operator==.
    properties.try_emplace(key, Json::Value(static_cast<Json::Int>(value)));
}

void TelemetryEvent::addUIntProperty(const std::string& key, uint32_t value) {
    properties.try_emplace(key, Json::Value(static_cast<Json::UInt>(value)));
}

void TelemetryEvent::addBoolProperty(const std::string& key, bool value) {
    properties.try_emplace(key, Json::Value(value));
}

void TelemetryEvent::addStringProperty(const std::string& key, const std::string& value) {
    properties.try_emplace(key, Json::Value(value));
}

void TelemetryEvent::addProperty(const Property& property) {
    properties.try_emplace(property.first, property.second);
}

void TelemetryEvent::addCountMeasurement(const std::string& key, uint32_t value) {
    measurements.try_emplace(key,
                             Measurement{Json::Value(static_cast<Json::UInt>(value)), Aggregation::Count});
}

void TelemetryEvent::addSumMeasurement(const std::string& key, uint8_t value) {
    measurements.try_emplace(key, Measurement{Json::Value(static_cast<Json::Int>(value)), Aggregation::Sum});
}

void TelemetryEvent::addSumMeasurement(const std::string& key, float value) {
    measurements.try_emplace(key, Measurement{Json::Value(static_cast<double>(value)), Aggregation::Sum});
}

void TelemetryEvent::merge(const TelemetryEvent& other) {
    // Walks only this event's measurements, so their set of names never grows here. How they
    // combine is decided by this event's aggregation, not the other's.
    for (auto& [key, measurement] : measurements) {
        const auto found = other.measurements.find(key);
        if (found == other.measurements.end()) {
            continue;
        }
        if (measurement.aggregation == Aggregation::Count) {
            measurement.value = Json::Value(measurement.value.asInt() + 1);
        } else {
            // The result is a real even when both were stored as integers: 3 and 2 give 5.0.
            measurement.value = Json::Value(measurement.value.asDouble() + found->second.value.asDouble());
        }
    }
}

Json::Value TelemetryEvent::getPropertiesJson() const {
    // Created as an object, so an event with no entries gives {} and not null.
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : properties) {
        object[key] = value;
    }
    return object;
}

Json::Value TelemetryEvent::getMeasurementsJson() const {
    Json::Value object(Json::objectValue);
    for (const auto& [key, measurement] : measurements) {
        object[key] = measurement.value;
    }
    return object;
}

bool TelemetryEvent::operator==(const TelemetryEvent& other) const {
    // With equal sizes, finding each of this event's keys in the other proves that both hold the
    // same keys, so one direction is enough.
    if (name != other.name || properties.size() != other.properties.size() ||
        measurements.size() != other.measurements.size()) {
        return false;
    }
    for (const auto& [key, value] : properties) {
        const auto found = other.properties.find(key);
        if (found == other.properties.end() || found->second.type() != value.type() ||
            found->second != value) {
            return false;
        }
    }
    return true;
}

} // namespace Social::Telemetry
