#pragma once

#include "world/entity/player/EventManager.h"
#include "world/entity/player/LocalEventLog.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/net/PacketSender.h"

#include <memory>
#include <string>

// A packet sender that drops everything, for players of levels without one.
class NullPacketSender : public PacketSender {
public:
    void sendTo(const RakNet::RakNetGUID&, Packet&) override {}
    void send(Packet&) override {}
    void sendBroadcastExcept(const RakNet::RakNetGUID&, Packet&) override {}

    static NullPacketSender& shared() {
        static NullPacketSender sender;
        return sender;
    }
};

// A survival player of a chosen name and connection in the overworld that
// has fully joined (ready), the local one when asked; it has an event manager
// of its own, signed in, which records its telemetry while it is local. Its packets go to
// the level's sender (as it was at construction), else nowhere.
class TestPlayer : public Player {
public:
    TestPlayer(Level& owner, std::string playerName, uint64_t guid, bool local = false, int32_t type = 0)
        : Player(owner, owner.packetSender != nullptr ? *owner.packetSender : NullPacketSender::shared(),
                 type, RakNet::RakNetGUID(guid), UUID(guid, guid)),
          local(local) {
        dimensionId = 0;
        name = std::move(playerName);
        ready = true;
        // Only a player that reports itself local records anything; a test
        // may make it local later.
        setEventing(&events);
    }

    static std::unique_ptr<TestPlayer> make(Level& owner, std::string playerName, uint64_t guid,
                                            bool local = false, int32_t type = 0) {
        return std::make_unique<TestPlayer>(owner, std::move(playerName), guid, local, type);
    }

    bool isLocalPlayer() const override { return local; }
    // Records the exhaustion it is given.
    void addExhaustion(float amount) override {
        exhaustion += amount;
        Player::addExhaustion(amount);
    }
    void sendDirtyData() override { ++dirtySends; }

    // Lies down with a sleep timer already run to `timer`.
    void sleepFor(int32_t timer) {
        sleeping = true;
        sleepTimer = static_cast<int16_t>(timer);
        allSleeping = true;
    }

    bool local;
    Social::Telemetry::EventManager events{
        std::make_unique<Social::Telemetry::LocalEventLog>([] { return true; })};
    float exhaustion = 0.0f;
    int32_t dirtySends = 0;
};
