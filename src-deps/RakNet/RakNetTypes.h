#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace RakNet {

// The identifier of one peer of a connection, the same for the whole
// session. UNASSIGNED_RAKNET_GUID names no peer.
struct RakNetGUID {
    uint64_t g = UINT64_MAX;

    constexpr RakNetGUID() = default;
    explicit constexpr RakNetGUID(uint64_t g) : g(g) {}
    constexpr bool operator==(const RakNetGUID&) const = default;
};

inline constexpr RakNetGUID UNASSIGNED_RAKNET_GUID{};

} // namespace RakNet

template <>
struct std::hash<RakNet::RakNetGUID> {
    size_t operator()(const RakNet::RakNetGUID& guid) const noexcept { return std::hash<uint64_t>()(guid.g); }
};
