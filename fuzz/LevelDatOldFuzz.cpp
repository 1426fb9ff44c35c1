// The old "level.dat" payload (a bit stream: big-endian seed, spawn, time and
// last-played time, the name as a 16-bit length and its bytes, then an
// optional creative bit) through LevelData::loadOld, checked against a
// reading of the same bytes made here: a payload too short for its fields
// changes nothing.

#include "FuzzCheck.h"

#include "RakNet/BitStream.h"
#include "world/level/storage/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kNameAt = 28;

uint64_t bigEndian(const uint8_t* at, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        value = value << 8 | at[i];
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 16) {
        return 0;
    }
    LevelData settings;
    settings.levelName = "Untouched";
    settings.seed = 99;
    settings.storageVersion = 4;
    settings.hasBeenLoadedInCreative = (size & 1) != 0;
    const bool creativeBefore = settings.hasBeenLoadedInCreative;
    RakNet::BitStream stream(data, static_cast<unsigned int>(size), false);
    const bool loaded = settings.loadOld(stream);

    const size_t nameLength = size >= kNameAt + 2 ? bigEndian(data + kNameAt, 2) : 0;
    const size_t nameEnd = kNameAt + 2 + nameLength;
    FUZZ_CHECK(loaded == (size >= nameEnd));
    if (!loaded) {
        FUZZ_CHECK(settings.levelName == "Untouched" && settings.seed == 99 && settings.storageVersion == 4);
        FUZZ_CHECK(settings.hasBeenLoadedInCreative == creativeBefore);
        return 0;
    }
    FUZZ_CHECK(settings.storageVersion == 1);
    FUZZ_CHECK(settings.seed == static_cast<int32_t>(bigEndian(data, 4)));
    FUZZ_CHECK(settings.spawn.x == static_cast<int32_t>(bigEndian(data + 4, 4)));
    FUZZ_CHECK(settings.spawn.y == static_cast<int32_t>(bigEndian(data + 8, 4)));
    FUZZ_CHECK(settings.spawn.z == static_cast<int32_t>(bigEndian(data + 12, 4)));
    FUZZ_CHECK(settings.time == static_cast<int32_t>(bigEndian(data + 16, 4)));
    FUZZ_CHECK(settings.lastPlayed == static_cast<int64_t>(bigEndian(data + 20, 8)));
    // The name ends at its first zero byte.
    const char* name = reinterpret_cast<const char*>(data + kNameAt + 2);
    FUZZ_CHECK(settings.levelName == std::string(name, strnlen(name, nameLength)));
    const bool creative = size > nameEnd ? (data[nameEnd] & 0x80) != 0 : creativeBefore;
    FUZZ_CHECK(settings.hasBeenLoadedInCreative == creative);
    return 0;
}
