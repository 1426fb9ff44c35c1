#pragma once

#include "world/level/net/Packet.h"

#include <cstdint>

// The host sets its player's health on a client. Wire: int32 health.
class SetHealthPacket : public Packet {
public:
    static constexpr int32_t kId = 34;

    SetHealthPacket() = default;
    explicit SetHealthPacket(int32_t health) : health(health) {}

    int32_t getId() const override { return kId; }
    void write(RakNet::BitStream& stream) const override;
    void read(RakNet::BitStream& stream) override;
    void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) override;

    int32_t health = 0;
};
