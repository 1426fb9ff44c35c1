/*
 * Keeps a map from id to registered object and moves the objects' state to and from the level
 * storage as compound tags. An object enters the map through a successful load or through set, and
 * save then writes the dirty ones. Since the map holds plain pointers, an object must be passed to
 * forget before it is destroyed, or the next save would follow a dangling pointer.
 */
#include "world/level/saveddata/SavedDataStorage.h"

#include "Core/Debug/Log.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "world/level/saveddata/SavedData.h"
#include "world/level/storage/LevelStorage.h"

#include <memory>

SavedDataStorage::SavedDataStorage(LevelStorage* storage) : storage(storage) {}

SavedDataStorage::~SavedDataStorage() = default;

bool SavedDataStorage::load(SavedData& object, const std::string& id) {
    if (objects.contains(id)) {
        return true;
    }
    if (storage == nullptr) {
        return false;
    }
    std::string bytes;
    if (const StorageStatus read = storage->loadData(id, bytes); !read.isOk()) {
        // One that cannot be read is kept from being written over by the
        // storage, whatever object takes its id.
        if (!read.isNotFound()) {
            Log::write("saved data \"" + id + "\" cannot be read: " + read.message(), "SavedDataStorage");
        }
        return false;
    }
    StringByteInput in(bytes);
    const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
    if (root == nullptr) {
        return false;
    }
    object.load(root->getCompound("data"));
    // Registered only after it has loaded, so a failed load leaves the id free for the owner to
    // claim with set.
    objects[id] = &object;
    return true;
}

void SavedDataStorage::set(const std::string& id, SavedData* object) {
    if (object != nullptr) {
        objects[id] = object;
    }
}

void SavedDataStorage::save() {
    for (auto& [id, object] : objects) {
        if (object->isDirty()) {
            _save(*object);
            object->setDirty(false);
        }
    }
}

void SavedDataStorage::forget(const SavedData& object) {
    // Matched by address, so an object registered under two ids loses both entries.
    std::erase_if(objects, [&](const auto& entry) { return entry.second == &object; });
}

void SavedDataStorage::_save(SavedData& object) {
    if (storage == nullptr) {
        return;
    }
    auto data = std::make_unique<CompoundTag>();
    object.save(*data);
    CompoundTag root;
    root.putCompound("data", std::move(data));
    storage->saveTag(object.getId(), &root);
}
