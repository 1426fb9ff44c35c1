/*
 * Builds new strings from views for path, text and number work, mostly in a single pass.
 * Lower-casing and case-blind comparison share one ASCII mapping, so they agree on which letters
 * are equal. The number formatters rest on toString and format, and no function keeps state
 * between calls.
 */
#include "util/Util.h"

#include "Core/Math/Mth.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace {

constexpr std::string_view kSeparators = "/\\";

// Fixed ranges make the result independent of the locale and leave the bytes of multi-byte UTF-8
// characters alone.
char _asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

namespace Util {

std::string getExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string getFileName(std::string_view path) {
    const size_t sep = path.find_last_of(kSeparators);
    // Cutting the folders off first keeps a dot in a folder name from counting as the extension's:
    // "a.b/c" gives "c".
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

std::string getDirectory(std::string_view path) {
    const size_t sep = path.find_last_of(kSeparators);
    return std::string(sep == std::string_view::npos ? path : path.substr(0, sep));
}

std::string stringTrim(std::string_view text, std::string_view chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) {
        return std::string();
    }
    // This search can't fail, because first has already found a byte outside chars. For "  ab "
    // first is 2 and last is 3, so two bytes are kept.
    const size_t last = text.find_last_not_of(chars);
    return std::string(text.substr(first, last - first + 1));
}

std::string stringTrim(std::string_view text) {
    return stringTrim(text, " \t\n\r");
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = _asciiLower(c);
    }
    return out;
}

bool compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const auto ca = static_cast<unsigned char>(_asciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(_asciiLower(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    return a.size() < b.size();
}

std::wstring replaceAll(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement) {
    std::wstring out;
    // An empty pattern would match at from without moving it on, and the loop below would never
    // end; the text is returned unchanged instead.
    if (pattern.empty()) {
        return std::wstring(text);
    }
    size_t from = 0;
    for (size_t at = text.find(pattern); at != std::wstring_view::npos; at = text.find(pattern, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + pattern.size();
    }
    out.append(text.substr(from));
    return out;
}

void releaseString(std::string& text) {
    // The temporary takes over the old buffer and frees it at the end of the statement; clear()
    // would usually keep the capacity.
    std::string().swap(text);
}

std::string toString(int32_t value) {
    return std::to_string(value);
}

std::string toStringTruncated(float value) {
    return toString(Mth::truncToInt(value));
}

std::string toCompactString(int32_t value) {
    // Negative values of any size also leave here, in full.
    if (value <= 9999) {
        return toString(value);
    }
    // Division cuts instead of rounding: 12999 gives "12k", 9999999 gives "9999k" and 10000000
    // gives "10M".
    if (value > 9999999) {
        return toString(value / 1000000) + "M";
    }
    return toString(value / 1000) + "k";
}

std::string formatTickTime(int32_t ticks) {
    const int32_t minutes = ticks / 1200;
    // Whole seconds less those already counted as minutes: 3725 ticks are 186 seconds, so 3
    // minutes and 6 seconds, "3:06". Minutes run on past 59, as there is no hours field.
    const int32_t seconds = ticks / 20 - minutes * 60;
    return format("%d:%02d", minutes, seconds);
}

std::string getGameVersionString() {
    return toString(kGameVersionMajor) + "." + toString(kGameVersionMinor) + "." +
           toString(kGameVersionPatch);
}

std::string getGameVersionStringAlpha() {
    std::string text = "v";
    text += getGameVersionString();
    text += " alpha";
    return text;
}

int32_t parseDecimal(std::string_view text, int32_t& value) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 1;
        }
        // result is at most 2147483647 before this step, so the 64-bit arithmetic can't overflow
        // before the range check sees the new value.
        result = result * 10 + (c - '0');
        // Past the largest int32 the number stands for no value it could
        // give: wrapping would turn 4294967548 into 252.
        if (result > kMax) {
            return 1;
        }
    }
    value = static_cast<int32_t>(result);
    return 0;
}

std::string format(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    if (n < 0) {
        return std::string();
    }
    // vsnprintf returns the length the whole result would have had, not what it stored. For 1500
    // only 1023 bytes are valid, the last place in the buffer being the terminating NUL.
    return std::string(buffer,
                       static_cast<size_t>(n) < sizeof(buffer) ? static_cast<size_t>(n) : sizeof(buffer) - 1);
}

std::wstring toWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) {
        // Without the step through unsigned char, a byte such as 0xE9 would widen to a wrong
        // character where char is signed.
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string toNarrow(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // The unsigned cast puts negative wchar_t values above 0xFF, so they become "?" too.
        out.push_back(static_cast<uint32_t>(c) <= 0xFFu ? static_cast<char>(c) : '?');
    }
    return out;
}

} // namespace Util
