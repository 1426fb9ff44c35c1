#pragma once

#include "network/NetEventCallback.h"

class Level;
class PacketSender;

// The client side of the protocol's shared handling, and the host's local
// packet observer: what a hosting game sends to itself reaches it directly.
// Owns nothing it points to. Main (user-interface) thread only.
//
// Stand-in until the client's network handlers are built: the sender and the
// level link that a game session sets, and tile-entity states.
class ClientNetworkHandler : public NetEventCallback {
public:
    // `level` may be null; the session that adopts the handler points it at
    // the session's level.
    ClientNetworkHandler(PacketSender& packetSender, Level* level)
        : packetSender(&packetSender), level(level) {}

    // The host's state of a tile entity, applied to the one at the position
    // in the local player's region; nothing when there is none.
    void handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) override;

    PacketSender* packetSender;
    Level* level;
    // Set by the first disconnect handled; later ones show nothing.
    bool disconnectHandled = false;
};
