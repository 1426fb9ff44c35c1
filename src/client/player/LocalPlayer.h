#pragma once

#include "world/entity/player/Player.h"

// The player this client controls.
//
// Stand-in until the client core exists: a player that knows it is the
// local one, with the loading state that the progress screen follows.
class LocalPlayer : public Player {
public:
    LocalPlayer(Level& level, PacketSender& sender, int32_t gameType = 0)
        : Player(level, sender, gameType, RakNet::RakNetGUID(), UUID()) {}

    bool isLocalPlayer() const override { return true; }

    // While a world loads or a game is joined: 0 locating the host, 1
    // building terrain, 2 building terrain after a dimension change, 3
    // waiting for the hosted-server service, 4 ready, 5 cannot connect.
    int32_t loadingState = 0;
    // The terrain building's progress, 0 to 1.
    float loadingProgress = 0.0f;
};
