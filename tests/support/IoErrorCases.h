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

// Whether a failed operation (FaultInjectionEnv::lastFailure) must reach the
// caller of what ran it: the steps on the way to the disk. Others the
// database may pass over where nothing depends on them (a table's filter
// that could not be read, a file it no longer needs that could not be
// removed), which the checks of what it holds afterwards cover.
//
// PosixEnv keeps a failed folder sync after a rename (the database's
// CURRENT) for the next sync of a file in the folder to report: with
// `syncedWrites` false (writes that are not synced) it shows only at the
// next synced write, so a caller that made none need not hear of it.
//
// The key list beside the database (DBKeyList) holds no record: a write of
// it that fails stops the list and loses nothing of the world.
inline bool mustReport(const std::string& failure, bool syncedWrites = true) {
    if (!syncedWrites && failure.rfind("syncFolder ", 0) == 0 && failure.ends_with("/db")) {
        return false;
    }
    if (failure.find("/db/KEYLIST") != std::string::npos) {
        return false;
    }
    for (const char* operation : {"NewWritableFile ", "Append ", "Flush ", "Sync ", "Close ", "syncFile ",
                                  "syncFolder ", "LockFile "}) {
        if (failure.rfind(operation, 0) == 0) {
            return true;
        }
    }
    // The database's text log is never kept: moving it aside may fail
    // unheard.
    return failure.rfind("RenameFile ", 0) == 0 && !failure.ends_with("/LOG");
}
