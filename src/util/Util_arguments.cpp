/*
 * Runs a three-state scanner over the text, gathering bytes in current and emitting a token when a
 * separator or closing quote ends it.
 */
#include "util/Util.h"

namespace {

bool _isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\0';
}

} // namespace

namespace Util {

std::vector<ArgumentToken> tokenizeArguments(std::string_view text) {
    enum class State {
        Between,
        Plain,
        Quoted
    };
    std::vector<ArgumentToken> tokens;
    State state = State::Between;
    std::string current;
    // Position 0 is skipped; the position just past the end reads as NUL.
    for (size_t i = 1; i <= text.size(); ++i) {
        // The extra NUL flushes the last token without code after the loop: "/a b" emits "a" at i
        // = 2 and "b" at i = 4.
        const char c = i < text.size() ? text[i] : '\0';
        switch (state) {
        case State::Between:
            if (c == '"') {
                state = State::Quoted;
            } else if (!_isSeparator(c)) {
                current.push_back(c);
                state = State::Plain;
            }
            break;
        case State::Plain:
            // A quote inside a plain token is an ordinary byte here; it groups only at the start
            // of a token.
            if (!_isSeparator(c)) {
                current.push_back(c);
                break;
            }
            tokens.emplace_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // token.
            current.clear();
            state = State::Between;
            break;
        case State::Quoted:
            // An unclosed quote ends with the text and still gives its token. A closing quote ends
            // the token at once, so "a"b gives two tokens.
            if (c != '"' && c != '\0') {
                current.push_back(c);
                break;
            }
            tokens.emplace_back(std::move(current));
            current.clear();
            state = State::Between;
            break;
        }
    }
    return tokens;
}

} // namespace Util
