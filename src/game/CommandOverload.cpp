/*
 * Checks a tokenized command line against one form's parameter count and number requirements.
 */
#include "game/CommandOverload.h"

#include "util/Util.h"

#include <utility>

CommandOverload::CommandOverload(std::vector<int32_t> parameterKinds, int32_t required, Handler handler)
    : parameterKinds(std::move(parameterKinds)), required(required), handler(std::move(handler)) {}

std::string CommandOverload::checkParameters(const std::vector<ArgumentToken>& arguments) const {
    const size_t present = arguments.empty() ? 0 : arguments.size() - 1;
    // Compared as signed, so a negative required would not turn into a huge unsigned count.
    if (static_cast<int64_t>(present) < required) {
        return "Error: Not enough parameters, expected " + Util::toString(required);
    }
    // Both bounds matter: absent optional parameters go unchecked, and surplus arguments are
    // ignored. Parameter 0 is arguments[1].
    for (size_t i = 0; i < parameterKinds.size() && i < present; ++i) {
        if (parameterKinds[i] != 0 && arguments[i + 1].isNumber == 0) {
            return "Error: Expected a number for parameter " + Util::toString(static_cast<int32_t>(i));
        }
    }
    return {};
}
