#pragma once

#include "world/level/net/Packet.h"

#include <string>

// The host tells a client why it ends the connection. Wire: string message
// (a localisation key or a text).
class DisconnectPacket : public Packet {
public:
    static constexpr int32_t kId = 3;

    DisconnectPacket() = default;
    explicit DisconnectPacket(std::string message) : message(std::move(message)) {}

    int32_t getId() const override { return kId; }
    void write(RakNet::BitStream& stream) const override;
    void read(RakNet::BitStream& stream) override;
    void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) override;

    std::string message;
};
