#pragma once

#include <string_view>

namespace zge {

// Drains the GL error flags after a creation, map or upload call and logs
// each failure with `what`; the caller carries on. True when there was none.
bool checkGLError(std::string_view what);

} // namespace zge
