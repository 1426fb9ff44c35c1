#pragma once

#include <utf8proc.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// The font's walk over UTF-8 text.
namespace FontText {

enum class Step {
    Next,
    // Also passes over the byte after the code point (a format code), when
    // there is one.
    SkipByte,
    Stop,
};

// Calls fn(code point, byte offset, byte length) for each code point in
// order, up to the end, the first sequence the decoder rejects, or a Stop.
template <class Fn>
void forEachCodePoint(std::string_view text, Fn&& fn) {
    size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             static_cast<utf8proc_ssize_t>(text.size() - at), &c);
        if (length <= 0) {
            return;
        }
        const Step step = fn(static_cast<uint32_t>(c), at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        if (step == Step::Stop) {
            return;
        }
        if (step == Step::SkipByte && at < text.size()) {
            ++at;
        }
    }
}

// The pages hold the Basic Multilingual Plane only: any code point above it
// is laid out and measured as U+FFFD.
constexpr uint32_t inPlane0(uint32_t c) {
    return c > 0xFFFF ? 0xFFFD : c;
}

} // namespace FontText
