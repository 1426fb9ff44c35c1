/*
 * Writes the id byte and the status; read expects a stream that already stands behind the id byte.
 */
#include "network/packet/PlayStatusPacket.h"

#include "RakNet/BitStream.h"
#include "network/NetEventCallback.h"

void PlayStatusPacket::write(RakNet::BitStream& stream) const {
    stream.Write(getWireId());
    stream.Write(status);
}

void PlayStatusPacket::read(RakNet::BitStream& stream) {
    // A number outside the Status enum is kept as it came.
    stream.Read(status);
}

void PlayStatusPacket::handle(const RakNet::RakNetGUID& source, NetEventCallback& callback) {
    callback.handle(source, *this);
}
