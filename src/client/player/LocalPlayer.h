#pragma once

#include "world/entity/player/Player.h"

// The player this client controls.
//
// Stand-in until the client core exists: a player that knows it is the
// local one, with the connection (the client's own GUID) and the UUID it
// joined with.
class LocalPlayer : public Player {
public:
    LocalPlayer(Level& level, PacketSender& sender, int32_t gameType = 0,
                const RakNet::RakNetGUID& owner = RakNet::RakNetGUID(), const UUID& clientUUID = UUID())
        : Player(level, sender, gameType, owner, clientUUID) {}

    bool isLocalPlayer() const override { return true; }
};
