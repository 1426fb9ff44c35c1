#pragma once

#include <cstdint>
#include <memory>

class Packet;

// Makes an empty message of the kind a wire id names.
class PacketFactory {
public:
    // A new message with its kind's defaults for ids 0x82 to 0xB5, null for
    // every other id. No state, no side effects.
    static std::unique_ptr<Packet> createPacket(uint8_t wireId);
};
