#pragma once

#include "RakNet/RakNetTypes.h"

#include <cstdint>

namespace RakNet {
class BitStream;
} // namespace RakNet

class NetEventCallback;

// One message between a host and its clients. The world fills the fields of
// the kinds it sends and hands them to a PacketSender; the network layer
// writes them to the wire, reads them back and hands each to the receiving
// side's NetEventCallback.
class Packet {
public:
    // A message's wire id is its number plus this, modulo 256.
    static constexpr uint8_t kWireIdOffset = 0x81;

    Packet() = default;
    virtual ~Packet() = default;
    Packet(const Packet&) = default;
    Packet& operator=(const Packet&) = default;

    // Stand-in bodies, until every kind has its wire form: number 0 (wire id
    // 0x81, of which no receiver makes a message), the id byte alone, nothing
    // read, nothing handled.

    // The message's number, 1 to 52.
    virtual int32_t getId() const { return 0; }
    // The id byte, then the fields.
    virtual void write(RakNet::BitStream& stream) const;
    // The fields; the caller has read the id byte.
    virtual void read(RakNet::BitStream& stream) { (void)stream; }
    // Hands the message to the callback's handler of its kind.
    virtual void handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) {
        (void)source;
        (void)callback;
    }

    uint8_t getWireId() const { return static_cast<uint8_t>(getId() + kWireIdOffset); }

    // RakNet's medium priority and reliable-ordered delivery.
    int32_t priority = 2;
    int32_t reliability = 3;
    // The sender may wrap a long serialised message into a compressed batch.
    bool batchable = false;
};
