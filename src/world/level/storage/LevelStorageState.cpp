/*
 * Maps a storage's state to a message key; the overload for a whole result delegates here unless
 * the database is held.
 */
#include "world/level/storage/LevelStorageState.h"

const char* getLevelStorageErrorKey(LevelStorageState state) {
    switch (state) {
    case LevelStorageState::Corrupted: return "worldError.corrupted";
    case LevelStorageState::NotFound: return "worldError.notFound";
    case LevelStorageState::IOError: return "worldError.IO";
    case LevelStorageState::NotSupported: return "worldError.notSupported";
    case LevelStorageState::InvalidArgument: return "worldError.invalidArguments";
    // Ok lands here too, so ask only after a failed open.
    default: return "worldError.unknown";
    }
}

const char* getLevelStorageErrorKey(const LevelStorageResult& result) {
    // Tested first: a held database also has state IOError and would otherwise give
    // "worldError.IO".
    return result.isHeldElsewhere() ? "worldError.inUse" : getLevelStorageErrorKey(result.state);
}
