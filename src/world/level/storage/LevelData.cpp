/*
 * Converts a world's settings between their fields, a compound tag and the old bit stream. A new
 * world is filled from its level settings, with a spawn given or searched for; an existing one
 * comes through load or loadOld. save and load share their key names, so a key renamed in one must
 * be renamed in the other. Seed and start count are widened to unsigned 64-bit values on the way
 * out and cut back to 32 bits on the way in.
 */
#include "world/level/storage/LevelData.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "world/level/biome/BiomeSource.h"

#include <ctime>

namespace {

// The unsigned 32-bit value, as "RandomSeed" and "worldStartCount" hold it.
int64_t _zeroExtended(int32_t value) {
    // The step through uint32_t prevents sign extension: -1 becomes 4294967295, not a 64-bit -1.
    return static_cast<int64_t>(static_cast<uint32_t>(value));
}

// Undoes _zeroExtended: 4294967295 becomes -1 again. Higher bits are dropped, so 4294967301 gives
// 5.
int32_t _low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

LevelData::LevelData() = default;

LevelData::LevelData(const LevelSettings& settings, std::string levelName, GeneratorType generator,
                     std::optional<TilePos> spawn, bool hasBeenLoadedInCreative)
    : levelName(std::move(levelName)), seed(settings.seed), rainTime(kNewWorldRainTime),
      lightningTime(kNewWorldLightningTime), gameType(settings.gameType), spawnMobs(settings.gameType == 0),
      generator(generator), hasBeenLoadedInCreative(hasBeenLoadedInCreative) {
    // The parameter hides the member of the same name, hence this->spawn for the field.
    if (spawn) {
        this->spawn = *spawn;
    } else {
        // Built only when no spawn was given. seed is the member here, already set by the
        // initialiser list.
        BiomeSource biomes(static_cast<uint32_t>(seed), static_cast<int32_t>(generator));
        this->spawn = biomes.findSpawnPosition();
    }
    limitedWorldOrigin = this->spawn;
}

// The fields first take their defaults and are then assigned, so operator= is the single list of
// what a copy carries.
LevelData::LevelData(const LevelData& other) {
    *this = other;
}

// A field added to the class must be added here too, or copies silently miss it. The move
// operations are defaulted and need no such care.
LevelData& LevelData::operator=(const LevelData& other) {
    if (this == &other) {
        return *this;
    }
    levelName = other.levelName;
    storageVersion = other.storageVersion;
    currentTick = other.currentTick;
    seed = other.seed;
    spawn = other.spawn;
    limitedWorldOrigin = other.limitedWorldOrigin;
    time = other.time;
    lastPlayed = other.lastPlayed;
    playerTag = other.playerTag.copyTo();
    rainLevel = other.rainLevel;
    rainTime = other.rainTime;
    lightningLevel = other.lightningLevel;
    lightningTime = other.lightningTime;
    gameType = other.gameType;
    spawnMobs = other.spawnMobs;
    dayCycleStopTime = other.dayCycleStopTime;
    generator = other.generator;
    worldStartCount = other.worldStartCount;
    hasBeenLoadedInCreative = other.hasBeenLoadedInCreative;
    saveMarker = other.saveMarker;
    return *this;
}

void LevelData::save(CompoundTag& tag) const {
    tag.putInt64("RandomSeed", _zeroExtended(seed));
    tag.putInt("GameType", gameType);
    tag.putInt("SpawnX", spawn.x);
    tag.putInt("SpawnY", spawn.y);
    tag.putInt("SpawnZ", spawn.z);
    // Widened with its sign, unlike the seed; load keeps the low 32 bits, which restores negative
    // times as well.
    tag.putInt64("Time", time);
    tag.putInt64("LastPlayed", static_cast<int64_t>(std::time(nullptr)));
    tag.putString("LevelName", levelName);
    tag.putInt("StorageVersion", storageVersion);
    tag.putInt("Platform", kPlatform);
    tag.putByte("spawnMobs", spawnMobs ? 1 : 0);
    tag.putInt("Generator", static_cast<int32_t>(generator));
    tag.putInt("LimitedWorldOriginX", limitedWorldOrigin.x);
    tag.putInt("LimitedWorldOriginY", limitedWorldOrigin.y);
    tag.putInt("LimitedWorldOriginZ", limitedWorldOrigin.z);
    tag.putInt("DayCycleStopTime", dayCycleStopTime);
    tag.putInt64("worldStartCount", _zeroExtended(worldStartCount));
    tag.putInt64("currentTick", currentTick);
    tag.putFloat("rainLevel", rainLevel);
    tag.putInt("rainTime", rainTime);
    tag.putFloat("lightningLevel", lightningLevel);
    tag.putInt("lightningTime", lightningTime);
    tag.putByte("hasBeenLoadedInCreative", hasBeenLoadedInCreative ? 1 : 0);
    tag.putInt64(kSaveMarkerKey, saveMarker);
}

std::unique_ptr<CompoundTag> LevelData::createTag() const {
    auto tag = std::make_unique<CompoundTag>();
    save(*tag);
    return tag;
}

void LevelData::load(const CompoundTag& tag) {
    seed = _low32(tag.getInt64("RandomSeed"));
    // Has to be read before spawnMobs below, which depends on it.
    gameType = tag.getInt("GameType");
    spawn = {tag.getInt("SpawnX"), tag.getInt("SpawnY"), tag.getInt("SpawnZ")};
    time = _low32(tag.getInt64("Time"));
    lastPlayed = tag.getInt64("LastPlayed");
    levelName = tag.getString("LevelName");
    storageVersion = tag.getInt("StorageVersion");
    // An unknown generator would leave the world without terrain.
    const int32_t storedGenerator = tag.getInt("Generator");
    generator = isKnownGeneratorType(storedGenerator) ? static_cast<GeneratorType>(storedGenerator)
                                                      : GeneratorType::Infinite;
    currentTick = tag.getInt64("currentTick");
    // A missing key would read as 0, which is a valid fixed time and would stop the day cycle, so
    // its presence is tested first.
    dayCycleStopTime = tag.contains("DayCycleStopTime") ? tag.getInt("DayCycleStopTime") : -1;
    // The X key stands for all three: when it is there but Y or Z is missing, that coordinate
    // reads as 0.
    if (tag.contains("LimitedWorldOriginX")) {
        limitedWorldOrigin = {tag.getInt("LimitedWorldOriginX"), tag.getInt("LimitedWorldOriginY"),
                              tag.getInt("LimitedWorldOriginZ")};
    } else {
        // A fixed position, independent of the spawn loaded above.
        limitedWorldOrigin = {128, 64, 128};
    }
    // The stored byte counts only for game type 1. A survival world saved with spawnMobs 0 still
    // loads with true.
    spawnMobs = gameType != 1 || tag.getBoolean("spawnMobs");
    // Without this test, a tag lacking the compound would replace the player already held.
    if (tag.contains("Player", Tag::Compound)) {
        playerTag = tag.getCompound("Player").copyTo();
    }
    // A stored 4294967295 also comes back as -1, so a count never set survives a save and load
    // unchanged.
    worldStartCount = tag.contains("worldStartCount") ? _low32(tag.getInt64("worldStartCount")) : -1;
    // This key decides for all four weather values. A file without it gets the countdowns of a new
    // world rather than 0.
    if (tag.contains("rainLevel")) {
        rainLevel = tag.getFloat("rainLevel");
        rainTime = tag.getInt("rainTime");
        lightningLevel = tag.getFloat("lightningLevel");
        lightningTime = tag.getInt("lightningTime");
    } else {
        rainLevel = 0;
        rainTime = kNewWorldRainTime;
        lightningLevel = 0;
        lightningTime = kNewWorldLightningTime;
    }
    hasBeenLoadedInCreative = tag.getBoolean("hasBeenLoadedInCreative");
    saveMarker = tag.getInt64(kSaveMarkerKey);
}

// Everything is read into locals and assigned only after the last required read succeeded, so a
// stream that ends early changes no field. The chained reads follow the order of the stream, and
// the first failure stops them.
bool LevelData::loadOld(RakNet::BitStream& stream) {
    int32_t oldSeed = 0;
    TilePos oldSpawn;
    int32_t oldTime = 0;
    int64_t oldLastPlayed = 0;
    RakNet::RakString oldName;
    if (!stream.Read(oldSeed) || !stream.Read(oldSpawn.x) || !stream.Read(oldSpawn.y) ||
        !stream.Read(oldSpawn.z) || !stream.Read(oldTime) || !stream.Read(oldLastPlayed) ||
        !stream.Read(oldName)) {
        return false;
    }
    // Starts from the current value, which stays when the stream has no bits left after the name.
    bool creative = hasBeenLoadedInCreative;
    if (stream.GetNumberOfUnreadBits() > 0) {
        stream.Read(creative);
    }
    seed = oldSeed;
    spawn = oldSpawn;
    time = oldTime;
    lastPlayed = oldLastPlayed;
    levelName = oldName.C_String();
    hasBeenLoadedInCreative = creative;
    // For version 1, LegacyChunkStorage copies no light blocks from the old chunks.
    storageVersion = 1;
    return true;
}
