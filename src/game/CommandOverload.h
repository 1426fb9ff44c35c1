#pragma once

#include "util/ArgumentToken.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One registered form of a chat command: what its parameters must be and
// what it does. The argument list it is given holds the whole command line
// first, then the parameters.
class CommandOverload {
public:
    // Does the command; returns the text to show.
    using Handler = std::function<std::string(const std::vector<ArgumentToken>& arguments)>;

    // parameterKinds: one per parameter; non-zero means it must be a number.
    // required: how many parameters must be present.
    CommandOverload(std::vector<int32_t> parameterKinds, int32_t required, Handler handler);

    // Empty when the parameters (the arguments after the first) fit this
    // form; else "Error: Not enough parameters, expected <required>" or
    // "Error: Expected a number for parameter <i>" (i from 0) for the first
    // present parameter that must be a number and is none.
    std::string checkParameters(const std::vector<ArgumentToken>& arguments) const;

    std::vector<int32_t> parameterKinds;
    int32_t required;
    Handler handler;
};
