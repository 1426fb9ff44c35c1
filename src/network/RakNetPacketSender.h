#pragma once

#include "RakNet/RakNetTypes.h"
#include "world/level/net/PacketSender.h"

#include <cstddef>
#include <memory>
#include <vector>

class BatchPacket;
class IRakNetInstance;
class NetEventCallback;

// Sends the game's packets through its peer. A batchable message longer than
// kBatchThresholdBytes goes out inside a compressed BatchPacket of its own; a
// batch handed over uncompressed is compressed on a streaming worker and sent
// from the task's completion, on the frame thread, so that messages sent
// directly meanwhile overtake it.
//
// Loop-back: what a host sends to its own GUID, or to everyone without
// excluding itself, is also handled by each local observer as if it had
// arrived from this peer. Batches never are.
//
// Frame thread only; the compression task touches only its own copy.
class RakNetPacketSender : public PacketSender {
public:
    static constexpr size_t kBatchThresholdBytes = 256;
    static constexpr int32_t kCompressionPriority = 1;

    // The peer is not owned and must outlive the sender.
    explicit RakNetPacketSender(IRakNetInstance& peer);
    ~RakNetPacketSender() override;
    RakNetPacketSender(const RakNetPacketSender&) = delete;
    RakNetPacketSender& operator=(const RakNetPacketSender&) = delete;

    void sendTo(const RakNet::RakNetGUID& target, Packet& packet) override;
    void send(Packet& packet) override;
    void sendBroadcastExcept(const RakNet::RakNetGUID& except, Packet& packet) override;

    // Not owned; removed before it is destroyed.
    void addLocalObserver(NetEventCallback& observer);
    // Removes every occurrence.
    void removeLocalObserver(NetEventCallback& observer);

private:
    void _send(const RakNet::RakNetGUID& target, Packet& packet, bool broadcast);
    void _sendDirect(const RakNet::RakNetGUID& target, Packet& packet, bool broadcast);
    void _compressInBackground(const RakNet::RakNetGUID& target, const BatchPacket& batch, bool broadcast);

    IRakNetInstance* const peer;
    std::vector<NetEventCallback*> localObservers;
    // Completions still queued when the sender goes reach it only through
    // this, and find it gone.
    std::shared_ptr<RakNetPacketSender*> self;
};
