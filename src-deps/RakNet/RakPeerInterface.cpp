/*
 * Runs a peer on top of an ENet host. A network thread waits on the socket, services ENet under
 * the mutex, turns its events into connection states, and queues messages and connection events.
 * Receive hands these to the caller, whereas Send gives packets to ENet and wakes the thread to
 * flush them. The connections vector runs parallel to ENet's peer array, so one index names both
 * halves of a connection. Startup must succeed before a connection or a send can, and Shutdown
 * joins the thread before it destroys the host.
 */
#include "RakNet/RakPeerInterface.h"

#include "RakNet/BitStream.h"
#include "RakNet/LoopbackPolicy.h"
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/RakPeerInterface_internal.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <random>

namespace RakNet {

namespace {

// The handshake each side sends first: this id, the tag, its GUID
// (big-endian). Never surfaced.
constexpr uint8_t kHandshakeId = 0x01;
constexpr unsigned char kHandshakeTag[4] = {'K', 'B', 'N', '1'};
// 1 + 4 + 8 = 13 bytes. _onReceive refuses a handshake of any other length before it looks at the
// bytes.
constexpr size_t kHandshakeBytes = 1 + sizeof(kHandshakeTag) + 8;

// Why a connection ended, in the data of ENet's disconnect. 0 is what ENet
// reports for a timeout.
constexpr uint32_t kDisconnectLost = 0;
// The receiving side reads these in _onDisconnect: on an established connection any value but 0
// counts as a deliberate goodbye, and on an outgoing attempt kDisconnectFull is told apart from
// the other failures.
constexpr uint32_t kDisconnectGraceful = 1;
constexpr uint32_t kDisconnectFull = 2;
constexpr uint32_t kDisconnectRefused = 3;

// A pump reads the socket until it is empty, but for no longer than this, so
// that a flood cannot hold the frame. (A read pass takes up to 256 datagrams,
// but ENet ends a pass at each datagram too long for it.)
constexpr TimeUS kServiceBudgetUs = 2000;
// The network thread's wait between reads: ENet's timers (resends, pings,
// timeouts) run at this grain.
constexpr int kIdleWaitMs = 5;
// Failures closer together than this count as one: with failures at 0, 10 and 35 ms the counter
// ends at 2.
constexpr TimeMS kReceiveFailureSpacingMs = 30;

// Room in the socket for what arrives between two frames' pumps, even under
// a flood of small datagrams (the system may grant less).
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;

// Compares through the signed difference, so it holds when the 32-bit millisecond clock wraps:
// with a deadline of 0xFFFFFFF0 and now at 0x10 the difference is 32, so the deadline has passed.
// The two times must lie less than 2^31 ms (about 24 days) apart.
bool _timePassed(TimeMS now, TimeMS deadline) {
    return static_cast<int32_t>(now - deadline) >= 0;
}

// What a connected system may send: game messages, the redirect and the
// facilitator's answers. The connection events are raised here only.
bool _passesThrough(uint8_t id) {
    return id >= ID_USER_PACKET_ENUM || id == ID_TIMESTAMP || id == ID_NAT_PUNCHTHROUGH_REQUEST ||
           id == ID_NAT_TARGET_NOT_CONNECTED || id == ID_NAT_PUNCHTHROUGH_FAILED ||
           id == ID_NAT_PUNCHTHROUGH_SUCCEEDED;
}

// ENet's set-up is global to the process, so it runs once however many peers start, and is undone
// at exit only if it succeeded.
void _initializeENet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) {
            std::atexit(enet_deinitialize);
        }
    });
}

// Joins two 32-bit draws into one 64-bit number, and draws again on the one value that stands for
// "no peer".
uint64_t _randomGuid() {
    std::random_device device;
    uint64_t g;
    do {
        g = (uint64_t{device()} << 32) ^ device();
    } while (g == UNASSIGNED_RAKNET_GUID.g);
    return g;
}

} // namespace

// The peer whose ENet host this thread is servicing. _service and Shutdown save the former value
// and put it back, so a nested use doesn't lose the outer one; the network thread sets it once for
// its whole run.
thread_local RakPeerInterface* servicingPeer = nullptr;

RakPeerInterface::RakPeerInterface() : myGuid(_randomGuid()) {}

// A zero duration means no wait for acknowledgements. The thread is still joined here, before the
// members it uses are destroyed.
RakPeerInterface::~RakPeerInterface() {
    Shutdown(0);
}

bool RakPeerInterface::IsActive() const {
    std::lock_guard lock(mutex);
    return host != nullptr;
}

// Checks the arguments, then builds the host, the wake descriptor, the tables and last the thread.
// The thread starts while the mutex is held, so its first lock waits until everything is set. Only
// the first socket descriptor is used.
StartupResult RakPeerInterface::Startup(unsigned short maxConnections,
                                        const SocketDescriptor* socketDescriptors,
                                        unsigned socketDescriptorCount, int threadPriority) {
    (void)threadPriority;
    std::lock_guard lock(mutex);
    if (host != nullptr) {
        return RAKNET_ALREADY_STARTED;
    }
    if (maxConnections == 0) {
        return INVALID_MAX_CONNECTIONS;
    }
    if (socketDescriptors == nullptr || socketDescriptorCount == 0) {
        return INVALID_SOCKET_DESCRIPTORS;
    }
    _initializeENet();
    ENetAddress address;
    // ENet wants the host in network byte order but the port in host order, so only the host is
    // converted.
    address.host = htonl(LoopbackPolicy::bindAddress());
    address.port = socketDescriptors[0].port;
    // One slot more than connections, to answer the one that finds no room,
    // and room for ENet's handshakes.
    errno = 0;
    // One channel is enough, as everything goes out on channel 0; the two zeros set no bandwidth
    // limit.
    host = enet_host_create(&address, size_t{maxConnections} + 1 + kHalfOpenSlots, 1, 0, 0);
    if (host == nullptr) {
        // The failed bind's error survives ENet's clean-up (close, free).
        return errno == EADDRINUSE ? SOCKET_PORT_ALREADY_IN_USE : SOCKET_FAILED_TO_BIND;
    }
    // Other threads write to this descriptor to end the network thread's poll early. Being
    // non-blocking, it can't stall the thread on a read.
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        // Without this the peer would look active with no thread to serve it, and a later Startup
        // would answer that it is already started.
        enet_host_destroy(host);
        host = nullptr;
        return STARTUP_OTHER_FAILURE;
    }
    host->intercept = &RakPeerInterface::_intercept;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    host->maximumPacketSize = kMaximumMessageBytes;
    host->maximumWaitingData = kMaximumWaitingBytes;
    maximumConnections = maxConnections;
    // One entry for each ENet peer, at the same index. _indexOf and _peerAt depend on this, so the
    // size must follow peerCount and not maxConnections.
    connections.assign(host->peerCount, Connection{});
    slotByGuid.clear();
    receiveFailures = 0;
    localInterfacesRead = false;
    _applyDuplicateLimit();
    running = true;
    networkThread = std::thread(&RakPeerInterface::_threadBody, this, host->socket);
    return RAKNET_STARTED;
}

// Must be called without the mutex: the thread takes it on every round, and a join under the lock
// would wait forever. The write ends a poll in progress at once, and the descriptor is closed only
// after the join because the thread still polls it until then. Does nothing when no thread runs.
void RakPeerInterface::_stopThread() {
    if (!networkThread.joinable()) {
        return;
    }
    running = false;
    const uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof(one));
    networkThread.join();
    close(wakeFd);
    wakeFd = -1;
}

// The network thread sends what is queued as soon as it wakes; a burst of
// sends wakes it once, and goes out in as few datagrams as fit.
void RakPeerInterface::_wakeToFlush() {
    if (!flushPending) {
        flushPending = true;
        const uint64_t one = 1;
        (void)!write(wakeFd, &one, sizeof(one));
    }
}

// Each round waits without the mutex, so that callers can send and receive meanwhile, and then
// does its work under it.
void RakPeerInterface::_threadBody(int socket) {
    servicingPeer = this;
    while (running.load()) {
        bool full;
        {
            std::lock_guard lock(mutex);
            // When the reader falls behind, the socket is left out of the poll; its unread data
            // would otherwise end each wait at once and make this loop spin. The limit is tested
            // before a pass, so one pass can carry the queue somewhat over it.
            full = queuedBytes >= kMaximumQueuedBytes;
        }
        pollfd waits[2] = {{wakeFd, POLLIN, 0}, {socket, POLLIN, 0}};
        ::poll(waits, full ? 1 : 2, kIdleWaitMs);
        if ((waits[0].revents & POLLIN) != 0) {
            // One read sets the counter back to zero, however many writes it gathered.
            uint64_t count;
            (void)!read(wakeFd, &count, sizeof(count));
        }
        std::lock_guard lock(mutex);
        if (!running.load() || host == nullptr) {
            break;
        }
        // Cleared under the same lock that covers the flush below, so a Send that comes later
        // writes to the descriptor again and isn't left waiting for the next timer round.
        flushPending = false;
        if (queuedBytes < kMaximumQueuedBytes) {
            _service();
        } else {
            // With a full queue nothing is read, but attempts still expire and queued sends still
            // go out.
            _checkDeadlines();
            enet_host_flush(host);
        }
    }
}

// Ends every connection, waits for the goodbyes if asked to, then frees the host and whatever is
// still queued. May be called again or before Startup: with no host it returns early. The thread
// has to stop before the lock is taken, see _stopThread.
void RakPeerInterface::Shutdown(unsigned blockDurationMs, unsigned char orderingChannel,
                                PacketPriority disconnectionNotificationPriority) {
    (void)orderingChannel;
    (void)disconnectionNotificationPriority;
    _stopThread();
    std::lock_guard lock(mutex);
    if (host == nullptr) {
        return;
    }
    for (size_t i = 0; i < connections.size(); ++i) {
        ENetPeer& peer = _peerAt(i);
        // With time to wait, the goodbye is one that the other side acknowledges. Without it,
        // enet_peer_disconnect_now sends a single notice and frees the peer at once. Connections
        // that were not yet established are reset without notice.
        if (connections[i].state == State::Connected && blockDurationMs > 0) {
            enet_peer_disconnect(&peer, kDisconnectGraceful);
        } else if (connections[i].state == State::Connected) {
            enet_peer_disconnect_now(&peer, kDisconnectGraceful);
        } else if (peer.state != ENET_PEER_STATE_DISCONNECTED) {
            enet_peer_reset(&peer);
        }
        connections[i].state = State::Dropped;
    }
    enet_host_flush(host);

    // Wait, at most blockDurationMs, for the goodbyes to be acknowledged.
    RakPeerInterface* const previous = servicingPeer;
    servicingPeer = this;
    const TimeMS deadline = GetTimeMS() + blockDurationMs;
    auto anyOpen = [&] {
        for (size_t i = 0; i < host->peerCount; ++i) {
            if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
                return true;
            }
        }
        return false;
    };
    while (blockDurationMs > 0 && anyOpen()) {
        const TimeMS now = GetTimeMS();
        if (_timePassed(now, deadline)) {
            break;
        }
        ENetEvent event;
        // Waits no longer than the time left, which is positive because the deadline was tested
        // just above. Messages that still arrive are destroyed, since nobody will take them.
        const int result = enet_host_service(host, &event, deadline - now);
        if (result > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
        }
    }
    servicingPeer = previous;

    enet_host_destroy(host);
    host = nullptr;
    connections.clear();
    slotByGuid.clear();
    // Packets that Receive has already returned are in neither queue; the caller still has to give
    // those to DeallocatePacket.
    for (ReceivedPacket* packet : received) {
        delete packet;
    }
    received.clear();
    for (ReceivedPacket* packet : taken) {
        delete packet;
    }
    taken.clear();
    queuedBytes = 0;
    offlineResponse.clear();
}

// May be called before Startup: the number is kept, and Startup applies the limit once there is a
// host.
void RakPeerInterface::SetMaximumIncomingConnections(unsigned short numberAllowed) {
    std::lock_guard lock(mutex);
    maximumIncomingConnections = numberAllowed;
    _applyDuplicateLimit();
}

// One address may fill the game and be told that it is full, never more.
void RakPeerInterface::_applyDuplicateLimit() {
    if (host != nullptr) {
        host->duplicatePeers =
            std::min<size_t>(host->peerCount, size_t{maximumIncomingConnections} + 1 + kHalfOpenSlots);
    }
}

unsigned short RakPeerInterface::NumberOfConnections() const {
    std::lock_guard lock(mutex);
    return static_cast<unsigned short>(
        std::count_if(connections.begin(), connections.end(),
                      [](const Connection& c) { return c.state == State::Connected; }));
}

// The unassigned address sets the default and every established connection; any other address
// changes only the connection it names. Attempts still under way keep the timeout they began with.
void RakPeerInterface::SetTimeoutTime(TimeMS timeMs, const SystemAddress& target) {
    std::lock_guard lock(mutex);
    if (target == UNASSIGNED_SYSTEM_ADDRESS) {
        defaultTimeoutMs = timeMs;
    }
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& c = connections[i];
        if (c.state == State::Connected && (target == UNASSIGNED_SYSTEM_ADDRESS || target == c.address)) {
            c.timeoutMs = timeMs;
            // The 0 keeps ENet's own retry limit. With minimum and maximum equal that limit has no
            // effect: the peer is given up once a reliable packet has gone unacknowledged for
            // timeMs.
            enet_peer_timeout(&_peerAt(i), 0, timeMs, timeMs);
        }
    }
}

// Starts an attempt and returns without waiting for its outcome, which arrives through Receive as
// an accepted, failed or no-free-connections message.
ConnectionAttemptResult RakPeerInterface::Connect(const char* hostName, unsigned short remotePort,
                                                  const char* passwordData, int passwordDataLength,
                                                  void* publicKey, unsigned connectionSocketIndex,
                                                  unsigned sendConnectionAttemptCount,
                                                  unsigned timeBetweenSendConnectionAttemptsMs,
                                                  TimeMS timeoutTime) {
    (void)passwordData;
    (void)passwordDataLength;
    (void)publicKey;
    (void)connectionSocketIndex;
    // IsActive takes the mutex itself, so it is asked before the lock below. The name is also
    // resolved outside the lock, so that a slow lookup doesn't hold up the network thread.
    if (!IsActive() || hostName == nullptr || remotePort == 0) {
        return INVALID_PARAMETER;
    }
    uint32_t resolved = 0;
    if (!LoopbackPolicy::resolve(hostName, resolved)) {
        return CANNOT_RESOLVE_DOMAIN_NAME;
    }
    ENetAddress address;
    address.host = htonl(resolved);
    std::lock_guard lock(mutex);
    // Shutdown may have run while the name was being resolved.
    if (host == nullptr) {
        return INVALID_PARAMETER;
    }
    const std::optional<SystemAddress> to = LoopbackPolicy::allowDestination(
        SystemAddress(ntohl(address.host), remotePort), false, "a connection");
    if (!to) {
        return CONNECTION_ATTEMPT_REFUSED;
    }
    size_t open = 0;
    for (const Connection& c : connections) {
        if (c.state == State::Connected && c.address == *to) {
            return ALREADY_CONNECTED_TO_ENDPOINT;
        }
        // An unfinished connection that came in from the same address is not this attempt, so it
        // doesn't answer "in progress", though it does count towards the limit.
        if ((c.state == State::Connecting || c.state == State::Handshaking) && !c.incoming &&
            c.address == *to) {
            return CONNECTION_ATTEMPT_ALREADY_IN_PROGRESS;
        }
        if (c.state == State::Connecting || c.state == State::Handshaking || c.state == State::Connected) {
            ++open;
        }
    }
    if (open >= maximumConnections) {
        return INVALID_PARAMETER;
    }
    address.port = remotePort;
    ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
    if (peer == nullptr) {
        return INVALID_PARAMETER;
    }
    // ENet does its own resending, so the count and the spacing serve only as a total time: 12
    // attempts 500 ms apart give 6000 ms. A zero in either counts as 1.
    const TimeMS span =
        std::max(1u, sendConnectionAttemptCount) * std::max(1u, timeBetweenSendConnectionAttemptsMs);
    Connection& c = connections[_indexOf(*peer)];
    c = Connection{};
    c.state = State::Connecting;
    c.address = *to;
    // This deadline covers both ENet's handshake and ours, because _onConnect doesn't renew it for
    // an outgoing attempt. The ENet timeout set below lasts until the other side's handshake
    // arrives, when c.timeoutMs replaces it.
    c.deadline = GetTimeMS() + span;
    c.timeoutMs = timeoutTime != 0 ? timeoutTime : defaultTimeoutMs;
    enet_peer_timeout(peer, 0, span, span);
    enet_host_flush(host);
    return CONNECTION_ATTEMPT_STARTED;
}

// Closes an established connection and deletes its unread messages, including its queued
// connection events. No event tells the local caller of the close. An unknown target is ignored.
void RakPeerInterface::CloseConnection(const AddressOrGUID& target, bool sendDisconnectionNotification,
                                       unsigned char orderingChannel, PacketPriority priority) {
    (void)orderingChannel;
    (void)priority;
    std::lock_guard lock(mutex);
    size_t index = 0;
    Connection* c = _find(target, &index);
    if (c == nullptr) {
        return;
    }
    ENetPeer& peer = _peerAt(index);
    // Copied first, because _release clears the GUID that purge compares with.
    const RakNetGUID closed = c->guid;
    const auto purge = [&](ReceivedPacket* packet) {
        if (!(packet->guid == closed)) {
            return false;
        }
        queuedBytes -= packet->length;
        delete packet;
        return true;
    };
    std::erase_if(received, purge);
    std::erase_if(taken, purge);
    // Has to come before the change of state: _release removes the GUID from slotByGuid only while
    // the connection is Connected.
    _release(*c);
    c->state = State::Dropped;
    if (sendDisconnectionNotification) {
        // ENet first delivers what is already queued for this peer and then says goodbye. The slot
        // stays Dropped until the disconnect event frees it.
        enet_peer_disconnect_later(&peer, kDisconnectGraceful);
        enet_host_flush(host);
    } else {
        // A reset raises no ENet event, so the slot has to be freed here.
        enet_peer_reset(&peer);
        c->state = State::Free;
    }
}

uint32_t RakPeerInterface::Send(const BitStream* bitStream, PacketPriority priority,
                                PacketReliability reliability, char orderingChannel,
                                const AddressOrGUID& systemIdentifier, bool broadcast,
                                uint32_t forceReceiptNumber) {
    if (bitStream == nullptr) {
        return 0;
    }
    return Send(reinterpret_cast<const char*>(bitStream->GetData()), bitStream->GetNumberOfBytesUsed(),
                priority, reliability, orderingChannel, systemIdentifier, broadcast, forceReceiptNumber);
}

// Returns 0 when nothing was sent, and otherwise a receipt number. In a broadcast systemIdentifier
// names the connection to leave out; otherwise it names the one to send to.
uint32_t RakPeerInterface::Send(const char* data, uint32_t length, PacketPriority priority,
                                PacketReliability reliability, char orderingChannel,
                                const AddressOrGUID& systemIdentifier, bool broadcast,
                                uint32_t forceReceiptNumber) {
    (void)priority;
    (void)orderingChannel;
    std::lock_guard lock(mutex);
    if (host == nullptr || data == nullptr || length == 0 || length > kMaximumMessageBytes) {
        return 0;
    }
    // The three reliable kinds all become ENet's reliable packets, which arrive in order on the
    // one channel. UNRELIABLE may arrive in any order, and UNRELIABLE_SEQUENCED, with no flag, has
    // late packets dropped.
    const enet_uint32 flags = reliability >= RELIABLE     ? ENET_PACKET_FLAG_RELIABLE
                              : reliability == UNRELIABLE ? ENET_PACKET_FLAG_UNSEQUENCED
                                                          : 0;
    ENetPacket* packet = enet_packet_create(data, length, flags);
    if (packet == nullptr) {
        return 0;
    }
    bool sent = false;
    if (broadcast) {
        for (size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            const bool excluded = systemIdentifier.rakNetGuid != UNASSIGNED_RAKNET_GUID
                                      ? c.guid == systemIdentifier.rakNetGuid
                                      : c.address == systemIdentifier.systemAddress;
            if (c.state == State::Connected && !excluded) {
                // The call stands first on purpose: with sent on the left, the broadcast would
                // stop after its first success.
                sent = _sendTo(_peerAt(i), c, packet, length) || sent;
            }
        }
    } else {
        size_t index = 0;
        Connection* c = _find(systemIdentifier, &index);
        if (c != nullptr) {
            sent = _sendTo(_peerAt(index), *c, packet, length);
        }
    }
    // ENet counts a reference for each queue that took the packet and frees it after the last one,
    // so a broadcast shares one copy. A count of zero means that no queue took it and it is still
    // ours to free.
    if (packet->referenceCount == 0) {
        enet_packet_destroy(packet);
    }
    if (!sent) {
        return 0;
    }
    _wakeToFlush();
    if (forceReceiptNumber != 0) {
        return forceReceiptNumber;
    }
    // Receipts skip 0, which means "not sent": after 0xFFFFFFFF comes 1. A forced number is
    // returned as it is and doesn't use one up.
    const uint32_t receipt = nextReceipt++;
    if (nextReceipt == 0) {
        nextReceipt = 1;
    }
    return receipt;
}

// Counts a message when ENet accepts it for sending, not when it arrives. bytesSent covers the
// message bytes without ENet's headers.
bool RakPeerInterface::_sendTo(ENetPeer& peer, Connection& connection, void* enetPacket, size_t length) {
    if (enet_peer_send(&peer, 0, static_cast<ENetPacket*>(enetPacket)) != 0) {
        return false;
    }
    ++connection.statistics.messagesSent;
    connection.statistics.bytesSent += length;
    return true;
}

// Hands out one message, or null when there is none; the caller owns it until DeallocatePacket.
Packet* RakPeerInterface::Receive() {
    // Everything queued is taken under one lock, so that a busy network
    // thread holds up a pump once, not at every message.
    if (taken.empty()) {
        std::lock_guard lock(mutex);
        taken.swap(received);
        // The list is copied with the batch, so a plugin attached while a batch is being handed
        // out sees messages from the next batch on.
        takenPlugins = plugins;
    }
    if (taken.empty()) {
        return nullptr;
    }
    ReceivedPacket* packet = taken.front();
    taken.pop_front();
    // The bytes leave the count as each message is handed out, not when the batch is swapped, so a
    // slow reader still makes the network thread pause. The plugins then run without the mutex and
    // may call methods that take it.
    queuedBytes -= packet->length;
    for (PluginInterface2* plugin : takenPlugins) {
        plugin->OnReceive(*packet);
    }
    return packet;
}

// Packet has no virtual destructor, so the delete must go through the type that was allocated.
// Only packets from Receive may be passed here.
void RakPeerInterface::DeallocatePacket(Packet* packet) {
    delete static_cast<ReceivedPacket*>(packet);
}

size_t RakPeerInterface::GetQueuedMessageCount() const {
    std::lock_guard lock(mutex);
    return received.size() + taken.size();
}

void RakPeerInterface::_queue(ReceivedPacket* packet) {
    queuedBytes += packet->length;
    received.push_back(packet);
}

// Called with the mutex held. Handles events until the socket is empty, the time is used up or the
// socket fails.
void RakPeerInterface::_service() {
    RakPeerInterface* const previous = servicingPeer;
    servicingPeer = this;
    const TimeUS start = GetTimeUS();
    while (host != nullptr && GetTimeUS() - start < kServiceBudgetUs) {
        ENetEvent event;
        const int result = enet_host_service(host, &event, 0);
        if (result > 0) {
            _handleEvent(event);
            continue;
        }
        if (result < 0) {
            // ENet gives up a pass on a datagram too long for it; only a
            // socket that fails itself counts as a failed receive.
            int error = 0;
            if (enet_socket_get_option(host->socket, ENET_SOCKOPT_ERROR, &error) < 0) {
                const TimeMS now = GetTimeMS();
                if (receiveFailures == 0 || now - lastCountedFailureMs >= kReceiveFailureSpacingMs) {
                    ++receiveFailures;
                    lastCountedFailureMs = now;
                }
                break;
            }
            continue;
        }
        // No event doesn't mean an empty socket: a pass can end after its 256 datagrams without
        // one. If 600 such datagrams wait, it takes three passes, so the socket itself is asked,
        // without waiting.
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(host->socket, &condition, 0) != 0 ||
            (condition & ENET_SOCKET_WAIT_RECEIVE) == 0) {
            break;
        }
    }
    servicingPeer = previous;
    if (host != nullptr) {
        // Deadlines are checked after the reading, so that an answer already in the socket counts
        // before its attempt is given up. The flush then also sends what the events and deadlines
        // queued.
        _checkDeadlines();
        enet_host_flush(host);
    }
}

void RakPeerInterface::_handleEvent(ENetEvent& event) {
    if (event.peer == nullptr) {
        return;
    }
    Connection& connection = connections[_indexOf(*event.peer)];
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: _onConnect(*event.peer, connection); break;
    case ENET_EVENT_TYPE_RECEIVE:
        // The packet now belongs to _onReceive, which either destroys it or stores it in a queued
        // message.
        _onReceive(*event.peer, connection, event.packet->data, event.packet->dataLength, event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT: _onDisconnect(connection, event.data); break;
    case ENET_EVENT_TYPE_NONE: break;
    }
}

// ENet's own handshake is done and ours begins: both sides send their GUID, and each becomes
// Connected only when the other's arrives.
void RakPeerInterface::_onConnect(ENetPeer& peer, Connection& connection) {
    if (connection.state != State::Connecting || connection.incoming) {
        // A system connects to us.
        connection = Connection{};
        connection.incoming = true;
        connection.address = SystemAddress(ntohl(peer.address.host), peer.address.port);
        size_t incoming = 0;
        size_t open = 0;
        for (const Connection& c : connections) {
            // Connections still in the handshake count too, or several could pass the check
            // together and exceed the limit when they finish. With an incoming limit of 4 and 4
            // counted, the next one is refused.
            if (c.state == State::Handshaking || c.state == State::Connected ||
                c.state == State::Connecting) {
                ++open;
                incoming += c.incoming ? 1 : 0;
            }
        }
        if (incoming >= maximumIncomingConnections || open >= maximumConnections) {
            // The slot stays taken until ENet reports the disconnect. The reason lets the other
            // side raise ID_NO_FREE_INCOMING_CONNECTIONS.
            connection.state = State::Dropped;
            enet_peer_disconnect(&peer, kDisconnectFull);
            return;
        }
        connection.deadline = GetTimeMS() + kHandshakeTimeoutMs;
        connection.timeoutMs = defaultTimeoutMs;
    }
    connection.state = State::Handshaking;
    unsigned char handshake[kHandshakeBytes];
    handshake[0] = kHandshakeId;
    std::memcpy(handshake + 1, kHandshakeTag, sizeof(kHandshakeTag));
    for (int i = 0; i < 8; ++i) {
        // Highest byte first: i = 0 shifts by 56 and i = 7 by 0. _onReceive rebuilds the number in
        // the same order.
        handshake[1 + sizeof(kHandshakeTag) + i] = static_cast<unsigned char>(myGuid.g >> (56 - 8 * i));
    }
    ENetPacket* packet = enet_packet_create(handshake, sizeof(handshake), ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr || enet_peer_send(&peer, 0, packet) != 0) {
        if (packet != nullptr) {
            enet_packet_destroy(packet);
        }
        _drop(peer, connection, kDisconnectRefused);
    }
}

void RakPeerInterface::_onReceive(ENetPeer& peer, Connection& connection, const unsigned char* data,
                                  size_t length, void* enetPacket) {
    auto* packet = static_cast<ENetPacket*>(enetPacket);
    if (connection.state == State::Handshaking) {
        uint64_t g = 0;
        // The length is tested first, so the tag and the GUID are read only from a message that
        // holds them.
        const bool wellFormed = length == kHandshakeBytes && data[0] == kHandshakeId &&
                                std::memcmp(data + 1, kHandshakeTag, sizeof(kHandshakeTag)) == 0;
        if (wellFormed) {
            for (int i = 0; i < 8; ++i) {
                g = (g << 8) | data[1 + sizeof(kHandshakeTag) + i];
            }
        }
        enet_packet_destroy(packet);
        const RakNetGUID guid(g);
        // Refuses a connection to ourselves and a second one from a peer already connected, whose
        // entry in slotByGuid would otherwise be overwritten.
        if (!wellFormed || guid == UNASSIGNED_RAKNET_GUID || guid == myGuid || slotByGuid.contains(g)) {
            _drop(peer, connection, kDisconnectRefused);
            return;
        }
        const size_t index = _indexOf(peer);
        connection.guid = guid;
        connection.guid.systemIndex = static_cast<uint16_t>(index);
        connection.address.systemIndex = static_cast<uint16_t>(index);
        // Must be set before _raise, which puts the GUID into the message only for a Connected
        // connection.
        connection.state = State::Connected;
        slotByGuid[g] = index;
        enet_peer_timeout(&peer, 0, connection.timeoutMs, connection.timeoutMs);
        _raise(connection.incoming ? ID_NEW_INCOMING_CONNECTION : ID_CONNECTION_REQUEST_ACCEPTED, connection);
        return;
    }
    // Drops what arrives on a slot being closed, empty messages, and ids that a remote system may
    // not send, such as a forged connection event.
    if (connection.state != State::Connected || length == 0 || !_passesThrough(data[0])) {
        enet_packet_destroy(packet);
        return;
    }
    ++connection.statistics.messagesReceived;
    connection.statistics.bytesReceived += length;
    auto* message = new ReceivedPacket();
    message->enetPacket = packet;
    // Points into the ENet packet, without a copy, so the message has to keep that packet as long
    // as its data is in use.
    message->data = packet->data;
    message->length = static_cast<uint32_t>(length);
    message->bitSize = static_cast<uint32_t>(length * 8);
    message->guid = connection.guid;
    message->systemAddress = connection.address;
    _queue(message);
}

// Frees the slot after ENet's disconnect, and raises an event only for what the caller knows of:
// an established connection or its own attempt. The event is raised before _release, which clears
// the GUID and the address it carries.
void RakPeerInterface::_onDisconnect(Connection& connection, uint32_t data) {
    if (connection.state == State::Connected) {
        _raise(data == kDisconnectLost ? ID_CONNECTION_LOST : ID_DISCONNECTION_NOTIFICATION, connection);
    } else if ((connection.state == State::Connecting || connection.state == State::Handshaking) &&
               !connection.incoming) {
        _raise(data == kDisconnectFull ? ID_NO_FREE_INCOMING_CONNECTIONS : ID_CONNECTION_ATTEMPT_FAILED,
               connection);
    }
    _release(connection);
    connection.state = State::Free;
}

void RakPeerInterface::_checkDeadlines() {
    const TimeMS now = GetTimeMS();
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& c = connections[i];
        // A Free slot whose ENet peer is busy is in the middle of ENet's own handshake, which
        // raises no event yet. The first round that sees it notes the time; the peer is reset if
        // it is still there after kHandshakeTimeoutMs.
        if (c.state == State::Free) {
            ENetPeer& peer = _peerAt(i);
            if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
                c.halfOpen = false;
            } else if (!c.halfOpen) {
                c.halfOpen = true;
                c.halfOpenSince = now;
            } else if (_timePassed(now, c.halfOpenSince + kHandshakeTimeoutMs)) {
                enet_peer_reset(&peer);
                c.halfOpen = false;
            }
            continue;
        }
        if ((c.state == State::Connecting || c.state == State::Handshaking) && _timePassed(now, c.deadline)) {
            if (!c.incoming) {
                _raise(ID_CONNECTION_ATTEMPT_FAILED, c);
            }
            // The reset raises no ENet event, so the slot is released here. An incoming attempt
            // ends silently, as nothing had announced it.
            enet_peer_reset(&_peerAt(i));
            _release(c);
            c.state = State::Free;
        }
    }
}

// When the datagram asks for a new connection and slots are short, frees the oldest half-open one.
// Other datagrams change nothing. fromHost is in network byte order, like the peer addresses it is
// compared with.
void RakPeerInterface::_makeRoomFor(const unsigned char* data, size_t length, uint32_t fromHost) {
    if (length < 4) {
        return;
    }
    const unsigned header = (unsigned{data[0]} << 8) | data[1];
    // The command follows a 2-byte header, or a 4-byte one when the header carries the sent time.
    const size_t commandAt = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    // A connect request carries the maximum peer id, as no peer has been assigned to it yet. The
    // length is tested before the command byte is read.
    if ((header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 ||
        (header & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID || length <= commandAt ||
        (data[commandAt] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) {
        return;
    }
    size_t free = 0;
    size_t sameAddress = 0;
    // The size of the table, which is no valid index, means that none has been found.
    size_t oldest = connections.size();
    TimeMS oldestSince = 0;
    const TimeMS now = GetTimeMS();
    for (size_t i = 0; i < connections.size(); ++i) {
        const ENetPeer& peer = _peerAt(i);
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
            ++free;
            continue;
        }
        sameAddress += peer.address.host == fromHost ? 1 : 0;
        const Connection& c = connections[i];
        // Half-open: in ENet's handshake, or in ours from outside.
        TimeMS since;
        if (c.state == State::Free) {
            // A handshake that _checkDeadlines hasn't noted yet counts as begun just now, so older
            // ones go first.
            since = c.halfOpen ? c.halfOpenSince : now;
        } else if (c.state == State::Handshaking && c.incoming) {
            // Gets back the start time, since _onConnect set the deadline to the start plus this
            // timeout. Established connections and our own attempts are skipped below, so they
            // can't be chosen.
            since = c.deadline - kHandshakeTimeoutMs;
        } else {
            continue;
        }
        if (oldest == connections.size() || static_cast<int32_t>(since - oldestSince) < 0) {
            oldest = i;
            oldestSince = since;
        }
    }
    // Nothing is evicted while more than one slot is free and the address stays under its limit:
    // with duplicatePeers at 10, 8 peers from one address pass, while a ninth present makes room
    // first.
    if ((free > 1 && sameAddress + 1 < host->duplicatePeers) || oldest == connections.size()) {
        return;
    }
    enet_peer_reset(&_peerAt(oldest));
    _release(connections[oldest]);
    connections[oldest].state = State::Free;
    connections[oldest].halfOpen = false;
}

// Refuses a connection during the handshake. The local caller hears of it only for its own
// attempt, and the slot stays Dropped until _onDisconnect frees it.
void RakPeerInterface::_drop(ENetPeer& peer, Connection& connection, uint32_t reason) {
    if (!connection.incoming) {
        _raise(ID_CONNECTION_ATTEMPT_FAILED, connection);
    }
    _release(connection);
    connection.state = State::Dropped;
    enet_peer_disconnect(&peer, reason);
}

// Clears everything but the state and the direction. Call it while the old state still stands, or
// the GUID stays in slotByGuid, and set the new state afterwards.
void RakPeerInterface::_release(Connection& connection) {
    if (connection.state == State::Connected) {
        slotByGuid.erase(connection.guid.g);
    }
    const State state = connection.state;
    const bool incoming = connection.incoming;
    connection = Connection{};
    connection.state = state;
    connection.incoming = incoming;
}

// Queues a local event as a one-byte message in the same queue as game messages, so the caller
// sees both in order. The byte lives in the message itself, with no ENet packet behind it.
void RakPeerInterface::_raise(uint8_t id, const Connection& connection) {
    auto* message = new ReceivedPacket();
    message->own.assign(1, id);
    message->data = message->own.data();
    message->length = 1;
    message->bitSize = 8;
    message->guid = connection.state == State::Connected ? connection.guid : UNASSIGNED_RAKNET_GUID;
    message->systemAddress = connection.address;
    _queue(message);
}

// Works by distance from the start of the array, so the peer must belong to this host.
size_t RakPeerInterface::_indexOf(const ENetPeer& peer) const {
    return static_cast<size_t>(&peer - host->peers);
}

ENetPeer& RakPeerInterface::_peerAt(size_t index) const {
    return host->peers[index];
}

// Finds established connections only, by GUID through slotByGuid or else by address through a
// scan; null when there is none. The caller must hold the mutex, and the pointer lasts no longer
// than the connections table.
RakPeerInterface::Connection* RakPeerInterface::_find(const AddressOrGUID& target, size_t* index) {
    if (target.rakNetGuid != UNASSIGNED_RAKNET_GUID) {
        const auto it = slotByGuid.find(target.rakNetGuid.g);
        if (it == slotByGuid.end()) {
            return nullptr;
        }
        if (index != nullptr) {
            *index = it->second;
        }
        return &connections[it->second];
    }
    for (size_t i = 0; i < connections.size(); ++i) {
        if (connections[i].state == State::Connected && connections[i].address == target.systemAddress) {
            if (index != nullptr) {
                *index = i;
            }
            return &connections[i];
        }
    }
    return nullptr;
}

const RakPeerInterface::Connection* RakPeerInterface::_find(const AddressOrGUID& target) const {
    return const_cast<RakPeerInterface*>(this)->_find(target, nullptr);
}

// Tells the real port after a start with port 0, when the system picked one.
SystemAddress RakPeerInterface::GetMyBoundAddress() const {
    std::lock_guard lock(mutex);
    if (host == nullptr) {
        return UNASSIGNED_SYSTEM_ADDRESS;
    }
    ENetAddress address;
    if (enet_socket_get_address(host->socket, &address) != 0) {
        return UNASSIGNED_SYSTEM_ADDRESS;
    }
    return SystemAddress(ntohl(address.host), address.port);
}

SystemAddress RakPeerInterface::GetSystemAddressFromGuid(const RakNetGUID& guid) const {
    std::lock_guard lock(mutex);
    const Connection* c = _find(AddressOrGUID(guid));
    return c != nullptr ? c->address : UNASSIGNED_SYSTEM_ADDRESS;
}

void RakPeerInterface::GetConnectionList(std::vector<RakNetGUID>& out) const {
    std::lock_guard lock(mutex);
    out.clear();
    for (const Connection& c : connections) {
        if (c.state == State::Connected) {
            out.push_back(c.guid);
        }
    }
}

// The index counts established connections, not slots: if slots 1 and 2 are connected and slot 0
// is free, index 1 means slot 2. The same index can name another connection after one comes or
// goes.
bool RakPeerInterface::GetStatistics(unsigned int index, RakNetStatistics& out) const {
    std::lock_guard lock(mutex);
    unsigned int n = 0;
    for (size_t i = 0; i < connections.size(); ++i) {
        if (connections[i].state != State::Connected) {
            continue;
        }
        if (n++ == index) {
            const ENetPeer& peer = _peerAt(i);
            out = connections[i].statistics;
            out.packetsSent = peer.packetsSent;
            out.packetsLost = peer.packetsLost;
            out.roundTripTimeMs = peer.roundTripTime;
            // ENet keeps the loss as a fraction of 65536, so 3277 gives 5 percent, rounded down.
            out.packetLossPercent = peer.packetLoss * 100 / ENET_PEER_PACKET_LOSS_SCALE;
            return true;
        }
    }
    return false;
}

// Returns INT64_MAX for a GUID that isn't connected, so that it compares as longer than any limit.
int64_t RakPeerInterface::GetMsSinceHeard(const RakNetGUID& guid) const {
    std::lock_guard lock(mutex);
    size_t index = 0;
    if (host == nullptr || const_cast<RakPeerInterface*>(this)->_find(AddressOrGUID(guid), &index) == nullptr ||
        connections[index].state != State::Connected) {
        return INT64_MAX;
    }
    // The unsigned subtraction survives a wrap of ENet's 32-bit clock, and a slightly negative
    // result is raised to 0.
    const auto since = static_cast<int32_t>(enet_time_get() - _peerAt(index).lastReceiveTime);
    return std::max(since, 0);
}

void RakPeerInterface::AttachPlugin(PluginInterface2* plugin) {
    {
        std::lock_guard lock(mutex);
        if (plugin == nullptr || std::find(plugins.begin(), plugins.end(), plugin) != plugins.end()) {
            return;
        }
        plugins.push_back(plugin);
    }
    // Called after the mutex is released, so that the plugin may use the peer's methods. A null or
    // already attached plugin doesn't get this far.
    plugin->OnAttach(*this);
}

uint32_t RakPeerInterface::GetReceiveFailureCount() const {
    std::lock_guard lock(mutex);
    return receiveFailures;
}

void RakPeerInterface::ResetReceiveFailureCount() {
    std::lock_guard lock(mutex);
    receiveFailures = 0;
}

} // namespace RakNet
