#pragma once

#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "world/level/GeneratorType.h"
#include "world/level/LevelSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RakNet {
class BitStream;
}

// A world's settings and clock, as "level.dat" keeps them (see
// LevelStorage for the file). A plain value: not synchronised, one thread at
// a time.
//
// Storage versions: 1 to 3, a world whose chunks still lie in the legacy
// chunk files (1 is also the old bit-stream form of "level.dat"); 4, chunks in
// the world database. New worlds get kCurrentStorageVersion.
class LevelData {
public:
    static constexpr int32_t kCurrentStorageVersion = 4;
    // The constant stored under "Platform".
    static constexpr int32_t kPlatform = 2;
    static constexpr int32_t kNewWorldRainTime = 38400;
    static constexpr int32_t kNewWorldLightningTime = 76800;
    // The key of saveMarker.
    static constexpr const char* kSaveMarkerKey = "SaveMarker";

    // The defaults of a world whose file holds nothing.
    LevelData();
    // A new world: seed and game type from the settings; mobs spawn exactly
    // in survival; the spawn is the given one, else the one the biome source
    // of that seed and generator finds; the limited world is centred on it.
    LevelData(const LevelSettings& settings, std::string levelName, GeneratorType generator,
              std::optional<TilePos> spawn, bool hasBeenLoadedInCreative);

    LevelData(const LevelData& other);
    LevelData& operator=(const LevelData& other);
    LevelData(LevelData&&) noexcept = default;
    LevelData& operator=(LevelData&&) noexcept = default;

    // Writes every key but "Player"; "LastPlayed" is the current calendar
    // time in seconds since 1970, whatever lastPlayed holds.
    void save(CompoundTag& tag) const;
    std::unique_ptr<CompoundTag> createTag() const;
    // Reads every key. A key of the wrong type reads as 0 (false, empty);
    // a missing one gives the default that the field's comment names, else
    // 0. playerTag keeps its value unless "Player" is a compound.
    void load(const CompoundTag& tag);
    // Reads the old bit-stream form (network byte order): seed, spawn x, y,
    // z, time, last played (64 bits), the level name as a RakNet string and,
    // when one more bit is there, hasBeenLoadedInCreative. On success the
    // storage version becomes 1 and nothing else changes; false, with the
    // data untouched, when the stream ends early.
    bool loadOld(RakNet::BitStream& stream);

    std::string levelName;
    int32_t storageVersion = kCurrentStorageVersion;
    int64_t currentTick = 0;
    int32_t seed = 0; // stored as its unsigned 32-bit value
    TilePos spawn{128, 64, 128};
    // Missing in a file: (128, 64, 128).
    TilePos limitedWorldOrigin = LevelSettings::UNSET_POS;
    int32_t time = 0;
    int64_t lastPlayed = 0;
    // The local player of an old world, read from "Player" and never
    // written back; the world storage moves it into the database.
    CompoundTag playerTag;
    // Missing "rainLevel" in a file: rainTime 38400 and lightningTime 76800.
    float rainLevel = 0;
    int32_t rainTime = 0;
    float lightningLevel = 0;
    int32_t lightningTime = 0;
    int32_t gameType = 1; // 0 survival, 1 creative
    // Loads as true for every game type but creative.
    bool spawnMobs = false;
    // The fixed time of day, or below 0 while the day cycle runs. Missing in
    // a file: -1.
    int32_t dayCycleStopTime = -1;
    // Unknown values load as Infinite.
    GeneratorType generator = GeneratorType::Infinite;
    // Stored as its unsigned 32-bit value. Missing in a file: -1.
    int32_t worldStartCount = -1;
    bool hasBeenLoadedInCreative = false;
    // The number of the last save that the world database holds for certain
    // (DBStorage keeps it); 0 for none, and in files written before it.
    int64_t saveMarker = 0;
};
