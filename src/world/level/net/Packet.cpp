/*
 * Writes a packet's one-byte wire id, so number 10 goes out as 0x8B.
 */
#include "world/level/net/Packet.h"

#include "RakNet/BitStream.h"

void Packet::write(RakNet::BitStream& stream) const {
    stream.Write(getWireId());
}
