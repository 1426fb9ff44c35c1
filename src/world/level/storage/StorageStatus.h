#pragma once

#include "world/level/storage/LevelStorageState.h"

#include <cstdint>
#include <string>

namespace leveldb {
class Status;
}

// The outcome of a storage read or write: done; nothing stored there; stored
// but unreadable (damaged bytes, a record that does not decode); or the
// device or the system refused (EIO, ENOSPC, a permission, a folder that is
// a file). NotFound, Corrupt and IoError are different answers: a caller
// may replace what was never stored, never what it could not read.
//
// The message names what failed and why, in words a person can act on:
// "/worlds/w/level.dat_new: No space left on device".
class [[nodiscard]] StorageStatus {
public:
    enum class Code : uint8_t {
        Ok,
        NotFound,
        Corrupt,
        IoError,
    };

    StorageStatus() = default;
    static StorageStatus ok() { return {}; }
    static StorageStatus notFound(std::string message) { return {Code::NotFound, std::move(message)}; }
    static StorageStatus corrupt(std::string message) { return {Code::Corrupt, std::move(message)}; }
    static StorageStatus ioError(std::string message) { return {Code::IoError, std::move(message)}; }
    // A failed system call on `what` (a path): ENOENT is NotFound, any
    // other error IoError; the message is `what` and the error's text.
    static StorageStatus fromErrno(int error, const std::string& what);
    // leveldb's status: NotFound, Corruption as Corrupt, any other failure
    // as IoError. The message is leveldb's without its kind ("IO error: ").
    static StorageStatus fromLeveldb(const leveldb::Status& status);

    Code code() const { return statusCode; }
    bool isOk() const { return statusCode == Code::Ok; }
    bool isNotFound() const { return statusCode == Code::NotFound; }
    bool isCorrupt() const { return statusCode == Code::Corrupt; }
    bool isIoError() const { return statusCode == Code::IoError; }
    // Ok or NotFound: nothing stored is being missed.
    bool isReadable() const { return isOk() || isNotFound(); }
    // Empty when Ok.
    const std::string& message() const { return text; }

    // The storage state a failure of this kind leaves: Corrupted or IOError
    // (NotFound and Ok leave Ok).
    LevelStorageState toState() const;
    // The same failure, its message preceded by context and ": ".
    StorageStatus withContext(const std::string& context) const;

private:
    StorageStatus(Code code, std::string message) : statusCode(code), text(std::move(message)) {}

    Code statusCode = Code::Ok;
    std::string text;
};
