#pragma once

#include <cstdint>

// One message between a host and its clients: its kind (a number from 1 to
// 52), how it is sent and the fields of its kind. Every part of the game,
// the world included, fills the messages it sends and hands them to a
// PacketSender. The kinds live beside this base; how each is written to the
// wire, read back and handed to a NetEventCallback is the network layer's
// (network/packet/PacketCatalogue.h).
class Packet {
public:
    // A message's wire id is its number plus this, modulo 256.
    static constexpr uint8_t kWireIdOffset = 0x81;

    Packet() = default;
    virtual ~Packet() = default;
    Packet(const Packet&) = default;
    Packet& operator=(const Packet&) = default;

    // The message's number, 1 to 52; 0 for a message of no kind (wire id
    // 0x81, of which no receiver makes a message).
    virtual int32_t getId() const { return 0; }

    uint8_t getWireId() const { return static_cast<uint8_t>(getId() + kWireIdOffset); }

    // RakNet's medium priority and reliable-ordered delivery.
    int32_t priority = 2;
    int32_t reliability = 3;
    // The sender may wrap a long serialised message into a compressed batch.
    bool batchable = false;
};
