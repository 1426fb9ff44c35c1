#pragma once

#include <source_location>
#include <string_view>

namespace DebugUtils {

// The engine's assertion handler. Logs what failed, then breaks into an
// attached debugger; with no debugger (or once the developer continues) it
// returns and the caller carries on. `extra` may be null. Any thread.
void defaultAssertHandler(std::string_view message, std::string_view condition, const char* extra, int line,
                          std::string_view file, std::string_view function);

// True when a debugger (a ptrace tracer) is attached to this process.
bool isDebuggerAttached();

// Reports a failed check through defaultAssertHandler, with the caller's
// position in the message as the engine's checks do.
void reportFailedCheck(std::string_view condition, std::string_view message, std::source_location where);

} // namespace DebugUtils

// Checks an assumption of the code (never input from a file or a peer). A
// failed check is reported and execution continues.
#define KUBRIN_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::DebugUtils::reportFailedCheck(#condition, (message), std::source_location::current());         \
        }                                                                                                    \
    } while (false)
