// Whole "level.dat" files, in the tag form and the old bit-stream form,
// through the decoder: a file that does not decode leaves the settings as
// they were; one that decodes is written back (always in the tag form) to a
// file that decodes to the same settings. What decoding holds stays in
// proportion to the file.

#include "AllocationMeter.h"
#include "FuzzCheck.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

// Everything a save writes but the time of writing, and the old local
// player, which is read and never written.
std::string settingsOf(const LevelData& data) {
    const std::unique_ptr<CompoundTag> tag = data.createTag();
    tag->remove("LastPlayed");
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(tag.get(), out);
    Tag::writeRootCompound(&data.playerTag, out);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LevelData settings;
    settings.levelName = "Untouched";
    settings.seed = 1234;
    const std::string before = settingsOf(settings);

    bool decoded = false;
    {
        AllocationMeter meter;
        decoded = LevelStorage::_decodeLevelDat(bytes, settings);
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    if (!decoded) {
        FUZZ_CHECK(settingsOf(settings) == before);
        return 0;
    }
    settings.playerTag = CompoundTag();
    const std::string written = LevelStorage::_encodeLevelDat(settings);
    LevelData again;
    FUZZ_CHECK(LevelStorage::_decodeLevelDat(written, again));
    FUZZ_CHECK(settingsOf(again) == settingsOf(settings));
    return 0;
}
