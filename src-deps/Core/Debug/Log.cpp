/*
 * Composes one line per log call and hands it to a single destination: the installed sink, or
 * stderr when there is none. write and writeError differ only in the flag they give _emit, which
 * lets errors past the enabled switch. Switch and sink are function-local statics, so they are
 * ready even for calls made during static initialisation.
 */
#include "Core/Debug/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool enabledByDefault() {
#ifdef NDEBUG
    // An unset, empty or "0" variable leaves logging off; other text turns it on, even "no".
    const char* env = std::getenv("KUBRIN_LOG");
    return env != nullptr && std::strcmp(env, "0") != 0 && *env != '\0';
#else
    return true;
#endif
}

std::atomic<bool>& enabledFlag() {
    static std::atomic<bool> enabled{enabledByDefault()};
    return enabled;
}

Log::Sink& sinkSlot() {
    static Log::Sink sink;
    return sink;
}

} // namespace

std::string Log::formatLine(std::string_view text, std::string_view tag, std::string_view file,
                            unsigned line) {
    std::string out;
    // 24 bytes cover the 8 fixed characters and a line number of up to 10 digits, so appending
    // does not reallocate.
    out.reserve(text.size() + tag.size() + file.size() + 24);
    out += text;
    out += " @ ";
    out += tag;
    out += " (";
    out += file;
    out += ':';
    out += std::to_string(line);
    out += ")\n";
    return out;
}

namespace {

void _emit(std::string_view text, std::string_view tag, std::source_location where, bool always) {
    const std::string line = Log::formatLine(text, tag, where.file_name(), where.line());
    // A sink replaces stderr, for errors too, and ignores the enabled switch.
    if (const Log::Sink& sink = sinkSlot()) {
        sink(line);
        return;
    }
    if (always || Log::isEnabled()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

} // namespace

void Log::write(std::string_view text, std::string_view tag, std::source_location where) {
    _emit(text, tag, where, false);
}

void Log::writeError(std::string_view text, std::string_view tag, std::source_location where) {
    _emit(text, tag, where, true);
}

bool Log::isEnabled() {
    // The flag guards no other data, so relaxed ordering is enough.
    return enabledFlag().load(std::memory_order_relaxed);
}

void Log::setEnabled(bool enabled) {
    enabledFlag().store(enabled, std::memory_order_relaxed);
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}
