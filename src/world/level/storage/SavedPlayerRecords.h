#pragma once

#include "Core/Math/UUID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CompoundTag;
class LevelStorage;
class Player;

// Where a host keeps the players that joined it: one record per client id,
// under the id's decimal text as its client has it (the id is unsigned on
// the wire), stamped with the UUID and the name it was saved for. A record
// belongs to that UUID and name: a login with the same id and another UUID
// or name neither takes it nor writes over it, and keeps a record of its own
// beside it. Earlier builds wrote the id as a signed number (the same text
// below 2^63) and stamped nothing: such a record is found under its old key,
// moved to the new one, and taken by the first login of its id.
//
// Main thread only, as the storage's player operations.
class SavedPlayerRecords {
public:
    static constexpr const char* kOwnerUUID = "OwnerUUID";
    static constexpr const char* kOwnerName = "OwnerName";

    // "18446744073709551615" for the largest id.
    static std::string keyOf(uint64_t clientId);
    // The key an earlier build used: the id as a signed number.
    static std::string earlierKeyOf(uint64_t clientId);
    // The record of a second player with that client id.
    static std::string keyOf(uint64_t clientId, const UUID& uuid, const std::string& name);

    enum class Owner {
        // Written before records were stamped.
        Unstamped,
        Same,
        Other,
    };
    static Owner ownerOf(const CompoundTag& record, const UUID& uuid, const std::string& name);

    struct Found {
        // Where the player's record is kept from now on.
        std::string key;
        // Its saved record; null for a new player.
        std::unique_ptr<CompoundTag> record;
    };
    // The record of the login (client id, UUID, name), moved from an
    // earlier build's key when it is there. `taken` says whether a key is
    // already another connected player's.
    static Found find(LevelStorage& storage, uint64_t clientId, const UUID& uuid, const std::string& name,
                      const std::function<bool(const std::string& key)>& taken);

    // Saves a joined player under its record's key (Player::savedAs, else
    // the key of its client id), stamped with its UUID and name. False when
    // the player does not save.
    static bool save(LevelStorage& storage, Player& player);
};
