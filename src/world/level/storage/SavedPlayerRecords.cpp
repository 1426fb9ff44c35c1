/*
 * Chooses the storage key for a player who logs in and writes players back with a stamp of who
 * they are. find tries the plain client id, then the signed form of it, and turns to a longer key
 * with UUID and name when the plain one is not this player's to use. ownerOf judges a record by
 * the stamp that save puts on it, so the two must agree on the tag names and the text form of the
 * UUID.
 */
#include "world/level/storage/SavedPlayerRecords.h"

#include "nbt/CompoundTag.h"
#include "world/entity/player/Player.h"
#include "world/level/storage/LevelStorage.h"

std::string SavedPlayerRecords::keyOf(uint64_t clientId) {
    return std::to_string(clientId);
}

std::string SavedPlayerRecords::earlierKeyOf(uint64_t clientId) {
    // The largest id gives "-1". Below 2^63 the text equals that of keyOf, and find then skips the
    // second lookup.
    return std::to_string(static_cast<int64_t>(clientId));
}

std::string SavedPlayerRecords::keyOf(uint64_t clientId, const UUID& uuid, const std::string& name) {
    return keyOf(clientId) + "-" + uuid.asString() + "-" + name;
}

SavedPlayerRecords::Owner SavedPlayerRecords::ownerOf(const CompoundTag& record, const UUID& uuid,
                                                      const std::string& name) {
    if (!record.contains(kOwnerUUID, Tag::String)) {
        return Owner::Unstamped;
    }
    // Both halves of the stamp must match; a record with a UUID but no name counts as another's.
    const bool same = UUID::fromString(record.getString(kOwnerUUID)) == uuid &&
                      record.contains(kOwnerName, Tag::String) && record.getString(kOwnerName) == name;
    return same ? Owner::Same : Owner::Other;
}

SavedPlayerRecords::Found SavedPlayerRecords::find(LevelStorage& storage, uint64_t clientId, const UUID& uuid,
                                                   const std::string& name,
                                                   const std::function<bool(const std::string&)>& taken) {
    const std::string key = keyOf(clientId);
    const std::string earlier = earlierKeyOf(clientId);
    Found found;
    std::unique_ptr<CompoundTag> record = storage.loadPlayerData(key);
    if (record == nullptr && earlier != key) {
        if ((record = storage.loadPlayerData(earlier)) != nullptr) {
            // Moved before it is judged: whoever it belongs to, its key is
            // the new one from now on.
            storage.savePlayerTag(key, record.get());
            // Removed only after the save under the new key, so that the record is not absent from
            // both keys in between.
            storage.removePlayerData(earlier);
        }
    }
    if (record != nullptr) {
        // An unstamped record passes as well; the next save stamps it, and from then on other
        // players are refused it.
        if (ownerOf(*record, uuid, name) != Owner::Other && !taken(key)) {
            found.key = key;
            found.record = std::move(record);
            return found;
        }
    } else if (!taken(key)) {
        found.key = key;
        return found;
    }
    // Reached when the plain key holds another player's record or is taken, even if nothing is
    // saved under it yet.
    found.key = keyOf(clientId, uuid, name);
    found.record = storage.loadPlayerData(found.key);
    if (found.record != nullptr && ownerOf(*found.record, uuid, name) == Owner::Other) {
        found.record.reset();
    }
    return found;
}

bool SavedPlayerRecords::save(LevelStorage& storage, Player& player) {
    CompoundTag tag;
    if (!player.save(tag)) {
        return false;
    }
    tag.putString(kOwnerUUID, player.clientUUID.asString());
    tag.putString(kOwnerName, player.name);
    storage.savePlayerTag(player.savedAs.empty() ? keyOf(static_cast<uint64_t>(player.clientId)) : player.savedAs,
                          &tag);
    return true;
}
