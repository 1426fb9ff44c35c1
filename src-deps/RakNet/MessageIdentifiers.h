#pragma once

#include <cstdint>

namespace RakNet {

// The first byte of every message. The values are those of the protocol the
// game speaks; the peer raises the connection events with them, and game
// messages start at ID_USER_PACKET_ENUM + 1 (0x81).
enum DefaultMessageIDTypes : uint8_t {
    ID_CONNECTION_REQUEST_ACCEPTED = 16,
    ID_CONNECTION_ATTEMPT_FAILED = 17,
    ID_NEW_INCOMING_CONNECTION = 19,
    ID_NO_FREE_INCOMING_CONNECTIONS = 20,
    ID_DISCONNECTION_NOTIFICATION = 21,
    ID_CONNECTION_LOST = 22,
    // Reused by the game as its redirect message.
    ID_TIMESTAMP = 27,
    // An answer to an unconnected ping: a uint32 time, then the host's
    // offline ping response.
    ID_UNCONNECTED_PONG = 28,
    ID_NAT_PUNCHTHROUGH_REQUEST = 57,
    ID_NAT_TARGET_NOT_CONNECTED = 64,
    ID_NAT_PUNCHTHROUGH_FAILED = 68,
    ID_NAT_PUNCHTHROUGH_SUCCEEDED = 69,
    ID_USER_PACKET_ENUM = 0x80,
};

} // namespace RakNet
