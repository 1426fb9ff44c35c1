#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace Social::Telemetry {

// Named property values: signed and unsigned integers, reals, strings and
// booleans.
using PropertyMap = std::unordered_map<std::string, Json::Value>;
// One (name, value) entry of a PropertyMap.
using Property = std::pair<std::string, Json::Value>;

// How a merge combines a measurement of two equal throttled events.
enum class Aggregation : int32_t {
    Count = 0, // the stored value as an integer + 1
    Sum = 1,   // the two values added as reals
};

struct Measurement {
    Json::Value value;
    Aggregation aggregation = Aggregation::Count;
};

// A named gameplay event with typed properties and measurements. A name the
// event already holds keeps its first value.
class TelemetryEvent {
public:
    // Starts with a copy of `common` as its properties.
    TelemetryEvent(std::string name, const PropertyMap& common);

    std::string getName() const { return name; }

    void addIntProperty(const std::string& key, int32_t value);
    // Enumerations (use methods, kill methods, achievement ids ...).
    void addUIntProperty(const std::string& key, uint32_t value);
    void addBoolProperty(const std::string& key, bool value);
    void addStringProperty(const std::string& key, const std::string& value);
    // A whole entry as it comes (a copied global property).
    void addProperty(const Property& property);

    // Aggregation count.
    void addCountMeasurement(const std::string& key, uint32_t value);
    // Aggregation sum, stored as a signed integer.
    void addSumMeasurement(const std::string& key, uint8_t value);
    // Aggregation sum, stored as a real.
    void addSumMeasurement(const std::string& key, float value);

    // Folds `other`'s measurements into this one's by this one's
    // aggregations; measurements only `other` has are dropped.
    void merge(const TelemetryEvent& other);

    // One object with a member per entry.
    Json::Value getPropertiesJson() const;
    Json::Value getMeasurementsJson() const;

    const PropertyMap& getProperties() const { return properties; }
    const std::unordered_map<std::string, Measurement>& getMeasurements() const { return measurements; }

    // Same name, same numbers of properties and measurements, and every
    // property in the other with the same kind and value. Measurements
    // take no part.
    bool operator==(const TelemetryEvent& other) const;

    // A throttled event merges with an equal queued one and is sent with
    // the throttled batch.
    bool throttled = false;

private:
    std::string name;
    PropertyMap properties;
    std::unordered_map<std::string, Measurement> measurements;
};

} // namespace Social::Telemetry
