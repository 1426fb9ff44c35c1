#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// Whether a JSON value is what the UI readers call an integer value: a
// number written without a fraction or exponent that fits 32 signed bits.
// (The definition format counts larger positive literals as unsigned and
// never as integers.)
bool isIntegerValue(const Json::Value& value);

// The named values of one control, through which screen controllers, data
// bindings and custom renderers exchange what a control shows: one JSON
// value, null until the first member is set (or a definition gives it), an
// object afterwards. Members whose names start with "#" are interpreted by
// the UI framework ("#collection_name", "#collection_index", "#visible").
//
// User-interface thread only.
class PropertyBag {
public:
    PropertyBag() = default;
    explicit PropertyBag(Json::Value value) : value(std::move(value)) {}

    bool isObject() const { return value.isObject(); }
    // The member, or the null value when the bag is not an object or lacks it.
    const Json::Value& get(const std::string& name) const;

    // The member's text when it is a string, else `fallback`.
    std::string getString(const std::string& name, const std::string& fallback) const;
    // The member when it is an integer value, else -1.
    int32_t getInt(const std::string& name) const;

    // Each setter turns a null bag into an object.
    void setString(const std::string& name, const std::string& text);
    void setCString(const std::string& name, const char* text);
    void setInt(const std::string& name, int32_t number);
    void setBool(const std::string& name, bool flag);
    void setFloat(const std::string& name, float number);
    // A two-element array of integers.
    void setIntPair(const std::string& name, int32_t first, int32_t second);

    Json::Value value;

private:
    Json::Value& _member(const std::string& name);
};
