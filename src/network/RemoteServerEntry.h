#pragma once

#include "RakNet/RakNetTypes.h"

#include <cstdint>
#include <string>

// One host found on the local network, from its advertisement.
struct RemoteServerEntry {
    std::string name;
    int32_t protocol = 0;
    std::string version;
    int32_t players = -1;          // -1 when the advertisement has no such field
    int32_t maxPlayers = -1;       // likewise
    RakNet::SystemAddress address; // the sender; the row's identity
    int32_t lastSeenMs = 0;
};
