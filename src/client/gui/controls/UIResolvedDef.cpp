#include "client/gui/controls/UIResolvedDef.h"

#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIDefRepository.h"

#include <cmath>
#include <string_view>

namespace {

const Json::Value* _member(const Json::Value& object, const char* key) {
    if (!object.isObject()) {
        return nullptr;
    }
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    return member != nullptr && !member->isNull() ? member : nullptr;
}

std::string _word(const Json::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

bool _isRealValue(const Json::Value& value) {
    return value.type() == Json::realValue;
}

} // namespace

int32_t jsonNumberAsInt(const Json::Value& value) {
    if (isIntegerValue(value)) {
        return value.asInt();
    }
    if (value.isBool()) {
        return value.asBool() ? 1 : 0;
    }
    if (!value.isNumeric()) {
        return 0;
    }
    const double v = std::trunc(value.asDouble());
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(v);
}

float arrayElementAsFloat(const Json::Value& array, Json::ArrayIndex index) {
    if (index >= array.size()) {
        return 1.0f;
    }
    const Json::Value& element = array[index];
    if (element.isBool()) {
        return element.asBool() ? 1.0f : 0.0f;
    }
    return element.isNumeric() ? static_cast<float>(element.asDouble()) : 0.0f;
}

int32_t arrayElementAsInt(const Json::Value& array, Json::ArrayIndex index) {
    if (index >= array.size()) {
        return 1;
    }
    return jsonNumberAsInt(array[index]);
}

UIResolvedDef::UIResolvedDef() : own(&Json::Value::nullSingleton()), base(&Json::Value::nullSingleton()) {}

UIResolvedDef::UIResolvedDef(std::string ns, std::string name, const Json::Value& own,
                             const Json::Value& base)
    : ns(std::move(ns)), name(std::move(name)), own(&own), base(&base) {}

const UIResolvedDef& UIResolvedDef::empty() {
    static const UIResolvedDef none;
    return none;
}

UIResolvedDef UIResolvedDef::forDefinition(const std::string& ns, const std::string& name) {
    const Json::Value& stored = UIDefRepository::instance().getDefinition(ns, name);
    return UIResolvedDef(ns, name, stored, stored);
}

UIResolvedDef UIResolvedDef::createChildDef(const UIResolvedDef& parent, const Json::Value& element) {
    if (!element.isObject() || element.size() != 1) {
        return empty();
    }
    const auto member = element.begin();
    UIDefRepository::SplitName split = UIDefRepository::_splitDefinitionName(member.name());
    std::string ns = split.ns.empty() ? parent.getNamespace() : std::move(split.ns);
    const Json::Value& own = *member;
    const Json::Value* base = &own;
    if (!split.base.empty()) {
        const Json::Value& definition = UIDefRepository::instance().getDefinition(ns, split.base);
        if (!definition.isNull()) {
            base = &definition;
        }
    }
    return UIResolvedDef(std::move(ns), std::move(split.name), own, *base);
}

const Json::Value& UIResolvedDef::getProperty(const char* key) const {
    if (const Json::Value* found = _member(*own, key)) {
        return *found;
    }
    if (const Json::Value* found = _member(*base, key)) {
        return *found;
    }
    return Json::Value::nullSingleton();
}

UIControlType UIResolvedDef::getDefType() const {
    static constexpr std::pair<std::string_view, UIControlType> kTypes[] = {
        {"custom", UIControlType::Custom},
        {"button", UIControlType::Button},
        {"tab", UIControlType::Tab},
        {"grid", UIControlType::Grid},
        {"grid_item", UIControlType::GridItem},
        {"image", UIControlType::Image},
        {"label", UIControlType::Label},
        {"panel", UIControlType::Panel},
        {"input_panel", UIControlType::InputPanel},
        {"scrollbar", UIControlType::Scrollbar},
        {"scrollbar_box", UIControlType::ScrollbarBox},
        {"screen", UIControlType::Screen},
    };
    const std::string type = getString("type");
    for (const auto& [word, value] : kTypes) {
        if (type == word) {
            return value;
        }
    }
    return UIControlType::Unknown;
}

std::string UIResolvedDef::getString(const char* key) const {
    return _word(getProperty(key));
}

bool UIResolvedDef::getBool(const char* key) const {
    const Json::Value& value = getProperty(key);
    return value.isBool() && value.asBool();
}

int32_t UIResolvedDef::getInt(const char* key) const {
    const Json::Value& value = getProperty(key);
    return isIntegerValue(value) ? value.asInt() : 0;
}

float UIResolvedDef::getFloat(const char* key) const {
    const Json::Value& value = getProperty(key);
    return _isRealValue(value) ? static_cast<float>(value.asDouble()) : 1.0f;
}

Color UIResolvedDef::getColor(const char* key) const {
    const Json::Value& value = getProperty(key);
    if (!value.isArray()) {
        return Color::WHITE;
    }
    return {arrayElementAsFloat(value, 0), arrayElementAsFloat(value, 1), arrayElementAsFloat(value, 2),
            arrayElementAsFloat(value, 3)};
}

Vec2 UIResolvedDef::getVec2(const char* key) const {
    const Json::Value& value = getProperty(key);
    if (value.isNull()) {
        return {1.0f, 1.0f};
    }
    if (!value.isArray()) {
        return {0.0f, 0.0f};
    }
    return {arrayElementAsFloat(value, 0), arrayElementAsFloat(value, 1)};
}

std::pair<int32_t, int32_t> UIResolvedDef::getIntPair(const char* key) const {
    const Json::Value& value = getProperty(key);
    if (value.isNull()) {
        return {1, 1};
    }
    if (!value.isArray()) {
        return {0, 0};
    }
    return {arrayElementAsInt(value, 0), arrayElementAsInt(value, 1)};
}

LayoutVector UIResolvedDef::getLayoutVector(const char* key) const {
    const Json::Value& value = getProperty(key);
    LayoutVector vector;
    if (value.isNull()) {
        vector.x.terms.push_back({LayoutUnit::Pixels, 0.0f, LayoutOperator::Add});
        vector.y.terms.push_back({LayoutUnit::Pixels, 0.0f, LayoutOperator::Add});
    } else if (value.isArray()) {
        vector.x = LayoutExpression::parse(value, 0, LayoutUnit::PercentOfWidth);
        vector.y = LayoutExpression::parse(value, 1, LayoutUnit::PercentOfHeight);
    }
    return vector;
}

AnchorPoint UIResolvedDef::getAnchor(const char* key) const {
    static constexpr std::string_view kWords[] = {"top_left",     "top_middle",   "top_right",
                                                  "right_middle", "bottom_right", "bottom_middle",
                                                  "bottom_left",  "left_middle",  "center"};
    const std::string word = getString(key);
    for (size_t i = 0; i < std::size(kWords); ++i) {
        if (word == kWords[i]) {
            return static_cast<AnchorPoint>(i);
        }
    }
    return AnchorPoint::Center;
}

int32_t UIResolvedDef::getTextAlignment(const char* key) const {
    const std::string word = getString(key);
    if (word == "left") {
        return 0;
    }
    return word == "right" ? 1 : 2;
}

DragDirection UIResolvedDef::getDragDirection(const char* key) const {
    const std::string word = getString(key);
    if (word == "horizontal") {
        return DragDirection::Horizontal;
    }
    if (word == "vertical") {
        return DragDirection::Vertical;
    }
    return word == "both" ? DragDirection::Both : DragDirection::None;
}

int32_t UIResolvedDef::getFontSize(const char* key) const {
    return getString(key) == "small" ? 0 : 1;
}
