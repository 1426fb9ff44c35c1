/*
 * Gives typed access to a JSON object: reads go through get() and never add a member, while writes
 * go through _member(), which creates what is lacking. A member of the wrong type reads the same
 * as an absent one.
 */
#include "client/gui/controls/PropertyBag.h"

bool isIntegerValue(const Json::Value& value) {
    // isInt() alone would also accept a real such as 3.0, so the stored type is tested too.
    return value.type() == Json::intValue && value.isInt();
}

const Json::Value& PropertyBag::get(const std::string& name) const {
    if (!value.isObject()) {
        return Json::Value::nullSingleton();
    }
    const Json::Value* member = value.find(name.data(), name.data() + name.size());
    return member != nullptr ? *member : Json::Value::nullSingleton();
}

std::string PropertyBag::getString(const std::string& name, const std::string& fallback) const {
    const Json::Value& member = get(name);
    return member.isString() ? member.asString() : fallback;
}

int32_t PropertyBag::getInt(const std::string& name) const {
    const Json::Value& member = get(name);
    // A stored -1 cannot be told from a missing member.
    return isIntegerValue(member) ? member.asInt() : -1;
}

Json::Value& PropertyBag::_member(const std::string& name) {
    if (!value.isObject()) {
        // Anything that is not an object, an array included, is discarded here.
        value = Json::Value(Json::objectValue);
    }
    return value[name];
}

void PropertyBag::setString(const std::string& name, const std::string& text) {
    _member(name) = text;
}

void PropertyBag::setCString(const std::string& name, const char* text) {
    // Null text is stored as an empty string.
    _member(name) = text != nullptr ? text : "";
}

void PropertyBag::setInt(const std::string& name, int32_t number) {
    _member(name) = number;
}

void PropertyBag::setBool(const std::string& name, bool flag) {
    _member(name) = flag;
}

void PropertyBag::setFloat(const std::string& name, float number) {
    // Stored as a real, so getInt() returns -1 for it even when the number is whole.
    _member(name) = static_cast<double>(number);
}

void PropertyBag::setIntPair(const std::string& name, int32_t first, int32_t second) {
    Json::Value pair(Json::arrayValue);
    pair.append(first);
    pair.append(second);
    _member(name) = std::move(pair);
}
