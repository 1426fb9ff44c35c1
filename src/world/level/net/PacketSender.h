#pragma once

#include "RakNet/RakNetTypes.h"

class Packet;

// Where the world's packets leave: the game's sender over its network peer.
// The level holds one (set by the game that runs it); on a client level it
// is never used. Main (user-interface) thread only.
class PacketSender {
public:
    virtual ~PacketSender() = default;

    // To one peer.
    virtual void sendTo(const RakNet::RakNetGUID& target, Packet& packet) = 0;
    // From a host to every connected peer; from a client to its host.
    virtual void send(Packet& packet) = 0;
    // To every connected peer but one.
    virtual void sendBroadcastExcept(const RakNet::RakNetGUID& except, Packet& packet) = 0;
};
