/*
 * Turns the text of a command token into a number when the token is built. The decimal scan goes
 * first and tells blank text from text that is no number; what is no number is then tried as a
 * range, whose two bounds go through the same conversion one level deeper.
 */
#include "util/ArgumentToken.h"

#include "Core/Math/Mth.h"
#include "Core/Timing/Timing.h"
#include "util/Random.h"

#include <mutex>
#include <string_view>

namespace {

// Ranges nest only as deep as this ("[1:[2:5]]" is one level); deeper text is
// no number, so that a long hostile command cannot exhaust the stack.
constexpr int32_t kMaxRangeDepth = 8;

bool _isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

enum class Scan {
    Number,
    Blank,
    NoNumber
};

// The "%d" conversion: white space, an optional sign, digits; trailing bytes
// are ignored. Values beyond int32 saturate.
Scan _scanDecimal(std::string_view text, int32_t& value) {
    size_t at = 0;
    while (at < text.size() && _isCSpace(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        return Scan::Blank;
    }
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size() || text[at] < '0' || text[at] > '9') {
        return Scan::NoNumber;
    }
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Digits stop counting once the magnitude passes 2^31, which keeps it far from int64
        // overflow yet large enough to clamp: "99999999999" stops at 9999999999 and becomes
        // 2147483647.
        if (magnitude <= INT64_C(2147483648)) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(Mth::clamp<int64_t>(signedValue, INT32_MIN, INT32_MAX));
    return Scan::Number;
}

uint32_t _nextRangeDraw() {
    static std::mutex mutex;
    static Random random(static_cast<uint32_t>(Mth::truncToInt(Timing::getTimeS() * 1000.0)));
    // The generator is shared by the whole process and a draw changes its state, so draws take
    // turns.
    std::lock_guard<std::mutex> lock(mutex);
    return random._genRandInt32();
}

bool _convert(std::string_view text, int32_t depth, int32_t& value) {
    int32_t scanned = 0;
    switch (_scanDecimal(text, scanned)) {
    case Scan::Number: value = scanned; return true;
    case Scan::Blank: value = 0; return true;
    case Scan::NoNumber: break;
    }
    if (depth >= kMaxRangeDepth || text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    // The first colon splits the range, so just the right bound can be a range itself. For
    // "[1:[2:5]]" the bounds are "1" and "[2:5]]"; the surplus bracket ends up behind the 5, where
    // the decimal scan ignores it.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    int32_t left = 0;
    int32_t right = 0;
    if (!_convert(text.substr(1, colon - 1), depth + 1, left) ||
        !_convert(text.substr(colon + 1), depth + 1, right) || left >= right) {
        return false;
    }
    // Unsigned, because the distance between two int32 values can exceed int32. It is at least 1,
    // as left < right was checked. For "[3:7]" the span is 4, and a draw of 10 gives 3 + 2 = 5.
    const uint32_t span = static_cast<uint32_t>(right) - static_cast<uint32_t>(left);
    value = static_cast<int32_t>(static_cast<uint32_t>(left) + _nextRangeDraw() % span);
    return true;
}

} // namespace

// The parameter has been moved from, so isEmpty looks at the member text, which is declared, and
// therefore initialised, before it.
ArgumentToken::ArgumentToken(std::string tokenText) : text(std::move(tokenText)), isEmpty(text.empty()) {
    int32_t converted = 0;
    if (_convert(text, 0, converted)) {
        value = converted;
        isNumber = 1;
    }
}
