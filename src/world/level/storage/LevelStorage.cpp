#include "world/level/storage/LevelStorage.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"
#include "world/level/chunk/ChunkSource.h"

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

std::unique_ptr<ChunkSource> LevelStorage::createChunkStorage(std::unique_ptr<ChunkSource> generator,
                                                              int32_t /*storageVersion*/) {
    return generator;
}

bool LevelStorage::sync() {
    return !isCorrupted();
}

std::string LevelStorage::loadData(const std::string& /*key*/) {
    return {};
}

void LevelStorage::saveTag(const std::string& key, const CompoundTag* tag) {
    saveData(key, _toRootTagBytes(tag));
}

void LevelStorage::savePlayerTag(const std::string& playerName, const CompoundTag* tag) {
    savePlayerData(playerName, _toRootTagBytes(tag));
}
