#pragma once

#include <cstdint>

namespace RakNet {

// Traffic of one connection, as the transport counts it.
struct RakNetStatistics {
    uint64_t messagesSent = 0;     // messages handed to Send for this connection
    uint64_t messagesReceived = 0; // messages surfaced from it
    uint64_t bytesSent = 0;        // message bytes sent to it
    uint64_t bytesReceived = 0;    // message bytes received from it
    uint32_t packetsSent = 0;      // UDP datagrams, reliable ones counted by the transport
    uint32_t packetsLost = 0;
    uint32_t roundTripTimeMs = 0; // smoothed
    uint32_t packetLossPercent = 0;
};

} // namespace RakNet
