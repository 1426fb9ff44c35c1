#pragma once

#include <cstdint>
#include <string>

// One entry of the world list.
struct WorldSummary {
    std::string id;         // the world's folder name
    std::string name;       // "LevelName"
    int32_t lastPlayed = 0; // the low 32 bits of "LastPlayed", seconds since 1970
    int32_t gameType = 0;
    int32_t seed = 0;
    int64_t sizeOnDisk = 0; // bytes of every file in the world's folder, at any depth
    // A world whose "level.dat" and "level.dat_old" are there but cannot be
    // read: listed under its folder name, with why, so that it is not lost
    // from sight. The other fields but sizeOnDisk are then 0.
    bool damaged = false;
    std::string damage;
    // Of a damaged entry: the files are there but could not be read (a
    // permission, a failing disk), which says nothing of what they hold.
    bool unreadable = false;
};
