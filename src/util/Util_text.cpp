/*
 * Fills in placeholders, measures and cuts UTF-8 text, and splits strings. Both UTF-8 functions
 * walk the text through one decoder, whose zero result ends their loops. The two splitters that
 * return a vector start from splitString; splitByTokens then scans each line for operators.
 */
#include "util/Util.h"

#include <utf8proc.h>

#include <array>

namespace {

constexpr char32_t kColourCodeMark = 0x00A7;

// The operator tokens of size expressions, in the order the user-interface
// definitions list them.
constexpr std::array<std::string_view, 8> kSizeExpressionTokens = {"%", "px", "x", "y", "+", "-", "*", "/"};

// Decodes the code point at text[at]; returns its byte length, or 0 at the end
// of the text or at an invalid sequence.
size_t _decodeUtf8(std::string_view text, size_t at, char32_t& codePoint) {
    if (at >= text.size()) {
        return 0;
    }
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                                static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
    // utf8proc reports an invalid sequence as a negative number; it is folded into 0 because
    // callers add the result to their offset.
    if (n <= 0) {
        return 0;
    }
    codePoint = static_cast<char32_t>(cp);
    return static_cast<size_t>(n);
}

} // namespace

namespace Util {

std::string substituteParams(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    size_t nextParam = 0;
    bool placeholderPending = false;
    bool literalNext = false;
    for (char c : text) {
        // A "%" is settled only once the next byte is known, which tells "%%" from a parameter.
        // With "5" as the parameter, "%s left" gives "5s left"; when the parameters have run out,
        // the "%" vanishes and the "s" stays.
        if (placeholderPending) {
            placeholderPending = false;
            if (c == '%') {
                out.push_back('%');
            } else {
                if (nextParam < params.size()) {
                    out.append(params[nextParam++]);
                }
                // The byte goes out without a further look, so a 0x7F directly after a placeholder
                // shields nothing.
                out.push_back(c);
            }
        } else if (literalNext) {
            literalNext = false;
            out.push_back(c);
        } else if (c == '\x7F') {
            // The shield works for one byte only: a "%" after it is copied and takes no parameter.
            literalNext = true;
            out.push_back(c);
        } else if (c == '%') {
            placeholderPending = true;
        } else {
            out.push_back(c);
        }
    }
    if (placeholderPending && nextParam < params.size()) {
        out.append(params[nextParam]);
    }
    return out;
}

uint32_t utf8Length(std::string_view text) {
    uint32_t count = 0;
    size_t at = 0;
    char32_t cp = 0;
    for (size_t n = _decodeUtf8(text, at, cp); n > 0; n = _decodeUtf8(text, at, cp)) {
        at += n;
        // The mark and the byte behind it add nothing: "§aHi" counts as 2. The bounds check covers
        // a mark that ends the text.
        if (cp == kColourCodeMark) {
            if (at < text.size()) {
                ++at;
            }
        } else {
            ++count;
        }
    }
    return count;
}

std::string utf8Substring(std::string_view text, int32_t count) {
    size_t at = 0;
    char32_t cp = 0;
    // Colour codes are not skipped here, unlike in utf8Length: two code points of "§aHi" are "§a".
    // A negative count leaves only the decoder to end the loop.
    for (int32_t taken = 0; count < 0 || taken < count; ++taken) {
        const size_t n = _decodeUtf8(text, at, cp);
        if (n == 0) {
            break;
        }
        at += n;
    }
    return std::string(text.substr(0, at));
}

void splitString(std::string_view text, char delimiter, std::vector<std::string>& out) {
    size_t from = 0;
    // After a delimiter at the very end, from equals the size and the loop stops without an empty
    // piece: "a,,b," split at "," gives "a", "" and "b".
    while (from < text.size()) {
        const size_t at = text.find(delimiter, from);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(from));
            return;
        }
        out.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::vector<std::string> splitBySpace(std::string_view text) {
    std::vector<std::string> out;
    splitString(text, ' ', out);
    return out;
}

std::vector<std::string> splitByTokens(std::string_view text) {
    std::vector<std::string> lines;
    splitString(text, '\n', lines);
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string current;
        for (char c : line) {
            current.push_back(c);
            std::string_view longest;
            for (std::string_view token : kSizeExpressionTokens) {
                // Only the end of current can hold a new token, as earlier ones were cut out when
                // they appeared. For "2px" both "x" and "px" match at the last byte; the longer
                // wins, giving "2" and "px" instead of "2p" and "x".
                if (token.size() > longest.size() && current.ends_with(token)) {
                    longest = token;
                }
            }
            if (!longest.empty()) {
                // Skips the empty piece when a token directly follows another or opens the line.
                if (current.size() > longest.size()) {
                    out.emplace_back(current.substr(0, current.size() - longest.size()));
                }
                out.emplace_back(longest);
                current.clear();
            }
        }
        // Text after the last token ends with its line, so no piece spans a line break.
        if (!current.empty()) {
            out.push_back(std::move(current));
        }
    }
    return out;
}

} // namespace Util
