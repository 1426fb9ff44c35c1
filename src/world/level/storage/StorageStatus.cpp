/*
 * Translates system and leveldb errors into the storage's own few outcomes, and those into a level
 * state, keeping the message readable as it is passed up.
 */
#include "world/level/storage/StorageStatus.h"

#include <leveldb/status.h>

#include <cerrno>
#include <system_error>

StorageStatus StorageStatus::fromErrno(int error, const std::string& what) {
    std::string message = what + ": " + std::generic_category().message(error);
    return error == ENOENT ? notFound(std::move(message)) : ioError(std::move(message));
}

StorageStatus StorageStatus::fromLeveldb(const leveldb::Status& status) {
    if (status.ok()) {
        return ok();
    }
    std::string message = status.ToString();
    // "IO error: /w/db/000005.log: No space left on device" without its kind.
    if (const size_t colon = message.find(": "); colon != std::string::npos) {
        // Only the first ": " ends the kind, so later ones in the message stay.
        message.erase(0, colon + 2);
    }
    if (status.IsNotFound()) {
        return notFound(std::move(message));
    }
    if (status.IsCorruption()) {
        return corrupt(std::move(message));
    }
    // Kinds without a counterpart here, such as an invalid argument, also end up as IO errors.
    return ioError(std::move(message));
}

LevelStorageState StorageStatus::toState() const {
    switch (statusCode) {
    case Code::Corrupt: return LevelStorageState::Corrupted;
    case Code::IoError: return LevelStorageState::IOError;
    default: return LevelStorageState::Ok;
    }
}

StorageStatus StorageStatus::withContext(const std::string& context) const {
    if (isOk()) {
        return *this;
    }
    // Each caller's context goes in front: "b" wrapped in "a" and then "c" reads "c: a: b".
    return {statusCode, text.empty() ? context : context + ": " + text};
}
