#pragma once

#include "world/entity/player/Player.h"

// The player this client controls.
//
// Stand-in until the client core exists: a player that knows it is the
// local one.
class LocalPlayer : public Player {
public:
    LocalPlayer(Level& level, PacketSender& sender, int32_t gameType = 0)
        : Player(level, sender, gameType, RakNet::RakNetGUID(), UUID()) {}

    bool isLocalPlayer() const override { return true; }
};
