#pragma once

#include "RakNet/RakNetStatistics.h"
#include "RakNet/RakNetTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace RakNet {

class BitStream;
class RakPeerInterface;

// Extends a peer: sees every message before Receive hands it out.
class PluginInterface2 {
public:
    virtual ~PluginInterface2() = default;
    virtual void OnAttach(RakPeerInterface& peer) { (void)peer; }
    // May rewrite the message (its sender address, say) in place.
    virtual void OnReceive(Packet& packet) { (void)packet; }
};

// One UDP peer over ENet: it hosts or connects (or both), sends messages
// reliably and in order on one channel, and hands what arrives, connection
// events included, to Receive as messages whose first byte is their id
// (MessageIdentifiers.h).
//
// Connections: after ENet connects, each side sends a handshake with its
// 64-bit GUID; only then does a connection count, raising
// ID_CONNECTION_REQUEST_ACCEPTED on the side that connected and
// ID_NEW_INCOMING_CONNECTION on the other. A host keeps one spare ENet slot
// beyond maxConnections so that a connection it cannot admit gets an answer
// (ID_NO_FREE_INCOMING_CONNECTIONS) instead of silence.
//
// Unconnected pings and pongs travel as datagrams of their own, told apart
// from ENet's by a magic prefix.
//
// Threads: from Startup to Shutdown a network thread of the peer's own reads
// the socket as datagrams arrive, keeps the connections alive and answers
// pings; what it takes waits in the receive queue for Receive. Every other
// call is the user's, from one thread at a time (the frame's); calls and the
// network thread meet under one mutex. What Send queues, the network thread
// sends at once.
class RakPeerInterface {
public:
    // What a remote system may make this peer hold.
    static constexpr size_t kMaximumMessageBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaximumWaitingBytes = 8 * 1024 * 1024;
    // While this much waits in the receive queue, the network thread stops
    // reading (and ENet's flow control holds the senders back).
    static constexpr size_t kMaximumQueuedBytes = 32 * 1024 * 1024;
    // An admitted ENet connection that sends no handshake is dropped, and so
    // is one that never finishes ENet's own.
    static constexpr TimeMS kHandshakeTimeoutMs = 5000;
    // ENet slots beyond the connections for those still in ENet's
    // handshake; when they run out, the oldest such one gives way to a
    // newcomer.
    static constexpr size_t kHalfOpenSlots = 16;
    static constexpr TimeMS kDefaultTimeoutMs = 10000;
    // The longest offline ping response kept.
    static constexpr size_t kMaximumOfflineResponseBytes = 400;

    // Makes the GUID (random); nothing is opened until Startup.
    RakPeerInterface();
    // Shuts down at once.
    ~RakPeerInterface();
    RakPeerInterface(const RakPeerInterface&) = delete;
    RakPeerInterface& operator=(const RakPeerInterface&) = delete;

    // Opens the socket (one descriptor: its port; see LoopbackPolicy for the
    // address) for up to maxConnections connections of either direction.
    // SOCKET_PORT_ALREADY_IN_USE when another socket holds the port.
    StartupResult Startup(unsigned short maxConnections, const SocketDescriptor* socketDescriptors,
                          unsigned socketDescriptorCount, int threadPriority = -99999);
    bool IsActive() const;
    // Tells every connection goodbye and waits up to blockDurationMs for them
    // to hear it, then closes the socket and drops every queued message.
    void Shutdown(unsigned blockDurationMs, unsigned char orderingChannel = 0,
                  PacketPriority disconnectionNotificationPriority = LOW_PRIORITY);

    void SetMaximumIncomingConnections(unsigned short numberAllowed);
    unsigned short GetMaximumIncomingConnections() const { return maximumIncomingConnections; }
    // Connections that finished their handshake.
    unsigned short NumberOfConnections() const;
    // For one connection, or for all (UNASSIGNED_SYSTEM_ADDRESS) and those to
    // come.
    void SetTimeoutTime(TimeMS timeMs, const SystemAddress& target);
    // The transport pings idle connections anyway.
    void SetOccasionalPing(bool doPing) { occasionalPing = doPing; }

    // Starts connecting; a failure later arrives as ID_CONNECTION_ATTEMPT_FAILED
    // after sendConnectionAttemptCount * timeBetweenSendConnectionAttemptsMs.
    // timeoutTime 0 keeps the peer's timeout for the connection.
    ConnectionAttemptResult Connect(const char* host, unsigned short remotePort, const char* passwordData,
                                    int passwordDataLength, void* publicKey = nullptr,
                                    unsigned connectionSocketIndex = 0,
                                    unsigned sendConnectionAttemptCount = 12,
                                    unsigned timeBetweenSendConnectionAttemptsMs = 500,
                                    TimeMS timeoutTime = 0);
    // Ends a connection at once. With a notification the messages already
    // queued for it go out first and the other side gets
    // ID_DISCONNECTION_NOTIFICATION; without one it is dropped silently (the
    // other side times out). No message is raised here either way, and what
    // it sent that still waits for Receive is dropped.
    void CloseConnection(const AddressOrGUID& target, bool sendDisconnectionNotification,
                         unsigned char orderingChannel = 0, PacketPriority priority = LOW_PRIORITY);

    // To one connection, or with broadcast to every connection but the one
    // named (an undefined target excludes none). Returns a receipt number,
    // 0 when nothing was sent.
    uint32_t Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                  char orderingChannel, const AddressOrGUID& systemIdentifier, bool broadcast,
                  uint32_t forceReceiptNumber = 0);
    uint32_t Send(const char* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
                  char orderingChannel, const AddressOrGUID& systemIdentifier, bool broadcast,
                  uint32_t forceReceiptNumber = 0);

    // The next message, or null. The message stays valid until
    // DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);
    // Messages waiting for Receive.
    size_t GetQueuedMessageCount() const;

    // The bytes returned to unconnected pings (at most
    // kMaximumOfflineResponseBytes); none: pings go unanswered.
    void SetOfflinePingResponse(const char* data, unsigned int length);
    // An unconnected ping; the answer arrives as ID_UNCONNECTED_PONG. False
    // when the host does not resolve, the peer is not started or the
    // destination is refused.
    bool Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections,
              unsigned connectionSocketIndex = 0);

    // This machine's IPv4 addresses other than loopback (127.0.0.1 alone when
    // there are none), with their netmasks where known.
    struct NetworkInterface {
        uint32_t address = 0;
        uint32_t netmask = 0;
        bool hasNetmask = false;
    };
    unsigned int GetNumberOfAddresses();
    // Dotted text; empty past the end.
    std::string GetLocalIP(unsigned int index);
    std::vector<NetworkInterface> GetLocalInterfaces();

    const RakNetGUID& GetMyGUID() const { return myGuid; }
    // Where the socket is bound (its actual port after Startup on port 0).
    SystemAddress GetMyBoundAddress() const;
    SystemAddress GetSystemAddressFromGuid(const RakNetGUID& guid) const;
    // The GUIDs of every connection, in slot order.
    void GetConnectionList(std::vector<RakNetGUID>& out) const;
    // Milliseconds since the connection last answered (ENet hears from a
    // live one at least every half second); INT64_MAX for none.
    int64_t GetMsSinceHeard(const RakNetGUID& guid) const;
    // Of the index-th connection; false when there is none.
    bool GetStatistics(unsigned int index, RakNetStatistics& out) const;

    // Not owned; must outlive the peer.
    void AttachPlugin(PluginInterface2* plugin);

    // Receives that failed because the socket itself failed, in a row; each
    // counts once per 30 ms. Any datagram received resets it.
    uint32_t GetReceiveFailureCount() const;
    void ResetReceiveFailureCount();

private:
    enum class State : uint8_t {
        Free,
        Connecting,  // outgoing, before ENet connects
        Handshaking, // ENet connected, waiting for the other side's GUID
        Connected,
        Dropped, // refused or closed here: nothing more is raised
    };

    struct Connection {
        State state = State::Free;
        bool incoming = false;
        RakNetGUID guid;
        SystemAddress address;
        TimeMS deadline = 0;
        TimeMS timeoutMs = 0;
        // Free here while ENet handshakes: since when.
        bool halfOpen = false;
        TimeMS halfOpenSince = 0;
        RakNetStatistics statistics;
    };

    struct ReceivedPacket;

    void _threadBody(int socket);
    void _stopThread();
    void _wakeToFlush();
    void _service();
    void _handleEvent(_ENetEvent& event);
    void _onConnect(_ENetPeer& peer, Connection& connection);
    void _onReceive(_ENetPeer& peer, Connection& connection, const unsigned char* data, size_t length,
                    void* enetPacket);
    void _onDisconnect(Connection& connection, uint32_t data);
    void _checkDeadlines();
    void _drop(_ENetPeer& peer, Connection& connection, uint32_t reason);
    void _release(Connection& connection);
    void _raise(uint8_t id, const Connection& connection);
    void _queue(ReceivedPacket* packet);
    bool _sendTo(_ENetPeer& peer, Connection& connection, void* enetPacket, size_t length);
    size_t _indexOf(const _ENetPeer& peer) const;
    _ENetPeer& _peerAt(size_t index) const;
    Connection* _find(const AddressOrGUID& target, size_t* index = nullptr);
    const Connection* _find(const AddressOrGUID& target) const;
    void _applyDuplicateLimit();
    // Before ENet takes a connect datagram: the oldest half-open slot goes
    // when no slot is left for it.
    void _makeRoomFor(const unsigned char* data, size_t length, uint32_t fromHost);

    // Offline datagrams and interfaces (RakPeerInterface_offline.cpp).
    const std::vector<NetworkInterface>& _localInterfaces();
    static int _intercept(_ENetHost* host, _ENetEvent* event);
    bool _handleOffline(const unsigned char* data, size_t length, const SystemAddress& from);
    void _sendOffline(const SystemAddress& to, const unsigned char* data, size_t length);

    const RakNetGUID myGuid;
    // Taken from `received` by Receive, handed out one by one: the user's
    // thread only.
    std::deque<ReceivedPacket*> taken;
    std::vector<PluginInterface2*> takenPlugins;
    std::thread networkThread;
    std::atomic<bool> running{false};
    int wakeFd = -1; // an eventfd that ends the network thread's wait

    // Everything below: guarded by mutex.
    mutable std::mutex mutex;
    _ENetHost* host = nullptr;
    std::vector<Connection> connections; // one per ENet slot
    std::unordered_map<uint64_t, size_t> slotByGuid;
    std::deque<ReceivedPacket*> received;
    // Of both queues; the network thread reads it without the lock.
    std::atomic<size_t> queuedBytes{0};
    bool flushPending = false;
    std::vector<PluginInterface2*> plugins;
    std::vector<unsigned char> offlineResponse;
    std::vector<NetworkInterface> localInterfaces;
    bool localInterfacesRead = false;
    unsigned short maximumConnections = 0;
    unsigned short maximumIncomingConnections = 0;
    TimeMS defaultTimeoutMs = kDefaultTimeoutMs;
    bool occasionalPing = false;
    uint32_t nextReceipt = 1;
    uint32_t receiveFailures = 0;
    TimeMS lastCountedFailureMs = 0;
};

} // namespace RakNet
