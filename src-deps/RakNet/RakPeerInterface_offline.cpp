// Unconnected pings and pongs, and the machine's network interfaces.
//
// Ping: magic, kOfflinePing, uint32 time (big-endian), uint8 only-reply-
// when-accepting. Pong: magic, kOfflinePong, the ping's time, the host's
// GUID (uint64 big-endian), the offline ping response. A pong reaches
// Receive as ID_UNCONNECTED_PONG followed by the time and the response.

#include "RakNet/RakPeerInterface.h"

#include "RakNet/LoopbackPolicy.h"
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/RakPeerInterface_internal.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace RakNet {

namespace {

// Sizes on the wire: 8 magic bytes and the kind byte, then 4 for the time and 1 for the flag make
// a ping 14 bytes; a pong header is 8 + 1 + 4 + 8 = 21.
constexpr size_t kMagicBytes = sizeof(kOfflineMagic);
constexpr size_t kPingBytes = kMagicBytes + 1 + 4 + 1;
constexpr size_t kPongHeaderBytes = kMagicBytes + 1 + 4 + 8;

} // namespace

// ENet calls this for each datagram before parsing it: 1 means the datagram is consumed, 0 lets
// ENet go on with it. Offline datagrams are tried first, so they never cost a half-open slot.
int RakPeerInterface::_intercept(ENetHost* host, ENetEvent* event) {
    (void)event;
    RakPeerInterface* self = servicingPeer;
    if (self == nullptr || self->host != host) {
        return 0;
    }
    self->receiveFailures = 0;
    // ENet keeps the host in network byte order but the port in host order, so only the host is
    // converted.
    const SystemAddress from(ntohl(host->receivedAddress.host), host->receivedAddress.port);
    if (self->_handleOffline(host->receivedData, host->receivedDataLength, from)) {
        return 1;
    }
    self->_makeRoomFor(host->receivedData, host->receivedDataLength, host->receivedAddress.host);
    return 0;
}

// True means the datagram carried the magic and ENet must not see it, even if its kind is unknown,
// it is too short, or the ping goes unanswered.
bool RakPeerInterface::_handleOffline(const unsigned char* data, size_t length, const SystemAddress& from) {
    if (length < kMagicBytes + 1 || std::memcmp(data, kOfflineMagic, kMagicBytes) != 0) {
        return false;
    }
    const uint8_t kind = data[kMagicBytes];
    if (kind == kOfflinePing && length >= kPingBytes && !offlineResponse.empty()) {
        const bool onlyWhenAccepting = data[kMagicBytes + 5] != 0;
        size_t incoming = 0;
        for (const Connection& c : connections) {
            // Connections still handshaking already take up a place; dropped and outgoing ones do
            // not count.
            incoming += c.incoming && (c.state == State::Handshaking || c.state == State::Connected) ? 1 : 0;
        }
        if (onlyWhenAccepting && incoming >= maximumIncomingConnections) {
            return true;
        }
        std::vector<unsigned char> pong(kPongHeaderBytes + offlineResponse.size());
        std::memcpy(pong.data(), kOfflineMagic, kMagicBytes);
        pong[kMagicBytes] = kOfflinePong;
        // The time goes back as the raw bytes received, so only the pinging side needs to
        // understand its own clock.
        std::memcpy(pong.data() + kMagicBytes + 1, data + kMagicBytes + 1, 4);
        for (int i = 0; i < 8; ++i) {
            pong[kMagicBytes + 5 + i] = static_cast<unsigned char>(myGuid.g >> (56 - 8 * i));
        }
        std::copy(offlineResponse.begin(), offlineResponse.end(), pong.begin() + kPongHeaderBytes);
        _sendOffline(from, pong.data(), pong.size());
    } else if (kind == kOfflinePong && length >= kPongHeaderBytes) {
        // The length check above keeps this subtraction from wrapping. A 521-byte pong carries 500
        // response bytes, of which 400 are kept.
        const size_t responseBytes = std::min(length - kPongHeaderBytes, kMaximumOfflineResponseBytes);
        uint64_t g = 0;
        for (int i = 0; i < 8; ++i) {
            // Undoes the host's byte split: the first byte read ends up in the top 8 bits.
            g = (g << 8) | data[kMagicBytes + 5 + i];
        }
        auto* message = new ReceivedPacket();
        message->own.resize(1 + 4 + responseBytes);
        message->own[0] = ID_UNCONNECTED_PONG;
        std::memcpy(message->own.data() + 1, data + kMagicBytes + 1, 4);
        std::memcpy(message->own.data() + 5, data + kPongHeaderBytes, responseBytes);
        // Points into the message's own bytes, so `own` must not be resized from here on.
        // enetPacket stays null, leaving the destructor no ENet packet to free.
        message->data = message->own.data();
        message->length = static_cast<uint32_t>(message->own.size());
        message->bitSize = message->length * 8;
        message->guid = RakNetGUID(g);
        message->systemAddress = from;
        _queue(message);
    }
    return true;
}

// The send result is not looked at, so a datagram that could not leave is simply lost to the
// caller.
void RakPeerInterface::_sendOffline(const SystemAddress& to, const unsigned char* data, size_t length) {
    if (host == nullptr || !LoopbackPolicy::allowDestination(to, false, "a datagram")) {
        return;
    }
    ENetAddress address;
    address.host = htonl(to.address);
    address.port = to.port;
    ENetBuffer buffer;
    buffer.data = const_cast<unsigned char*>(data);
    buffer.dataLength = length;
    enet_socket_send(host->socket, &address, &buffer, 1);
}

void RakPeerInterface::SetOfflinePingResponse(const char* data, unsigned int length) {
    std::lock_guard lock(mutex);
    // Null data counts as no bytes whatever the length says, which clears the response; a longer
    // one is cut to its first 400 bytes.
    const size_t kept = data != nullptr ? std::min<size_t>(length, kMaximumOfflineResponseBytes) : 0;
    offlineResponse.assign(data, data + kept);
}

bool RakPeerInterface::Ping(const char* hostName, unsigned short remotePort,
                            bool onlyReplyOnAcceptingConnections, unsigned connectionSocketIndex) {
    (void)connectionSocketIndex;
    uint32_t address = 0;
    // Resolved before the mutex is taken, so the network thread is not held up by a name lookup.
    if (!LoopbackPolicy::resolve(hostName, address)) {
        return false;
    }
    std::lock_guard lock(mutex);
    if (host == nullptr) {
        return false;
    }
    bool isBroadcast = address == 0xFFFFFFFF;
    for (const NetworkInterface& i : _localInterfaces()) {
        // A subnet's broadcast address has all host bits set: interface 0x0A000005 with netmask
        // 0xFFFFFF00 gives 0x0A0000FF. Interfaces without a known netmask cannot be matched.
        isBroadcast = isBroadcast || (i.hasNetmask && address == (i.address | ~i.netmask));
    }
    // The ping goes to the address the policy returns, not necessarily the one resolved above.
    const std::optional<SystemAddress> to =
        LoopbackPolicy::allowDestination(SystemAddress(address, remotePort), isBroadcast, "a ping");
    if (!to) {
        return false;
    }
    unsigned char ping[kPingBytes];
    std::memcpy(ping, kOfflineMagic, kMagicBytes);
    ping[kMagicBytes] = kOfflinePing;
    const TimeMS now = GetTimeMS();
    for (int i = 0; i < 4; ++i) {
        // High byte first: 0x01020304 is sent as 01 02 03 04.
        ping[kMagicBytes + 1 + i] = static_cast<unsigned char>(now >> (24 - 8 * i));
    }
    ping[kMagicBytes + 5] = onlyReplyOnAcceptingConnections ? 1 : 0;
    _sendOffline(*to, ping, sizeof(ping));
    return true;
}

// Returns a copy, because the cached list may be read only while the mutex is held.
std::vector<RakPeerInterface::NetworkInterface> RakPeerInterface::GetLocalInterfaces() {
    std::lock_guard lock(mutex);
    return _localInterfaces();
}

// Needs the mutex already held: Ping and GetLocalInterfaces lock it before calling, and std::mutex
// cannot be locked again by the same thread.
const std::vector<RakPeerInterface::NetworkInterface>& RakPeerInterface::_localInterfaces() {
    if (localInterfacesRead) {
        return localInterfaces;
    }
    // Set before the read, so the system is asked once per peer, even if getifaddrs fails;
    // interfaces that appear later are not noticed.
    localInterfacesRead = true;
    localInterfaces.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
            // getifaddrs may list entries without an address, so null is tested before the family.
            if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) {
                continue;
            }
            NetworkInterface i;
            i.address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
            if ((i.address >> 24) == 127) {
                continue;
            }
            if (entry->ifa_netmask != nullptr && entry->ifa_netmask->sa_family == AF_INET) {
                i.netmask = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
                i.hasNetmask = true;
            }
            localInterfaces.push_back(i);
        }
        freeifaddrs(list);
    }
    if (localInterfaces.empty()) {
        localInterfaces.push_back({0x7F000001, 0xFF000000, true});
    }
    return localInterfaces;
}

unsigned int RakPeerInterface::GetNumberOfAddresses() {
    return static_cast<unsigned int>(GetLocalInterfaces().size());
}

std::string RakPeerInterface::GetLocalIP(unsigned int index) {
    // Works on its own copy, so the bounds check and the access see the same list.
    const std::vector<NetworkInterface> list = GetLocalInterfaces();
    return index < list.size() ? SystemAddress(list[index].address, 0).ToString() : std::string();
}

} // namespace RakNet
