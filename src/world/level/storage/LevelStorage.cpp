#include "world/level/storage/LevelStorage.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"

namespace {

std::string _toRootTagBytes(const CompoundTag* tag) {
    std::string bytes;
    if (tag != nullptr) {
        StringByteOutput out(bytes);
        Tag::writeRootCompound(tag, out);
    }
    return bytes;
}

} // namespace

std::string LevelStorage::loadData(const std::string& /*key*/) {
    return {};
}

void LevelStorage::saveTag(const std::string& key, const CompoundTag* tag) {
    saveData(key, _toRootTagBytes(tag));
}

void LevelStorage::savePlayerTag(const std::string& playerName, const CompoundTag* tag) {
    savePlayerData(playerName, _toRootTagBytes(tag));
}
