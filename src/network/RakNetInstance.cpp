/*
 * Turns one RakNet peer into either a host or a client and feeds what it receives to the game.
 * Starting in one role shuts the peer down first, so the two never run together. Starting only
 * begins a connection: its outcome arrives later as a message, which runEvents takes from the
 * queue and _dispatch sorts by its first byte. What an accepted connection means depends on
 * natState, and an address that _dispatch leaves in connectTarget is connected to by runEvents
 * once the message is freed. Game messages go on through _admits, singly or out of a batch.
 */
#include "network/RakNetInstance.h"

#include "RakNet/BitStream.h"
#include "RakNet/MessageIdentifiers.h"
#include "RakNet/NatPunchthroughClient.h"
#include "RakNet/RakPeerInterface.h"
#include "network/MultiplayerService.h"
#include "network/NetEventCallback.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "network/packet/PacketFactory.h"

#include <algorithm>

namespace {

constexpr unsigned kShutdownBlockMs = 500;
constexpr unsigned kDestructionBlockMs = 100;
constexpr RakNet::TimeMS kConstructionTimeoutMs = 20000;
constexpr RakNet::TimeMS kHostTimeoutMs = 10000;
constexpr unsigned short kClientConnections = 4;
// With the spacing below, an address is tried for about 12 x 500 ms = 6 s before the attempt
// counts as failed.
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectAttemptSpacingMs = 500;
constexpr RakNet::TimeMS kDirectConnectTimeoutMs = 10000;

// Handed to onDisconnect as the reason.
const std::string kDisconnected = "disconnectionScreen.disconnected";
const std::string kServerFull = "disconnectionScreen.serverFull";

} // namespace

// natClient is declared before peer, so it is built first and destroyed last: the plugin outlives
// the peer it is attached to.
RakNetInstance::RakNetInstance()
    : natClient(std::make_unique<RakNet::NatPunchthroughClient>()),
      peer(std::make_unique<RakNet::RakPeerInterface>()) {
    // The unassigned address makes this the default for all connections; host() sets a shorter
    // one.
    peer->SetTimeoutTime(kConstructionTimeoutMs, RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    peer->SetOccasionalPing(true);
    peer->AttachPlugin(natClient.get());
}

RakNetInstance::~RakNetInstance() {
    if (peer != nullptr) {
        peer->Shutdown(kDestructionBlockMs);
    }
}

// Cut to 32 bits and then read as signed: after some 24.8 days of clock the value turns negative,
// and after 49.7 it starts over. Times are therefore to be compared by their difference, not by
// which is larger.
int32_t RakNetInstance::_nowMs() {
    return static_cast<int32_t>(static_cast<uint32_t>(RakNet::GetTimeUS() / 1000));
}

// True only when a connection to the facilitator is under way. A host without one gets false even
// though it runs, so whether the peer started is to be read from getHostStartup().
bool RakNetInstance::host(const std::string& name, int32_t port, int32_t maxPlayers) {
    (void)name; // the advertisement takes it
    if (peer->IsActive()) {
        peer->Shutdown(kShutdownBlockMs);
    }
    const bool withFacilitator = !natFacilitatorHost.empty();
    this->maxPlayers = std::max(maxPlayers, 0);
    // Connections that have not logged in have room of their own; the
    // handler holds the players to maxPlayers.
    const auto players = static_cast<unsigned short>(
        std::clamp(maxPlayers + (maxPlayers > 0 ? kPendingConnections : 0), 0, 0xFFFE));
    // Counts only those who come in; the facilitator is connected to from here, so Startup below
    // gets one slot more for it. The clamp ends at 0xFFFE to leave room for that: 65534 + 1 =
    // 65535 still fits an unsigned short. A maxPlayers of 0 or less lets nobody in.
    peer->SetMaximumIncomingConnections(players);
    peer->SetTimeoutTime(kHostTimeoutMs, RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    const RakNet::SocketDescriptor socket(static_cast<uint16_t>(port));
    const RakNet::StartupResult started =
        peer->Startup(static_cast<unsigned short>(players + (withFacilitator ? 1 : 0)), &socket, 1);
    // Set before the result is looked at: isServer() answers true after a failed start too, and
    // hostStartup tells the two apart.
    hosting = true;
    hostStartup = started;
    pinging = false;
    facilitatorGuid = RakNet::UNASSIGNED_RAKNET_GUID;
    if (started != RakNet::RAKNET_STARTED) {
        return false;
    }
    if (!withFacilitator) {
        return false;
    }
    // Makes _dispatch take the next accepted connection for the facilitator's instead of reporting
    // it through onConnect. Taken back below if the attempt cannot even begin.
    natState = 2;
    if (peer->Connect(natFacilitatorHost.c_str(), natFacilitatorPort, nullptr, 0, nullptr, 0,
                      kConnectAttempts, kConnectAttemptSpacingMs, 0) != RakNet::CONNECTION_ATTEMPT_STARTED) {
        natState = 0;
        return false;
    }
    return true;
}

// Leaves natState as it is, since a join through the facilitator and a direct one both need a
// client peer. The guids are cleared even on failure, as they belong to connections of the peer
// that was shut down.
bool RakNetInstance::_startClientPeer() {
    if (peer->IsActive()) {
        peer->Shutdown(kShutdownBlockMs);
    }
    // Port 0 lets the system choose a free one.
    const RakNet::SocketDescriptor socket(0);
    const bool started = peer->Startup(kClientConnections, &socket, 1) == RakNet::RAKNET_STARTED;
    hosting = false;
    pinging = false;
    facilitatorGuid = RakNet::UNASSIGNED_RAKNET_GUID;
    serverGuid = RakNet::UNASSIGNED_RAKNET_GUID;
    return started;
}

// True means only that the attempt began. Success comes later as onConnect, failure as
// onUnableToConnect, both out of runEvents.
bool RakNetInstance::connect(const std::string& host, int32_t port) {
    // Closed before anything of the new server can arrive; an earlier session may have left it
    // open.
    acceptGamePackets = false;
    if (!_startClientPeer()) {
        return false;
    }
    return peer->Connect(host.c_str(), static_cast<uint16_t>(port), nullptr, 0, nullptr, 0, kConnectAttempts,
                         kConnectAttemptSpacingMs,
                         kDirectConnectTimeoutMs) == RakNet::CONNECTION_ATTEMPT_STARTED;
}

void RakNetInstance::disconnect() {
    if (peer->IsActive()) {
        peer->Shutdown(kShutdownBlockMs);
    }
    hosting = false;
    acceptGamePackets = false;
    pinging = false;
    facilitatorGuid = RakNet::UNASSIGNED_RAKNET_GUID;
    // Told even when the peer was not active.
    if (multiplayerService != nullptr) {
        multiplayerService->onLeaveGame(0);
    }
}

bool RakNetInstance::isMyLocalGuid(const RakNet::RakNetGUID& guid) {
    return peer->IsActive() && guid == peer->GetMyGUID();
}

bool RakNetInstance::hostNeedsRestart() {
    // Strictly more: 100 failures are still borne, the 101st asks for a restart.
    return peer->GetReceiveFailureCount() > kMaxReceiveFailures;
}

void RakNetInstance::resetHostRestart() {
    peer->ResetReceiveFailureCount();
}

bool RakNetInstance::getStatistics(RakNet::RakNetStatistics& out) {
    return peer->GetStatistics(0, out);
}

int64_t RakNetInstance::getMsSinceHeard(const RakNet::RakNetGUID& guid) {
    return peer->GetMsSinceHeard(guid);
}

bool RakNetInstance::_isFacilitator(const RakNet::RakNetGUID& guid) const {
    // Without the first test, an unassigned guid would pass for the facilitator whenever none is
    // connected.
    return facilitatorGuid != RakNet::UNASSIGNED_RAKNET_GUID && guid == facilitatorGuid;
}

// In a broadcast, `target` is the one left out, not the one sent to. While a facilitator is
// connected the broadcast is made of single sends: with players A and B and target A, only B gets
// it. The one left out must then be given by its guid, as an address alone matches no connection
// in the list.
void RakNetInstance::send(RakNet::BitStream& stream, int32_t priority, int32_t reliability,
                          const RakNet::AddressOrGUID& target, bool broadcast, uint32_t receipt) {
    const auto p = static_cast<RakNet::PacketPriority>(priority);
    const auto r = static_cast<RakNet::PacketReliability>(reliability);
    if (!broadcast || facilitatorGuid == RakNet::UNASSIGNED_RAKNET_GUID) {
        peer->Send(&stream, p, r, 0, target, broadcast, receipt);
        return;
    }
    std::vector<RakNet::RakNetGUID> connections;
    peer->GetConnectionList(connections);
    for (const RakNet::RakNetGUID& guid : connections) {
        if (!_isFacilitator(guid) && !(guid == target.rakNetGuid)) {
            peer->Send(&stream, p, r, 0, RakNet::AddressOrGUID(guid), false, receipt);
        }
    }
}

// Works once per join: the address is cleared as it is taken, so a failure of the backup itself is
// reported to the callback. natState goes to 0 so that the backup's acceptance counts as the game
// server's.
bool RakNetInstance::_fallBackToBackup(RakNet::SystemAddress& connectTarget) {
    if (natState != 3 || backupAddress == RakNet::UNASSIGNED_SYSTEM_ADDRESS) {
        return false;
    }
    connectTarget = backupAddress;
    backupAddress = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
    natState = 0;
    return true;
}

void RakNetInstance::runEvents(NetEventCallback& callback) {
    RakNet::SystemAddress connectTarget = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
    // Both budgets are per pump. The total is tested only between messages, so the last batch may
    // carry it past kMaxInflatedPerPump by up to kMaxPeerBatchBytes.
    inflatedThisPump = 0;
    inflatedBySender.clear();
    // What arrives while the pump runs waits for the next frame, so that a
    // busy peer cannot hold the frame.
    for (size_t left = peer->GetQueuedMessageCount();
         left > 0 && peer->IsActive() && inflatedThisPump < kMaxInflatedPerPump; --left) {
        RakNet::Packet* message = peer->Receive();
        if (message == nullptr) {
            break;
        }
        const bool goOn = _dispatch(*message, callback, connectTarget);
        // Freed before goOn is looked at, so that leaving early does not leak the message.
        peer->DeallocatePacket(message);
        if (!goOn) {
            return;
        }
        if (connectTarget != RakNet::UNASSIGNED_SYSTEM_ADDRESS) {
            // connect restarts the peer: nothing is left to pump.
            connect(connectTarget.ToString(), connectTarget.port);
            break;
        }
    }
    if (pinging) {
        _discoveryCycle();
    }
}

bool RakNetInstance::_dispatch(RakNet::Packet& message, NetEventCallback& callback,
                               RakNet::SystemAddress& connectTarget) {
    // Reads in place, without a copy: the stream is good only until runEvents frees the message.
    RakNet::BitStream stream(message.data, message.length, false);
    if (packetObserver != nullptr) {
        packetObserver->packetReceived(message.guid, stream);
        // The observer may have read from the stream; the id must be read from the start again.
        stream.ResetReadPointer();
    }
    uint8_t id = 0;
    if (!stream.Read(id)) {
        return true;
    }
    const RakNet::RakNetGUID& sender = message.guid;
    switch (id) {
    case RakNet::ID_CONNECTION_REQUEST_ACCEPTED:
        // A host registering: its own guid is what joiners name to the facilitator, so it is
        // published as text.
        if (natState == 2) {
            natGuid = peer->GetMyGUID();
            facilitatorGuid = sender;
            if (multiplayerService != nullptr) {
                multiplayerService->hostGuid = natGuid.ToString();
            }
            natState = 0;
        } else if (natState == 1) {
            // A joiner has reached the facilitator. From here natState runs 1, 3, 0: the
            // punch-through succeeds, its address becomes connectTarget, runEvents connects to it,
            // and that acceptance, met at 0, ends in onConnect.
            facilitatorGuid = sender;
            natState = 3;
            natClient->OpenNAT(natGuid, message.systemAddress);
        } else if (natState == 3) {
            connectTarget = message.systemAddress;
            natState = 0;
        } else if (!pinging) {
            serverGuid = sender;
            callback.onConnect(sender);
        }
        break;
    case RakNet::ID_CONNECTION_ATTEMPT_FAILED:
    case RakNet::ID_NAT_PUNCHTHROUGH_REQUEST:
    case RakNet::ID_NAT_TARGET_NOT_CONNECTED:
    case RakNet::ID_NAT_PUNCHTHROUGH_FAILED:
        // A failed punch-through with a backup address left is not reported yet, as the join goes
        // on there.
        if (!_fallBackToBackup(connectTarget)) {
            if (!pinging) {
                callback.onUnableToConnect();
            }
            natState = 0;
        }
        break;
    case RakNet::ID_NEW_INCOMING_CONNECTION:
        if (!pinging) {
            callback.onNewClient(sender);
        }
        break;
    case RakNet::ID_NO_FREE_INCOMING_CONNECTIONS:
        if (!pinging) {
            callback.onDisconnect(sender, kServerFull);
        }
        break;
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
    case RakNet::ID_CONNECTION_LOST:
        // A joiner that loses the facilitator goes to the branch below, where the backup may still
        // be tried.
        if (_isFacilitator(sender) && hosting) {
            facilitatorGuid = RakNet::UNASSIGNED_RAKNET_GUID; // not a player: nobody left
        } else if (!_fallBackToBackup(connectTarget)) {
            callback.onDisconnect(sender, kDisconnected);
            natState = 0;
        }
        break;
    case RakNet::ID_TIMESTAMP: {
        // The redirect: only from the host this client is connected to.
        if (hosting || pinging || message.length <= 1 || !(sender == serverGuid)) {
            break;
        }
        RakNet::SystemAddress address;
        if (!stream.Read(address)) {
            break;
        }
        callback.onRedirect(address);
        acceptGamePackets = false;
        // Ends the pump, so nothing more queued by the old host is handled in it.
        return false;
    }
    case RakNet::ID_UNCONNECTED_PONG:
        if (pinging) {
            _handlePong(message, stream);
        }
        break;
    case RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED:
        if (natState == 3) {
            connectTarget = message.systemAddress;
            natState = 0;
        }
        break;
    default:
        // Ids up to this one are RakNet's own, and those not dealt with above are ignored.
        if (id <= RakNet::ID_USER_PACKET_ENUM || _isFacilitator(sender)) {
            break;
        }
        // Passes without _admits because its contents are tested one by one. The result is
        // ignored: dropping one peer must not hold up the messages of the others.
        if (id == BatchPacket::kId + Packet::kWireIdOffset) {
            (void)_handleBatch(message, stream, callback);
        } else if (_admits(sender, id, callback)) {
            _handleGamePacket(message, stream, callback);
        }
        break;
    }
    return true;
}

bool RakNetInstance::_admits(const RakNet::RakNetGUID& sender, uint8_t wireId, NetEventCallback& callback) {
    // Login, play status, disconnect and batches always pass.
    if (wireId <= BatchPacket::kId + Packet::kWireIdOffset) {
        return true;
    }
    // The callback knows packets by their own id, so the wire offset is taken off.
    if (hosting && callback.allowIncomingPacketId(sender, wireId - Packet::kWireIdOffset)) {
        return true;
    }
    return acceptGamePackets;
}

void RakNetInstance::_handleGamePacket(RakNet::Packet& message, RakNet::BitStream& stream,
                                       NetEventCallback& callback) {
    // The first byte is there, as _dispatch has read it; the stream already stands behind it, at
    // the packet's fields. An unknown id is skipped without a word to the sender.
    std::unique_ptr<Packet> packet = PacketFactory::createPacket(message.data[0]);
    if (packet == nullptr) {
        return;
    }
    PacketCatalogue::read(*packet, stream);
    PacketCatalogue::handle(*packet, message.guid, callback);
}

void RakNetInstance::_dropPeer(const RakNet::RakNetGUID& guid, NetEventCallback& callback) {
    // Closed first: what else it had queued goes with it.
    peer->CloseConnection(guid, true);
    callback.onDisconnect(guid, kDisconnected);
}

bool RakNetInstance::_handleBatch(RakNet::Packet& message, RakNet::BitStream& stream,
                                  NetEventCallback& callback) {
    BatchPacket batch;
    PacketCatalogue::read(batch, stream);
    if (hosting) {
        auto it = std::find_if(inflatedBySender.begin(), inflatedBySender.end(),
                               [&](const auto& entry) { return entry.first == message.guid; });
        if (it == inflatedBySender.end()) {
            it = inflatedBySender.insert(inflatedBySender.end(), {message.guid, 0});
        }
        // What one batch may inflate to: the batch limit, or what is left to this sender in this
        // pump if that is less. After 450 KiB of its 512 KiB, the next batch has 62 KiB. As no
        // batch is charged more than its room, the subtraction cannot go below zero.
        const size_t room = std::min(kMaxPeerBatchBytes, kMaxPeerInflatedPerPump - it->second);
        const BatchPacket::Inflated inflated = batch.decompress(room);
        // A refused batch has no size to go by and is charged all its room, so it still counts
        // towards the pump's total.
        const size_t spent = inflated == BatchPacket::Inflated::Refused ? room : batch.payload.size();
        it->second += spent;
        inflatedThisPump += spent;
        if (inflated == BatchPacket::Inflated::Refused) {
            _dropPeer(message.guid, callback);
            return false;
        }
    } else if (batch.decompress() == BatchPacket::Inflated::Refused) {
        // A client skips a batch it cannot inflate and stays connected; only a host drops the
        // sender.
        return true;
    }
    // The messages inside pass the test of messages on their own, each as
    // it comes: a play status inside may let the next one in.
    batch.replay(message.guid, callback,
                 [&](uint8_t wireId) { return _admits(message.guid, wireId, callback); });
    return true;
}
