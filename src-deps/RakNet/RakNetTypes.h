#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace RakNet {

using TimeMS = uint32_t;
using TimeUS = uint64_t;

// The identifier of one peer of a connection, the same for the whole
// session. UNASSIGNED_RAKNET_GUID names no peer. The system index is where
// the local peer keeps the connection; it takes no part in comparisons.
struct RakNetGUID {
    uint64_t g = UINT64_MAX;
    uint16_t systemIndex = UINT16_MAX;

    constexpr RakNetGUID() = default;
    explicit constexpr RakNetGUID(uint64_t g) : g(g) {}
    constexpr bool operator==(const RakNetGUID& other) const { return g == other.g; }

    // Decimal text, and back: nothing for a text that is not an unsigned
    // 64-bit decimal number.
    std::string ToString() const;
    static std::optional<RakNetGUID> FromString(std::string_view text);
};

inline constexpr RakNetGUID UNASSIGNED_RAKNET_GUID{};

// An IPv4 address and a UDP port, both kept in host byte order.
struct SystemAddress {
    uint32_t address = 0xFFFFFFFF;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = UINT16_MAX;

    constexpr SystemAddress() = default;
    constexpr SystemAddress(uint32_t address, uint16_t port) : address(address), port(port) {}
    constexpr bool operator==(const SystemAddress& other) const {
        return address == other.address && port == other.port;
    }

    uint16_t GetPort() const { return port; }
    // The dotted address without the port.
    std::string ToString() const;
    // "a.b.c.d" (port 0) or "a.b.c.d|port"; nothing for any other text.
    static std::optional<SystemAddress> FromString(std::string_view text);
    bool IsLoopback() const { return (address >> 24) == 127; }
};

inline constexpr SystemAddress UNASSIGNED_SYSTEM_ADDRESS{};

// A send target: a connection named by its GUID (or by its address when the
// GUID is unassigned).
struct AddressOrGUID {
    RakNetGUID rakNetGuid;
    SystemAddress systemAddress;

    AddressOrGUID() = default;
    AddressOrGUID(const RakNetGUID& guid) : rakNetGuid(guid) {}
    AddressOrGUID(const SystemAddress& address) : systemAddress(address) {}
    bool IsUndefined() const {
        return rakNetGuid == UNASSIGNED_RAKNET_GUID && systemAddress == UNASSIGNED_SYSTEM_ADDRESS;
    }
};

// Send priorities. The transport sends in the order of the calls; priorities
// are kept for the callers' sake.
enum PacketPriority : int32_t {
    IMMEDIATE_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
};

enum PacketReliability : int32_t {
    UNRELIABLE = 0,
    UNRELIABLE_SEQUENCED = 1,
    RELIABLE = 2,
    RELIABLE_ORDERED = 3,
    RELIABLE_SEQUENCED = 4,
};

enum StartupResult : int32_t {
    RAKNET_STARTED = 0,
    RAKNET_ALREADY_STARTED,
    INVALID_SOCKET_DESCRIPTORS,
    INVALID_MAX_CONNECTIONS,
    SOCKET_PORT_ALREADY_IN_USE,
    SOCKET_FAILED_TO_BIND,
    STARTUP_OTHER_FAILURE,
};

enum ConnectionAttemptResult : int32_t {
    CONNECTION_ATTEMPT_STARTED = 0,
    INVALID_PARAMETER,
    CANNOT_RESOLVE_DOMAIN_NAME,
    ALREADY_CONNECTED_TO_ENDPOINT,
    CONNECTION_ATTEMPT_ALREADY_IN_PROGRESS,
    SECURITY_INITIALIZATION_FAILED,
    CONNECTION_ATTEMPT_REFUSED, // the destination is not allowed (see LoopbackPolicy)
};

// The local socket of a peer: the port (0: any free one). The host address
// is chosen by the peer (see LoopbackPolicy).
struct SocketDescriptor {
    uint16_t port = 0;

    SocketDescriptor() = default;
    explicit SocketDescriptor(uint16_t port) : port(port) {}
};

// One received message: its bytes (the message id first) and who sent it.
// Owned by the peer that returned it until DeallocatePacket.
struct Packet {
    SystemAddress systemAddress;
    RakNetGUID guid;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    unsigned char* data = nullptr;
};

// Microseconds of a monotonic clock.
TimeUS GetTimeUS();
inline TimeMS GetTimeMS() {
    return static_cast<TimeMS>(GetTimeUS() / 1000);
}

} // namespace RakNet

template <>
struct std::hash<RakNet::RakNetGUID> {
    size_t operator()(const RakNet::RakNetGUID& guid) const noexcept { return std::hash<uint64_t>()(guid.g); }
};
