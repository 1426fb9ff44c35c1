#pragma once

#include <string>
#include <string_view>

namespace zge {

// Raises a broken engine invariant through the default assertion handler
// with `message` as its text. The handler returns; so does this, and the
// caller goes on as its comment says.
void assertFailed(std::string_view condition, std::string_view message, int line, std::string_view file,
                  std::string_view function);

} // namespace zge

#define ZGE_ASSERT(condition, message)                                                                       \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::zge::assertFailed(#condition, (message), __LINE__, __FILE__, __func__);                        \
        }                                                                                                    \
    } while (false)
