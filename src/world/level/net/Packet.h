#pragma once

#include <cstdint>

// One message between a host and its clients. The world fills the fields of
// the kinds it sends and hands them to a PacketSender; how a kind is written
// to and read from the wire belongs to the network layer.
class Packet {
public:
    Packet() = default;
    virtual ~Packet() = default;
    Packet(const Packet&) = default;
    Packet& operator=(const Packet&) = default;

    // RakNet's medium priority and reliable-ordered delivery.
    int32_t priority = 2;
    int32_t reliability = 3;
    // The sender may wrap a long serialised message into a compressed batch.
    bool batchable = false;
};
