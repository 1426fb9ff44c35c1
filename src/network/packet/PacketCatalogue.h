#pragma once

#include "RakNet/RakNetTypes.h"

namespace RakNet {
class BitStream;
} // namespace RakNet

class NetEventCallback;
class Packet;

// What the network does with a message of any of the 52 kinds: write it,
// read it, hand it to a callback. The kinds (network/packet/PacketKinds.h)
// are told apart by their number; a message of no kind writes its id byte
// alone, reads nothing and is handled by nobody.
//
// Wire conventions: numbers big-endian (floats as their 32 bits), single
// bytes as they are, booleans as a byte (any non-zero byte is true) or, as a
// message's last fields only, a bit; strings in RakNet's form or as raw
// strings (WireWriter); tags and synchronised values in the little-endian
// byte-stream format, unaligned.
class PacketCatalogue {
public:
    // The id byte, then the fields.
    static void write(const Packet& packet, RakNet::BitStream& stream);
    // The fields; the caller has read the id byte. A message that ends early
    // keeps its defaults from the first field it lacks.
    static void read(Packet& packet, RakNet::BitStream& stream);
    // Calls the callback's handle for the message's kind; a batch replays
    // its messages into the callback instead.
    static void handle(Packet& packet, const RakNet::RakNetGUID& source, NetEventCallback& callback);
};
