#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/Vec2.h"
#include "client/gui/controls/AnchorPoint.h"
#include "client/gui/controls/LayoutExpression.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <utility>

// The control types of the definitions' "type".
enum class UIControlType : int32_t {
    Custom = 0,
    Button = 1,
    Tab = 2,
    Grid = 3,
    GridItem = 4,
    Image = 5,
    Label = 6,
    Panel = 7,
    InputPanel = 8,
    Scrollbar = 9,
    ScrollbarBox = 10,
    Screen = 11,
    Unknown = 12,
};

// A read-only view of one definition (or of one child of a definition's
// "controls"): each member is looked up in the own JSON first and in the
// base JSON second. The readers never fail: a missing member, or one of the
// wrong JSON kind, reads as the reader's fixed default.
//
// Integer values are numbers written without a fraction or an exponent that
// fit 32 signed bits; real values are numbers written with one (so the
// integer 0 is not a real 0.0).
//
// Refers into the definition repository: valid until its next load.
class UIResolvedDef {
public:
    UIResolvedDef();
    UIResolvedDef(std::string ns, std::string name, const Json::Value& own, const Json::Value& base);

    // Empty namespace and name, both JSON references on null.
    static const UIResolvedDef& empty();
    // A stored definition: both references on it, or on null when it does
    // not exist.
    static UIResolvedDef forDefinition(const std::string& ns, const std::string& name);
    // One element of the parent's "controls": a one-member object whose key
    // names the child (and its base; an empty namespace is the parent's) and
    // whose value holds the child's own members. Anything else gives the
    // empty definition.
    static UIResolvedDef createChildDef(const UIResolvedDef& parent, const Json::Value& element);

    // The own member when present and not null, else the base member, else
    // null.
    const Json::Value& getProperty(const char* key) const;

    UIControlType getDefType() const;
    std::string getString(const char* key) const;
    // A boolean; false otherwise.
    bool getBool(const char* key) const;
    // An integer value; 0 otherwise (a real such as 3.0 reads 0).
    int32_t getInt(const char* key) const;
    // A real value; 1.0 otherwise (an integer such as 0 reads 1.0).
    float getFloat(const char* key) const;
    // [r, g, b, a]; (1, 1, 1, 1) otherwise.
    Color getColor(const char* key) const;
    // [x, y]: missing (1, 1), not an array (0, 0).
    Vec2 getVec2(const char* key) const;
    std::pair<int32_t, int32_t> getIntPair(const char* key) const;
    // Missing: one term of 0 pixels per axis; not an array: both empty.
    LayoutVector getLayoutVector(const char* key) const;
    AnchorPoint getAnchor(const char* key) const;
    // left 0, right 1, center 2 (also for anything else).
    int32_t getTextAlignment(const char* key) const;
    DragDirection getDragDirection(const char* key) const;
    // "small" 0, anything else 1.
    int32_t getFontSize(const char* key) const;

    const std::string& getNamespace() const { return ns; }
    const std::string& getName() const { return name; }
    const Json::Value& getOwnJson() const { return *own; }
    const Json::Value& getBaseJson() const { return *base; }

private:
    std::string ns;
    std::string name;
    const Json::Value* own;
    const Json::Value* base;
};

// Lenient conversions of the elements of definition arrays: any number
// converts (reals truncated toward zero, clamped to the int32 range), a
// boolean is 1 or 0, anything else 0, and an element past the end 1.
float arrayElementAsFloat(const Json::Value& array, Json::ArrayIndex index);
int32_t arrayElementAsInt(const Json::Value& array, Json::ArrayIndex index);
// A number as an int32, truncated toward zero and clamped (NaN gives 0).
int32_t jsonNumberAsInt(const Json::Value& value);
