#pragma once

#include <cstdint>
#include <string>

// One token of a command line, with the number it stands for.
//
// The text is read like "%d": leading white space, an optional sign and
// digits; anything after the digits is ignored ("12abc" is 12). An empty or
// all-white text is the number 0. Otherwise "[a:b]" with numbers a < b is a
// random number in [a, b), drawn from a process-wide generator seeded from
// the clock. Anything else is no number (value 0).
struct ArgumentToken {
    ArgumentToken() = default;
    explicit ArgumentToken(std::string text);

    std::string text;
    int32_t value = 0;
    int32_t isNumber = 0;
    bool isEmpty = true;
};
