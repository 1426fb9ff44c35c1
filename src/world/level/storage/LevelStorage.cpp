/*
 * Supplies the default behaviour of a world storage and the convenience forms around its virtual
 * calls. Compounds are turned into bytes here and passed to saveData or savePlayerData, and the
 * short loading forms reduce a status to a value, so their callers cannot tell a missing record
 * from an unreadable one.
 */
#include "world/level/storage/LevelStorage.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteOutput.h"
#include "world/level/chunk/ChunkSource.h"

namespace {

// Null gives an empty string, which loading treats as no record.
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

StorageStatus LevelStorage::sync() {
    return StorageStatus::ok();
}

void LevelStorage::syncInBackground(std::function<void(StorageStatus)> done) {
    // done runs before this returns, on the caller's thread.
    done(sync());
}

StorageStatus LevelStorage::loadData(const std::string& key, std::string& value) {
    value.clear();
    return StorageStatus::notFound(key);
}

std::string LevelStorage::loadData(const std::string& key) {
    std::string value;
    // Whatever a failed read left in value is dropped.
    if (!loadData(key, value).isOk()) {
        value.clear();
    }
    return value;
}

void LevelStorage::removePlayerData(const std::string& playerName) {
    savePlayerData(playerName, std::string());
}

std::unique_ptr<CompoundTag> LevelStorage::loadPlayerData(const std::string& playerName) {
    std::unique_ptr<CompoundTag> tag;
    if (!loadPlayerData(playerName, tag).isOk()) {
        tag.reset();
    }
    return tag;
}

void LevelStorage::saveTag(const std::string& key, const CompoundTag* tag) {
    saveData(key, _toRootTagBytes(tag));
}

void LevelStorage::savePlayerTag(const std::string& playerName, const CompoundTag* tag) {
    savePlayerData(playerName, _toRootTagBytes(tag));
}
