/*
 * Turns one element of a JSON layout vector into a list of terms, then folds that list into a
 * single float. Parsing needs no parent size, so one parsed expression can be evaluated again for
 * another parent rectangle. Percentages are stored as fractions, and terms join strictly left to
 * right, starting from 0.
 */
#include "client/gui/controls/LayoutExpression.h"

#include "util/Util.h"

#include <charconv>
#include <string>

namespace {

// A decimal number at the start of the piece, leading spaces skipped.
bool _readNumber(const std::string& piece, float& out) {
    size_t at = piece.find_first_not_of(' ');
    if (at == std::string::npos) {
        return false;
    }
    const char* first = piece.data() + at;
    const char* last = piece.data() + piece.size();
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::general);
    // On failure `out` keeps its old value, so in parse() an unreadable piece leaves the last
    // number standing.
    if (read.ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

LayoutExpression LayoutExpression::parse(const Json::Value& array, Json::ArrayIndex index,
                                         LayoutUnit defaultPercent) {
    LayoutExpression expression;
    // A non-array or an index past the end becomes the null value, which ends up below as one term
    // of 0 pixels.
    const Json::Value& element =
        array.isArray() && index < array.size() ? array[index] : Json::Value::nullSingleton();
    if (!element.isString()) {
        float value = 0.0f;
        if (element.isBool()) {
            value = element.asBool() ? 1.0f : 0.0f;
        } else if (element.isNumeric()) {
            value = static_cast<float>(element.asDouble());
        }
        expression.terms.push_back({LayoutUnit::Pixels, value, LayoutOperator::Add});
        return expression;
    }
    const std::vector<std::string> pieces = Util::splitByTokens(Util::toLower(element.asString()));
    // Both the number and the operator stay in force until another piece replaces them; pushing a
    // term resets neither. With a width default, "100% - 10px" becomes {PercentOfWidth, 1.0, Add}
    // and {Pixels, 10, Subtract}.
    float number = 0.0f;
    LayoutOperator op = LayoutOperator::Add;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (piece == "+") {
            op = LayoutOperator::Add;
        } else if (piece == "-") {
            op = LayoutOperator::Subtract;
        } else if (piece == "*") {
            op = LayoutOperator::Multiply;
        } else if (piece == "/") {
            op = LayoutOperator::Divide;
        } else if (piece == "px") {
            expression.terms.push_back({LayoutUnit::Pixels, number, op});
        } else if (piece == "%") {
            LayoutUnit unit = defaultPercent;
            // Looks one piece ahead for the axis; the loop then meets that "x" or "y" again and
            // passes over it.
            if (i + 1 < pieces.size() && pieces[i + 1] == "x") {
                unit = LayoutUnit::PercentOfWidth;
            } else if (i + 1 < pieces.size() && pieces[i + 1] == "y") {
                unit = LayoutUnit::PercentOfHeight;
            }
            expression.terms.push_back({unit, number * 0.01f, op});
        } else if (piece != "x" && piece != "y") {
            _readNumber(piece, number);
        }
    }
    return expression;
}

float LayoutExpression::evaluate(float parentWidth, float parentHeight) const {
    float result = 0.0f;
    // For a parent 200 wide, "100% - 10px" gives 0 + 200 - 10 = 190. Without precedence, "100% -
    // 50% / 2px" gives (200 - 100) / 2 = 50, not 150.
    for (const LayoutTerm& term : terms) {
        float amount = term.value;
        if (term.unit == LayoutUnit::PercentOfWidth) {
            amount *= parentWidth;
        } else if (term.unit == LayoutUnit::PercentOfHeight) {
            amount *= parentHeight;
        }
        switch (term.op) {
        case LayoutOperator::Add: result += amount; break;
        case LayoutOperator::Subtract: result -= amount; break;
        case LayoutOperator::Multiply: result *= amount; break;
        case LayoutOperator::Divide: result /= amount; break;
        }
    }
    return result;
}

std::pair<float, float> LayoutExpression::evaluate(const LayoutExpression& x, const LayoutExpression& y,
                                                   float parentWidth, float parentHeight) {
    // Each axis receives both parent extents because a term may measure the other one, as "50%y"
    // does in an x expression.
    return {x.evaluate(parentWidth, parentHeight), y.evaluate(parentWidth, parentHeight)};
}
