#pragma once

#include <cstdint>
#include <string>

namespace Social {

// A joinable game of a friend, as the online multiplayer layer lists it: the
// fields the play list reads. The offline services list none
// (MultiplayerService::getJoinableGames).
struct MPGame {
    std::string sessionText;
    std::string hostDisplayName;
    std::string thirdText;
    std::string worldName;
    // "creative" or "survival".
    std::string gameMode;
    std::string sixthText;
    int32_t flags = 0;
    std::string hostAddress;
    int32_t port = 0;
    // The host's identifier for NAT punch-through.
    std::string hostId;
    std::string extraText1;
    // The invitation handle of an invited game.
    std::string extraText2;
    int32_t playerLimit = 0;
    int32_t playerCount = 0;
};

} // namespace Social
