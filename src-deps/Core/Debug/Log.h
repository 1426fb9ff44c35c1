#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

// The engine's diagnostic log. A line reads
//   <text> @ <tag> (<file>:<line>)
// Lines are always composed; they reach stderr only when logging is enabled
// (debug builds, or KUBRIN_LOG=1 in the environment), and a sink installed by
// a test sees every line.
namespace Log {

using Sink = std::function<void(std::string_view line)>;

void write(std::string_view text, std::string_view tag,
           std::source_location where = std::source_location::current());
// As write, but reaches stderr whether or not logging is enabled: for
// broken invariants that must never pass unseen.
void writeError(std::string_view text, std::string_view tag,
                std::source_location where = std::source_location::current());

// Composes a line without writing it.
std::string formatLine(std::string_view text, std::string_view tag, std::string_view file, unsigned line);

bool isEnabled();
void setEnabled(bool enabled);

// Replaces the sink for the calling process and returns the previous one.
// Pass an empty sink to restore the default. Not for use while other threads
// are logging.
Sink setSink(Sink sink);

} // namespace Log
