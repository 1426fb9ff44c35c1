/*
 * Turns game packets into bytes for the peer and decides between sending at once and compressing
 * first. The public send methods reduce to _send, which hands uncompressed batches to a worker and
 * passes everything else to _sendDirect. There a long batchable packet is wrapped in a batch, and
 * the loop-back to local observers takes place. A finished background batch comes back through
 * _sendDirect too, provided the sender still exists.
 */
#include "network/RakNetPacketSender.h"

#include "Core/Threading/WorkerPool.h"
#include "RakNet/BitStream.h"
#include "RakNet/RakPeerInterface.h"
#include "network/IRakNetInstance.h"
#include "network/NetEventCallback.h"
#include "network/packet/BatchPacket.h"
#include "network/packet/PacketCatalogue.h"
#include "world/entity/player/Player.h"

#include <algorithm>

// The hooks are static and capture nothing, so they do not refer to this sender and may be called
// after it is gone.
RakNetPacketSender::RakNetPacketSender(IRakNetInstance& peer)
    : peer(&peer), self(std::make_shared<RakNetPacketSender*>(this)) {
    // Players made from now on collect their messages in a batch.
    Player::batchHooks = {
        [] { return std::unique_ptr<Packet>(std::make_unique<BatchPacket>()); },
        [](const Packet& batch) { return !static_cast<const BatchPacket&>(batch).payload.empty(); },
        [](Packet& batch) { static_cast<BatchPacket&>(batch).clear(); },
    };
}

RakNetPacketSender::~RakNetPacketSender() = default;

void RakNetPacketSender::sendTo(const RakNet::RakNetGUID& target, Packet& packet) {
    _send(target, packet, false);
}

void RakNetPacketSender::send(Packet& packet) {
    if (peer->isServer()) {
        // When broadcasting, the target is the one peer left out; the unassigned GUID leaves out
        // nobody.
        _send(RakNet::UNASSIGNED_RAKNET_GUID, packet, true);
    } else {
        _send(peer->getServerId(), packet, false);
    }
}

void RakNetPacketSender::sendBroadcastExcept(const RakNet::RakNetGUID& except, Packet& packet) {
    _send(except, packet, true);
}

void RakNetPacketSender::addLocalObserver(NetEventCallback& observer) {
    localObservers.push_back(&observer);
}

void RakNetPacketSender::removeLocalObserver(NetEventCallback& observer) {
    std::erase(localObservers, &observer);
}

void RakNetPacketSender::_send(const RakNet::RakNetGUID& target, Packet& packet, bool broadcast) {
    if (const auto* batch = dynamic_cast<const BatchPacket*>(&packet);
        batch != nullptr && !batch->isCompressed()) {
        _compressInBackground(target, *batch, broadcast);
        return;
    }
    _sendDirect(target, packet, broadcast);
}

void RakNetPacketSender::_sendDirect(const RakNet::RakNetGUID& target, Packet& packet, bool broadcast) {
    RakNet::BitStream stream; // its first 256 bytes are on the stack
    PacketCatalogue::write(packet, stream);
    const bool isBatch = dynamic_cast<const BatchPacket*>(&packet) != nullptr;
    // A packet of 256 bytes goes out plain, one of 257 is wrapped. The batch is compressed before
    // the nested call, and isBatch stops a second wrapping there. It travels with the batch's own
    // priority and reliability, and neither call reaches the loop-back below.
    if (!isBatch && packet.batchable && stream.GetNumberOfBytesUsed() > kBatchThresholdBytes) {
        BatchPacket batch;
        batch.add(stream);
        batch.compress();
        _sendDirect(target, batch, broadcast);
        return;
    }
    peer->send(stream, packet.priority, packet.reliability, RakNet::AddressOrGUID(target), broadcast, 0);
    if (isBatch) {
        return;
    }
    RakNet::RakPeerInterface* rakPeer = peer->getPeer();
    const RakNet::RakNetGUID own = rakPeer != nullptr ? rakPeer->GetMyGUID() : RakNet::UNASSIGNED_RAKNET_GUID;
    const bool isSelf = target != RakNet::UNASSIGNED_RAKNET_GUID && target == own;
    // True in two cases: a message addressed to this peer, and a broadcast that does not exclude
    // it. A broadcast excluding this peer has both flags set and a message to someone else has
    // neither, so both skip the observers.
    if (isSelf != broadcast) {
        // A handler may add or remove observers.
        const std::vector<NetEventCallback*> observers = localObservers;
        for (NetEventCallback* observer : observers) {
            PacketCatalogue::handle(packet, own, *observer);
        }
    }
}

void RakNetPacketSender::_compressInBackground(const RakNet::RakNetGUID& target, const BatchPacket& batch,
                                               bool broadcast) {
    // The caller may clear and refill its batch as soon as this returns, so the worker gets a
    // copy.
    auto copy = std::make_shared<BatchPacket>(batch);
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        copy->compress();
        _sendDirect(target, *copy, broadcast);
        return;
    }
    // The completion frees the batch on this thread.
    copy->reserveForCompress();
    // Held weakly: a strong reference would keep the pointer object alive past the destructor, and
    // the completion would then call a dead sender.
    std::weak_ptr<RakNetPacketSender*> sender = self;
    pool->pickWorker(WorkerRole::Streaming)
        .queue(
            [copy] {
                copy->compress();
                return true;
            },
            [sender, copy, target, broadcast] {
                if (const std::shared_ptr<RakNetPacketSender*> alive = sender.lock()) {
                    (*alive)->_sendDirect(target, *copy, broadcast);
                }
            },
            kCompressionPriority);
}
