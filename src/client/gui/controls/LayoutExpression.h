#pragma once

#include <json/value.h>

#include <cstdint>
#include <utility>
#include <vector>

enum class LayoutUnit : int32_t {
    Pixels = 0,
    PercentOfWidth = 1,  // a fraction of the parent's width (1.0 is 100 %)
    PercentOfHeight = 2, // a fraction of the parent's height
};

// How a term joins the result of the terms before it; no precedence.
enum class LayoutOperator : int32_t {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
};

struct LayoutTerm {
    LayoutUnit unit = LayoutUnit::Pixels;
    float value = 0.0f;
    LayoutOperator op = LayoutOperator::Add;

    constexpr bool operator==(const LayoutTerm&) const = default;
};

// One axis of a size or an offset of a UI definition: terms such as
// "100% - 10px", evaluated in order against the parent's rectangle.
struct LayoutExpression {
    std::vector<LayoutTerm> terms;

    bool operator==(const LayoutExpression&) const = default;

    // Element `index` of a layout vector: a number (or a boolean) is that
    // many pixels; a string is lower-cased, cut at the tokens "%", "px",
    // "x", "y", "+", "-", "*", "/" and read into terms, a percentage
    // measuring `defaultPercent` unless "x" or "y" follows it; anything else
    // is 0 pixels. A number not followed by "px" or "%" makes no term.
    static LayoutExpression parse(const Json::Value& array, Json::ArrayIndex index,
                                  LayoutUnit defaultPercent);

    // Each term's amount (its value, times the parent's width or height for
    // a percentage) joined to the running result by its operator.
    float evaluate(float parentWidth, float parentHeight) const;
    static std::pair<float, float> evaluate(const LayoutExpression& x, const LayoutExpression& y,
                                            float parentWidth, float parentHeight);
};

// The x and y expressions of "offset" or "size".
struct LayoutVector {
    LayoutExpression x;
    LayoutExpression y;

    bool operator==(const LayoutVector&) const = default;
};
