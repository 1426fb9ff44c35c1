#pragma once

#include "RakNet/RakNetTypes.h"
#include "network/IRakNetInstance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RakNet {
class NatPunchthroughClient;
struct Packet;
} // namespace RakNet

// The game's UDP peer: hosts a game or connects to one, advertises a hosted
// world and finds hosts on the local network, joins a host through a NAT
// punch-through facilitator, sends what the packet sender serialised, and
// once per frame pumps what arrived into the active NetEventCallback.
//
// Admission: a client takes game messages from 0x86 on only once
// setAcceptGamePackets(true); a host asks the callback's
// allowIncomingPacketId for each. 0x81 to 0x85 always pass. A host inflates
// its peers' batches within kMaxPeerBatchBytes each and a budget a pump, and
// drops a peer past them.
//
// The facilitator connection of a host is not a player: broadcasts skip it,
// the advertised player count leaves it out, it has a slot of its own, and its
// messages never reach the callback.
//
// One per game object, for its whole life. Frame thread only.
class RakNetInstance : public IRakNetInstance {
public:
    static constexpr int32_t kNatFacilitatorPort = 12279;
    // Receives that may fail in a row before the host should restart.
    static constexpr uint32_t kMaxReceiveFailures = 100;

    RakNetInstance();
    ~RakNetInstance() override;
    RakNetInstance(const RakNetInstance&) = delete;
    RakNetInstance& operator=(const RakNetInstance&) = delete;

    // The punch-through facilitator (a setting). An empty host (the default):
    // a host registers nowhere, and a joiner goes straight to the backup
    // address.
    void setNatFacilitator(std::string host, uint16_t port = kNatFacilitatorPort) {
        natFacilitatorHost = std::move(host);
        natFacilitatorPort = port;
    }
    // The facilitator setting's text, "host" or "host:port" (a port from 1 to
    // 65535; kNatFacilitatorPort when not given); false, leaving both, when
    // it is neither.
    static bool parseNatFacilitator(const std::string& text, std::string& host, uint16_t& port);
    const std::string& getNatFacilitatorHost() const { return natFacilitatorHost; }
    uint16_t getNatFacilitatorPort() const { return natFacilitatorPort; }

    bool host(const std::string& name, int32_t port, int32_t maxPlayers) override;
    RakNet::StartupResult getHostStartup() override { return hostStartup; }
    bool connect(const std::string& host, int32_t port) override;
    void setAcceptGamePackets(bool accept) override { acceptGamePackets = accept; }
    void disconnect() override;
    RakNet::RakPeerInterface* getPeer() override { return peer.get(); }
    bool isMyLocalGuid(const RakNet::RakNetGUID& guid) override;
    void runEvents(NetEventCallback& callback) override;
    bool isServer() override { return hosting; }
    RakNet::RakNetGUID getServerId() override { return serverGuid; }
    bool hostNeedsRestart() override;
    void resetHostRestart() override;
    bool getStatistics(RakNet::RakNetStatistics& out) override;
    void setPacketObserver(PacketObserver* observer) override { packetObserver = observer; }
    void send(RakNet::BitStream& stream, int32_t priority, int32_t reliability,
              const RakNet::AddressOrGUID& target, bool broadcast, uint32_t receipt) override;
    void setMultiplayerService(Social::MultiplayerService* service) override { multiplayerService = service; }
    int32_t getMaxPlayers() override { return hosting ? maxPlayers : 0; }
    int64_t getMsSinceHeard(const RakNet::RakNetGUID& guid) override;

    // What a host inflates of its peers' batches. One batch: at most a full
    // chunk's record (the largest a client sends is its login). One peer in
    // one pump: a few of those; a peer past either is dropped. All peers in
    // one pump: past this, what is left waits for the next.
    static constexpr size_t kMaxPeerBatchBytes = 128 * 1024;
    static constexpr size_t kMaxPeerInflatedPerPump = 4 * kMaxPeerBatchBytes;
    static constexpr size_t kMaxInflatedPerPump = 4 * 1024 * 1024;

    // Discovery and punch-through (RakNetInstance_discovery.cpp).
    void announceServer(const std::string& name) override;
    void pingForHosts(int32_t port, const std::vector<std::string>& addresses) override;
    int32_t pingForHosts(int32_t port) override;
    void pingHost(int32_t port, const std::string& host) override;
    void stopPingForHosts() override;
    const std::vector<RemoteServerEntry>& getServerList() override { return serverList; }
    void clearServerList() override { serverList.clear(); }
    bool connectToNATServer(const std::string& hostGuid, const std::string& backupAddress) override;

private:
    static int32_t _nowMs();
    bool _startClientPeer();
    bool _fallBackToBackup(RakNet::SystemAddress& connectTarget);
    bool _isFacilitator(const RakNet::RakNetGUID& guid) const;
    // Handles one message; false when the pump must end at once.
    bool _dispatch(RakNet::Packet& message, NetEventCallback& callback, RakNet::SystemAddress& connectTarget);
    // Whether a game message of this wire id from `sender` may be handled:
    // ids up to the batch's always; on a host those the callback allows;
    // the rest once game messages are accepted.
    bool _admits(const RakNet::RakNetGUID& sender, uint8_t wireId, NetEventCallback& callback);
    void _handleGamePacket(RakNet::Packet& message, RakNet::BitStream& stream, NetEventCallback& callback);
    // False when the sender went over its bounds and was dropped.
    bool _handleBatch(RakNet::Packet& message, RakNet::BitStream& stream, NetEventCallback& callback);
    void _dropPeer(const RakNet::RakNetGUID& guid, NetEventCallback& callback);
    void _handlePong(RakNet::Packet& message, RakNet::BitStream& stream);
    void _discoveryCycle();

    int32_t natState = 0; // 0 idle, 1 reaching the facilitator, 2 registering, 3 punching through
    RakNet::RakNetGUID natGuid;
    RakNet::SystemAddress backupAddress;
    std::unique_ptr<RakNet::NatPunchthroughClient> natClient;
    std::unique_ptr<RakNet::RakPeerInterface> peer;
    RakNet::RakNetGUID serverGuid;
    std::vector<RemoteServerEntry> serverList;
    bool pinging = false;
    int32_t pingPort = 0;
    int32_t lastPingMs = 0;
    std::vector<std::string> pingAddresses;
    bool hosting = false;
    RakNet::StartupResult hostStartup = RakNet::RAKNET_STARTED;
    int32_t maxPlayers = 0;
    bool acceptGamePackets = false;
    // This pump's inflated bytes: in all and by sender.
    size_t inflatedThisPump = 0;
    std::vector<std::pair<RakNet::RakNetGUID, size_t>> inflatedBySender;
    PacketObserver* packetObserver = nullptr;
    Social::MultiplayerService* multiplayerService = nullptr;

    std::string natFacilitatorHost;
    uint16_t natFacilitatorPort = kNatFacilitatorPort;
    RakNet::RakNetGUID facilitatorGuid; // the connection to the facilitator, while it lasts
};
