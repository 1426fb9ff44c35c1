/*
 * Logs network callbacks as text together with the peer they came from, so that their order can be
 * checked afterwards. The event callbacks and the handle overloads each format one string and pass
 * it to _add, which appends to events; count and whats read that list back. Permission queries go
 * to allowAsked instead and are answered from the allowIncoming flag.
 */
#pragma once

#include "RakNet/RakNetTypes.h"
#include "network/NetEventCallback.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"

#include <cstdint>
#include <string>
#include <vector>

// A network callback that writes down every event and message it gets, in
// order, as text ("connect", "disconnect disconnectionScreen.serverFull",
// "health 20", "text hello", ...), with the source of each.
class RecordingNetEventCallback : public NetEventCallback {
public:
    struct Event {
        std::string what;
        RakNet::RakNetGUID source;
    };

    void onConnect(const RakNet::RakNetGUID& host) override { _add("connect", host); }
    // No peer is given here, so the unassigned GUID stands in as the source; onRedirect does the
    // same.
    void onUnableToConnect() override { _add("unable", RakNet::UNASSIGNED_RAKNET_GUID); }
    void onNewClient(const RakNet::RakNetGUID& peer) override { _add("new client", peer); }
    void onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) override {
        // An empty reason still leaves the trailing space, so the text to look for is then
        // "disconnect " and not "disconnect".
        _add("disconnect " + reason, peer);
    }
    void onRedirect(const RakNet::SystemAddress& address) override {
        _add("redirect " + address.ToString() + "|" + std::to_string(address.GetPort()),
             RakNet::UNASSIGNED_RAKNET_GUID);
    }
    bool allowIncomingPacketId(const RakNet::RakNetGUID& peer, int32_t packetId) override {
        // Queries stay out of events, so they never change what count and whats report. The answer
        // is false until allowIncoming is set.
        allowAsked.push_back({std::to_string(packetId), peer});
        return allowIncoming;
    }
    void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) override {
        _add("health " + std::to_string(packet.health), source);
    }
    void handle(const RakNet::RakNetGUID& source, PlayStatusPacket& packet) override {
        _add("status " + std::to_string(packet.status), source);
    }
    void handle(const RakNet::RakNetGUID& source, DisconnectPacket& packet) override {
        _add("goodbye " + packet.message, source);
    }
    void handle(const RakNet::RakNetGUID& source, TextPacket& packet) override {
        _add("text " + packet.message, source);
    }

    size_t count(const std::string& what) const {
        size_t n = 0;
        for (const Event& e : events) {
            // The whole text has to match: an event "health 20" is not counted under "health".
            n += e.what == what ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            out.push_back(e.what);
        }
        return out;
    }

    std::vector<Event> events;
    std::vector<Event> allowAsked; // what: the packet id
    bool allowIncoming = false;

private:
    void _add(std::string what, const RakNet::RakNetGUID& source) {
        events.push_back({std::move(what), source});
    }
};
