/*
 * Writes the id byte and the health; read takes the health alone, so the id byte must be consumed
 * first.
 */
#include "network/packet/SetHealthPacket.h"

#include "RakNet/BitStream.h"
#include "network/NetEventCallback.h"

void SetHealthPacket::write(RakNet::BitStream& stream) const {
    stream.Write(getWireId());
    stream.Write(health);
}

void SetHealthPacket::read(RakNet::BitStream& stream) {
    stream.Read(health);
}

void SetHealthPacket::handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) {
    callback.handle(source, *this);
}
