#pragma once

#include <cstdint>
#include <string>

// The condition of a world's storage: the outcome of opening its database,
// or Corrupted after a failed write.
enum class LevelStorageState : int32_t {
    Ok = 0,
    Corrupted = 1, // also every failed write, and a record or "level.dat" that does not decode
    NotFound = 2,
    IOError = 3, // also a database that another open holds, and a read that failed
    NotSupported = 4,
    InvalidArgument = 5,
    Unknown = 6, // any other failure; also a world without any storage
};

// The text of the IOError a database gives when another open holds its LOCK.
inline constexpr const char* kDatabaseHeldText = "held by another open of this database";

struct LevelStorageResult {
    LevelStorageState state = LevelStorageState::Unknown;
    // The database's text of the status that set the state; "OK" after a
    // successful open.
    std::string message;
    // What was repaired when the storage opened, and why; empty when
    // nothing was.
    std::string repairs;

    // Whether the open failed because another open (in this program or
    // another) holds the database.
    bool isHeldElsewhere() const {
        return state == LevelStorageState::IOError && message.ends_with(kDatabaseHeldText);
    }
};

// The localisation key of the message shown for a world that cannot be
// opened: "worldError.corrupted", "worldError.notFound", "worldError.IO",
// "worldError.notSupported", "worldError.invalidArguments", else
// "worldError.unknown".
const char* getLevelStorageErrorKey(LevelStorageState state);
// As above, but "worldError.inUse" for a database another open holds.
const char* getLevelStorageErrorKey(const LevelStorageResult& result);
