#pragma once

#include "network/NetEventCallback.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "support/ProcessFacts.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

// A client speaking the game's protocol over loopback: it logs in on
// connecting (when asked to), takes game packets once the host says the
// login succeeded, and keeps where the host last put its player. Its pump
// runs on one thread only; the atomic counters may be read from any.
class ProtocolClient : public NetEventCallback {
public:
    using Clock = ProcessFacts::Clock;

    static constexpr int kIdle = 0, kConnecting = 1, kConnected = 2, kLoggedIn = 3, kSpawned = 4, kGone = -1;

    ProtocolClient(std::string name, uint64_t clientId, bool logsIn = true, uint64_t uuidSalt = 0x5A5A)
        : sender(net), name(std::move(name)), clientId(clientId), uuid(clientId, clientId ^ uuidSalt),
          logsIn(logsIn) {}

    void connect(uint16_t port) {
        state = kConnecting;
        connectedAt = Clock::now();
        net.connect("127.0.0.1", port);
    }
    void pump() { net.runEvents(*this); }
    void send(Packet& packet) { sender.send(packet); }

    void onConnect(const RakNet::RakNetGUID&) override {
        state = kConnected;
        if (logsIn) {
            LoginPacket login(name, clientId, uuid, false, std::string(8192, '\x40'));
            sender.send(login);
        }
    }
    void onUnableToConnect() override { state = kGone; }
    void onDisconnect(const RakNet::RakNetGUID&, const std::string&) override {
        state = kGone;
        ++dropped;
    }
    void handle(const RakNet::RakNetGUID&, PlayStatusPacket& packet) override {
        if (packet.status == PlayStatusPacket::LoginSuccess) {
            loggedInMs = ProcessFacts::msSince(connectedAt);
            net.setAcceptGamePackets(true);
            state = kLoggedIn;
            ++logins;
        } else if (packet.status == PlayStatusPacket::PlayerSpawn) {
            spawnedMs = ProcessFacts::msSince(connectedAt);
            state = kSpawned;
        }
    }
    void handle(const RakNet::RakNetGUID&, StartGamePacket& packet) override {
        entityId = packet.id;
        at = packet.pos;
        started = true;
    }
    void handle(const RakNet::RakNetGUID&, MovePlayerPacket& packet) override {
        if (packet.id == entityId && packet.mode == MovePlayerPacket::Reset) {
            at = packet.pos;
            ++putBacks;
        }
    }

    RakNetInstance net;
    RakNetPacketSender sender;
    std::string name;
    uint64_t clientId;
    UUID uuid;
    bool logsIn;
    std::atomic<int> state{kIdle};
    std::atomic<int> dropped{0};
    std::atomic<int> logins{0};
    std::atomic<int> putBacks{0};
    // The pump's thread only: whether the game started, the player's
    // entity and where the host last said it is: its start, or where it was
    // put back.
    bool started = false;
    int64_t entityId = -1;
    Vec3 at;
    Clock::time_point connectedAt;
    double loggedInMs = -1.0;
    double spawnedMs = -1.0;
};
