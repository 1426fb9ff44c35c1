#pragma once

#include "RakNet/RakNetStatistics.h"
#include "RakNet/RakNetTypes.h"
#include "network/RemoteServerEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RakNet {
class BitStream;
class RakPeerInterface;
} // namespace RakNet

namespace Social {
class MultiplayerService;
} // namespace Social

class NetEventCallback;

// Sees every message the pump takes, before anything else does.
class PacketObserver {
public:
    virtual ~PacketObserver() = default;
    virtual void packetReceived(const RakNet::RakNetGUID& source, RakNet::BitStream& message) = 0;
};

// The game's interface to its UDP peer. Every operation has a default for the
// bare interface; RakNetInstance implements them all. Frame thread only.
class IRakNetInstance {
public:
    // Connections a host takes beyond its players, for those that have not
    // logged in yet.
    static constexpr int32_t kPendingConnections = 16;

    virtual ~IRakNetInstance() = default;

    virtual bool host(const std::string& name, int32_t port, int32_t maxPlayers) {
        (void)name;
        (void)port;
        (void)maxPlayers;
        return false;
    }
    // How the last host() opened its socket: RAKNET_STARTED, or why it opened
    // none (SOCKET_PORT_ALREADY_IN_USE: another program holds the port).
    // Others can join a hosted game only after RAKNET_STARTED.
    virtual RakNet::StartupResult getHostStartup() { return RakNet::RAKNET_STARTED; }
    virtual bool connect(const std::string& host, int32_t port) {
        (void)host;
        (void)port;
        return false;
    }
    virtual void setAcceptGamePackets(bool accept) { (void)accept; }
    virtual void pingForHosts(int32_t port, const std::vector<std::string>& addresses) {
        (void)port;
        (void)addresses;
    }
    // Returns the number of local addresses whose broadcasts are pinged.
    virtual int32_t pingForHosts(int32_t port) {
        (void)port;
        return 0;
    }
    virtual void pingHost(int32_t port, const std::string& host) {
        (void)port;
        (void)host;
    }
    virtual void stopPingForHosts() {}
    virtual const std::vector<RemoteServerEntry>& getServerList() {
        static const std::vector<RemoteServerEntry> none;
        return none;
    }
    virtual void clearServerList() {}
    virtual void disconnect() {}
    virtual void announceServer(const std::string& name) { (void)name; }
    virtual RakNet::RakPeerInterface* getPeer() { return nullptr; }
    virtual bool isMyLocalGuid(const RakNet::RakNetGUID& guid) {
        (void)guid;
        return true;
    }
    virtual void runEvents(NetEventCallback& callback) { (void)callback; }
    virtual bool isServer() { return true; }
    virtual RakNet::RakNetGUID getServerId() { return RakNet::UNASSIGNED_RAKNET_GUID; }
    virtual bool hostNeedsRestart() { return false; }
    virtual void resetHostRestart() {}
    virtual bool getStatistics(RakNet::RakNetStatistics& out) {
        (void)out;
        return false;
    }
    virtual void setPacketObserver(PacketObserver* observer) { (void)observer; }
    virtual void send(RakNet::BitStream& stream, int32_t priority, int32_t reliability,
                      const RakNet::AddressOrGUID& target, bool broadcast, uint32_t receipt) {
        (void)stream;
        (void)priority;
        (void)reliability;
        (void)target;
        (void)broadcast;
        (void)receipt;
    }
    virtual bool connectToNATServer(const std::string& hostGuid, const std::string& backupAddress) {
        (void)hostGuid;
        (void)backupAddress;
        return false;
    }
    virtual void setMultiplayerService(Social::MultiplayerService* service) { (void)service; }
    // The players a host takes (the maxPlayers of its host call); 0: no
    // limit.
    virtual int32_t getMaxPlayers() { return 0; }
    // Milliseconds since the connection was last heard from; INT64_MAX for
    // one that is not there.
    virtual int64_t getMsSinceHeard(const RakNet::RakNetGUID& guid) {
        (void)guid;
        return 0;
    }
};
