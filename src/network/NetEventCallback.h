#pragma once

#include "RakNet/RakNetTypes.h"

#include <cstdint>
#include <string>

class Player;
class DisconnectPacket;
class PlayStatusPacket;
class SetHealthPacket;

// The receiving interface of the network layer: the connection events that
// the peer wrapper raises and, for every kind of message, one handle that the
// message's own handle calls with itself (double dispatch). Every operation
// has an empty body (allowIncomingPacketId answers false), so an
// implementation overrides what it needs. Frame thread only.
//
// Stand-in: the handlers of the messages built so far; the message catalogue
// adds one for each of the others.
class NetEventCallback {
public:
    virtual void onPlayerReady(Player& player) { (void)player; }
    virtual ~NetEventCallback() = default;

    virtual void onConnect(const RakNet::RakNetGUID& host) { (void)host; }
    virtual void onUnableToConnect() {}
    virtual void onNewClient(const RakNet::RakNetGUID& peer) { (void)peer; }
    // reason: a localisation key such as "disconnectionScreen.disconnected".
    virtual void onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) {
        (void)peer;
        (void)reason;
    }
    virtual void onRedirect(const RakNet::SystemAddress& address) { (void)address; }
    // On a host, before a message of number 5 or more from `peer` is made.
    virtual bool allowIncomingPacketId(const RakNet::RakNetGUID& peer, int32_t packetId) {
        (void)peer;
        (void)packetId;
        return false;
    }

    virtual void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, PlayStatusPacket& packet) {
        (void)source;
        (void)packet;
    }
    virtual void handle(const RakNet::RakNetGUID& source, DisconnectPacket& packet) {
        (void)source;
        (void)packet;
    }

    // Each frame, before the peer wrapper's message pump.
    virtual void onFrame() {}
};
