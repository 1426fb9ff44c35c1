#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>

// The parameters of the tests that fail a disk operation: the error (EIO or
// ENOSPC) and whether every operation from then on fails too.
using IoErrorCase = std::tuple<int, bool>;

inline auto ioErrorCases() {
    return testing::Combine(testing::Values(EIO, ENOSPC), testing::Bool());
}

inline std::string ioErrorCaseName(const testing::TestParamInfo<IoErrorCase>& info) {
    return std::string(std::get<0>(info.param) == EIO ? "EIO" : "ENOSPC") +
           (std::get<1>(info.param) ? "FromThenOn" : "Once");
}
