/*
 * Turns a failed assertion into error lines in the log, then stops in the debugger if one is
 * tracing the process. reportFailedCheck folds the caller's position into the message and goes
 * through defaultAssertHandler, which asks isDebuggerAttached only after everything is logged, so
 * the text is out before the trap.
 */
#include "Core/Debug/DebugUtils.h"

#include "Core/Debug/Log.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

void DebugUtils::defaultAssertHandler(std::string_view message, std::string_view condition, const char* extra,
                                      int line, std::string_view file, std::string_view function) {
    constexpr std::string_view tag = "DEFAULT_ASSERT_HANDLER";
    Log::writeError(std::string("Assertion failed: ").append(message), tag);
    Log::writeError(std::string("Condition is false: ").append(condition), tag);
    if (extra != nullptr) {
        Log::writeError(std::string("with ").append(extra), tag);
    }
    std::string where = "Function: ";
    where.append(function).append(" in ").append(file).append(" @ ").append(std::to_string(line));
    Log::writeError(where, tag);

    // With no one to catch it, SIGTRAP ends the process by default, so it is raised only under a
    // tracer.
    if (isDebuggerAttached()) {
        std::raise(SIGTRAP);
    }
}

bool DebugUtils::isDebuggerAttached() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return false;
    }
    bool attached = false;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), status) != nullptr) {
        if (std::strncmp(buffer, "TracerPid:", 10) == 0) {
            // The 10 skipped characters are the label; atoi passes over the blank after it, and a
            // tracer pid of 0 means none.
            attached = std::atoi(buffer + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

void DebugUtils::reportFailedCheck(std::string_view condition, std::string_view message,
                                   std::source_location where) {
    const std::string position =
        Log::formatLine(message, where.function_name(), where.file_name(), where.line());
    // The position line ends in a newline; the handler's lines add their own.
    const std::string_view text(position.data(), position.size() - 1);
    // The position is already in the text, so the handler's last line reads "Function:  in  @ 0"
    // for these checks.
    defaultAssertHandler(text, condition, nullptr, 0, "", "");
}
