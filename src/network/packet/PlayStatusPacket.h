#pragma once

#include "world/level/net/Packet.h"

#include <cstdint>

// How a login went, and later that the player has spawned.
// Wire: int32 status.
class PlayStatusPacket : public Packet {
public:
    enum Status : int32_t {
        LoginSuccess = 0,
        LoginFailedClient = 1, // the client's protocol is older
        LoginFailedServer = 2, // the host's protocol is older
        PlayerSpawn = 3,
    };
    static constexpr int32_t kId = 2;

    PlayStatusPacket() = default;
    explicit PlayStatusPacket(int32_t status) : status(status) {}

    int32_t getId() const override { return kId; }
    void write(RakNet::BitStream& stream) const override;
    void read(RakNet::BitStream& stream) override;
    void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) override;

    int32_t status = LoginSuccess;
};
