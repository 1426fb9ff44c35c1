// Local-network discovery (the advertisement, pings and the server list) and
// joining through a NAT punch-through facilitator.

#include "network/RakNetInstance.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakPeerInterface.h"
#include "RakNet/RakString.h"
#include "network/ServerAdvertisement.h"
#include "util/Util.h"

#include <algorithm>
#include <cctype>

namespace {

// The cycle tests for more than this, so pings go out at least 1001 ms apart.
constexpr int32_t kPingIntervalMs = 1000;
// Roughly three unanswered pings. Rows are checked only when a cycle runs, so one can outlive this
// by about another interval.
constexpr int32_t kRowLifetimeMs = 3000;

// Subtracting as unsigned keeps the difference right when the millisecond counter wraps: from
// 2147483647 to -2147483648 gives 1, where signed subtraction would overflow. Both callers rely on
// the true gap staying below 2^31 ms.
int32_t _elapsed(int32_t now, int32_t then) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}

} // namespace

// Rebuilds the whole ping response from the current connection count, so it has to be called again
// whenever that count or the name changes. When not hosting, or with an inactive peer, the
// response set earlier is left as it is.
void RakNetInstance::announceServer(const std::string& name) {
    if (!hosting || !peer->IsActive()) {
        return;
    }
    // The peer has room beyond the players for connections that have not
    // logged in: the players and their limit are what is advertised.
    const int32_t players = std::min<int32_t>(
        peer->NumberOfConnections() - (facilitatorGuid != RakNet::UNASSIGNED_RAKNET_GUID ? 1 : 0), maxPlayers);
    const std::string text = ServerAdvertisement::build(name, Util::getGameVersionString(), players, maxPlayers);
    RakNet::BitStream response;
    // The length goes ahead of the bytes because _handlePong reads the text back as one
    // length-prefixed RakString.
    response.Write(static_cast<uint16_t>(text.size()));
    response.Write(text.data(), static_cast<unsigned int>(text.size()));
    peer->SetOfflinePingResponse(reinterpret_cast<const char*>(response.GetData()),
                                 response.GetNumberOfBytesUsed());
}

void RakNetInstance::pingForHosts(int32_t port, const std::vector<std::string>& addresses) {
    if (!peer->IsActive()) {
        // Port 0 lets the system pick any free port; a searching client needs no fixed one.
        const RakNet::SocketDescriptor socket(0);
        peer->Startup(4, &socket, 1);
    }
    pinging = true;
    pingPort = port;
    // Counts as a ping just sent, so the first real one leaves _discoveryCycle more than a second
    // from now. The overload below leaves lastPingMs alone, and its first ping may go out on the
    // very next cycle.
    lastPingMs = _nowMs();
    pingAddresses = addresses;
}

// Searches the broadcast address of each local interface instead of a given list. Returns the
// number of interfaces; 0 means there is nothing to ping, although pinging is still switched on.
int32_t RakNetInstance::pingForHosts(int32_t port) {
    if (!peer->IsActive()) {
        const RakNet::SocketDescriptor socket(0);
        peer->Startup(4, &socket, 1);
    }
    pinging = true;
    pingPort = port;
    pingAddresses.clear();
    // A mask of 0.0.0.0 until one is known; then the last one found.
    uint32_t mask = 0;
    const std::vector<RakNet::RakPeerInterface::NetworkInterface> interfaces = peer->GetLocalInterfaces();
    for (const RakNet::RakPeerInterface::NetworkInterface& i : interfaces) {
        if (i.hasNetmask) {
            mask = i.netmask;
        }
        // Setting every host bit gives the subnet's broadcast address: the mask 0xFFFFFF00 keeps
        // the top 24 bits and turns the low 8 into ones. While the mask is still 0, all 32 bits
        // become ones, which is the limited broadcast address.
        pingAddresses.push_back(RakNet::SystemAddress(i.address | ~mask, 0).ToString());
    }
    return static_cast<int32_t>(interfaces.size());
}

void RakNetInstance::pingHost(int32_t port, const std::string& host) {
    // With false, a host answers even if it has no room for another connection, so full hosts are
    // found too.
    peer->Ping(host.c_str(), static_cast<uint16_t>(port), false, 0);
}

// Shuts down the peer itself, without waiting for queued messages, and not just the search. The
// flag makes a second call do nothing; rows already found stay in serverList.
void RakNetInstance::stopPingForHosts() {
    if (pinging) {
        peer->Shutdown(0);
        pinging = false;
    }
}

void RakNetInstance::_discoveryCycle() {
    const int32_t now = _nowMs();
    if (_elapsed(now, lastPingMs) <= kPingIntervalMs) {
        return;
    }
    // Done ahead of the port check, so old rows go away even when no port is set and nothing is
    // being asked.
    std::erase_if(serverList, [now](const RemoteServerEntry& row) {
        return _elapsed(now, row.lastSeenMs) > kRowLifetimeMs;
    });
    lastPingMs = now;
    if (pingPort <= 0) {
        return; // port 0 names no host's port: nobody to ask
    }
    for (const std::string& address : pingAddresses) {
        peer->Ping(address.c_str(), static_cast<uint16_t>(pingPort), false, 0);
    }
}

void RakNetInstance::_handlePong(RakNet::Packet& message, RakNet::BitStream& stream) {
    uint32_t time = 0;
    RakNet::RakString text;
    // The time is read only to get past it to the text. A message too short for either is dropped.
    if (!stream.Read(time) || !stream.Read(text)) {
        return;
    }
    RemoteServerEntry parsed;
    if (!ServerAdvertisement::parse(text.C_String(), parsed)) {
        return;
    }
    const int32_t now = _nowMs();
    // A host that answers again replaces its row in place, so it keeps its position in the list
    // and never shows up twice, even after changing its world name.
    const auto row = std::find_if(serverList.begin(), serverList.end(), [&](const RemoteServerEntry& r) {
        return r.address == message.systemAddress;
    });
    // parse leaves these two fields alone; without them the next pong would not find this row and
    // the cycle could not age it.
    parsed.address = message.systemAddress;
    parsed.lastSeenMs = now;
    if (row != serverList.end()) {
        *row = parsed;
    } else {
        serverList.push_back(parsed);
    }
}

// True means only that an attempt has started, either to the facilitator or directly to the backup
// address; its outcome is not known here.
bool RakNetInstance::connectToNATServer(const std::string& hostGuid, const std::string& backupText) {
    acceptGamePackets = false;
    if (!_startClientPeer()) {
        return false;
    }
    natState = 1;
    // An empty text keeps the natGuid already set, while one that cannot be read resets it to
    // unassigned.
    if (!hostGuid.empty()) {
        natGuid = RakNet::RakNetGUID::FromString(hostGuid).value_or(RakNet::UNASSIGNED_RAKNET_GUID);
    }
    backupAddress = RakNet::SystemAddress::FromString(backupText).value_or(RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    if (natFacilitatorHost.empty()) {
        // Nobody to punch through with: the direct address is the way in.
        natState = 0;
        // Copied out because the member is cleared before connecting: this attempt already uses
        // the fallback, so none is left for later.
        const RakNet::SystemAddress backup = backupAddress;
        backupAddress = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
        return backup != RakNet::UNASSIGNED_SYSTEM_ADDRESS && connect(backup.ToString(), backup.port);
    }
    // Up to 12 connection requests, 500 ms apart, so about 6 seconds before RakNet gives up.
    if (peer->Connect(natFacilitatorHost.c_str(), natFacilitatorPort, nullptr, 0, nullptr, 0, 12, 500, 0) !=
        RakNet::CONNECTION_ATTEMPT_STARTED) {
        natState = 0;
        return false;
    }
    return true;
}

// Splits "host" or "host:port" at the first colon; without a colon the default port is used. The
// outputs are written only on success, so a caller's earlier values survive a bad text.
bool RakNetInstance::parseNatFacilitator(const std::string& text, std::string& host, uint16_t& port) {
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) != 0;
        })) {
        return false;
    }
    uint16_t number = kNatFacilitatorPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        // At most five digits keeps std::stoi from overflowing: 99999 is the largest it can see,
        // and the range check below refuses that. Signs, spaces and a second colon fail the digit
        // test, so "host:1:2" is refused.
        if (digits.empty() || digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        const int32_t value = std::stoi(digits);
        if (value < 1 || value > 0xFFFF) {
            return false;
        }
        number = static_cast<uint16_t>(value);
    }
    host = name;
    port = number;
    return true;
}
