#pragma once

#include <cstdint>
#include <string>

// An entry of the user's external server list with what its last ping
// reported.
struct ExternalServer {
    // The list's id.
    int32_t id = 0;
    // Given by the user.
    std::string name;
    // Empty until the server answered a ping.
    std::string reportedName;
    int32_t reportedProtocol = 0;
    std::string reportedVersion;
    int32_t playerCount = 0;
    int32_t playerLimit = 0;
    // As typed.
    std::string address;
    std::string pingAddress;
    int32_t port = 0;
};
