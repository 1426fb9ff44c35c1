#pragma once

#include "Core/Math/UUID.h"
#include "world/entity/EntityTypes.h"

#include <cstdint>
#include <string>

// One row of a hosted game's player list, as the player-list packet carries
// it.
struct PlayerListEntry {
    EntityUniqueID id = -1;
    UUID uuid;
    std::string name;
    uint8_t skinFlag = 0;
    std::string skin;
};
