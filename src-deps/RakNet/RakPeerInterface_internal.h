#pragma once

// Shared by the files of RakPeerInterface; not for its users.

#include "RakNet/RakPeerInterface.h"

#include <enet/enet.h>

#include <vector>

namespace RakNet {

// A message handed out by Receive: it keeps the ENet packet it points into,
// or bytes of its own for what the peer makes up (events, pongs).
struct RakPeerInterface::ReceivedPacket : Packet {
    ReceivedPacket() = default;
    ReceivedPacket(const ReceivedPacket&) = delete;
    ReceivedPacket& operator=(const ReceivedPacket&) = delete;
    ~ReceivedPacket() {
        if (enetPacket != nullptr) {
            enet_packet_destroy(enetPacket);
        }
    }

    ENetPacket* enetPacket = nullptr;
    std::vector<unsigned char> own;
};

// The peer whose host is being serviced on this thread: ENet's intercept
// callback has no user data of its own.
extern thread_local RakPeerInterface* servicingPeer;

// Unconnected datagrams start with this, then a kind byte. No ENet datagram
// of ours starts so: the first two bytes would hold ENet's compressed flag,
// and no host here sets a compressor.
inline constexpr unsigned char kOfflineMagic[8] = {0xFF, 0xFF, 'K', 'B', 'O', 'F', 'F', 'L'};
inline constexpr uint8_t kOfflinePing = 1;
inline constexpr uint8_t kOfflinePong = 2;

} // namespace RakNet
